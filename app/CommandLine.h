#pragma once

// The names and icon the desktop knows Huelark's windows by.
void SetWindowIdentity();
void SetWindowIcon();

// Runs what the arguments ask for without the window: --help, --version,
// --list-formats, --pick, --export and --import. Returns the exit code.
int RunCommandLine(int argc, char* argv[]);
