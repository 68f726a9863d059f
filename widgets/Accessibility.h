#pragma once

// Gives our own controls, which Qt's accessibility knows only as plain
// widgets, their roles and a press action: the eyedropper, the swatch and the
// tags are buttons to assistive technology. Installed once; later calls do
// nothing.
void InstallAccessibleControls();
