#pragma once

// How a compositor makes an output's logical size from its physical size and
// its scale, which is what a scale that nobody tells us must reproduce.
enum class TSizeRounding {
    Truncated, // wlroots: int(physical / scale), in 32-bit floats
    Nearest,   // KWin: physical / scale rounded to the nearest
    Whole,     // mutter: it offers only scales that give whole sizes
};

// The scale as wlroots holds it: a 32-bit float, which sway's IPC prints
// widened (1.2 is 1.2000000476837158).
double WlrootsScale(double scale);

// The scale of an output that the compositor does not tell: the shortest
// decimal (to three places) that gives the logical size from the physical
// one by the compositor's rounding, the plain ratio where none does.
double InferredScale(int physical, int logical, TSizeRounding rounding);
