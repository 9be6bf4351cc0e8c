// The pictures of the benefactor side's editors, each showing a sample record.
#pragma once

#include <QString>

// Writes benefactor-editor.png, participating-editor.png and collector-editor.png into `out`.
// False (and a message on stderr) when a picture could not be taken.
bool MDL_Shoot_Benefactor_Editors(const QString& out);
