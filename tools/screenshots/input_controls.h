// The pictures of the input controls: a sample entry window holding one of each, filled from
// the program database, and the code-table picker over the streets of a region.
#pragma once

#include <QString>

// Writes input-controls.png and code-picker.png into `out`. False (and a message on stderr)
// when a picture could not be taken.
bool MDL_Shoot_Input_Controls(const QString& out);
