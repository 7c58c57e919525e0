// The volume of the hosted player, in steps: the main window's wheel and its Up / Down
// keys call it.
#pragma once

#include <cstdint>

// Percent a step moves the volume by.
constexpr int32_t kVolumeStep = 5;

// Moves the component's volume by `steps` of kVolumeStep (positive: louder), clamped to
// 0..100, and publishes it to the desktop's media session. Nothing without a component.
void changeVolumeBy(int32_t steps);
