#pragma once
// The device's active preset and its model. Each request takes LinkSemaphore
// itself, so callers must not hold it.
#include "core/DevicePaths.h"
#include "core/Parameters.h"

// The active preset; 1 when it cannot be read or is not a preset 0 to 9.
int readCurrentPreset();

// Makes a preset 0 to 9 the active one (the device script set_preset); any other
// number sends nothing.
void activatePreset(int preset);

// HW_TAVELIN when the device says "1", HW_BASE otherwise (also without an answer).
HardwareType readHardwareType();
