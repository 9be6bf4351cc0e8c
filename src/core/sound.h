// The message box's sounds: short wave files in the program's Media folder.
#pragma once

// Starts playing sound 0 (Ding.wav), 1 (Error.wav) or 2 (Critical.wav) and returns at once.
// Any other number, a missing file or a machine without an audio output plays nothing.
void MDL_Play_Sound(int number);
