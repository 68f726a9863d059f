#pragma once

// Gives our own controls, which Qt's accessibility knows only as plain
// widgets, their roles and a press action: the eyedropper, the swatch and the
// tags are buttons to assistive technology. Installed once, before any such
// control exists: a control's accessible side is made at its first change that
// assistive technology may hear of. Later calls do nothing.
void InstallAccessibleControls();
