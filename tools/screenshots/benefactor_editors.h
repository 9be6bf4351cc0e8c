// The pictures of the benefactor side's editors, each showing a sample record.
#pragma once

#include <QString>

class QWidget;

// Writes benefactor-editor.png, participating-editor.png and collector-editor.png into `out`.
// False (and a message on stderr) when a picture could not be taken.
bool MDL_Shoot_Benefactor_Editors(const QString& out);

// Writes benefactor-list.png into `out`: the list window `list` with the benefactor of its
// current row opened over it in the editor, as Edit shows him.
bool MDL_Shoot_Benefactor_List(QWidget* list, const QString& out);
