// The common look of a window: tool tips of the standard buttons with their shortcut keys, the
// program's icon, one of twelve skins and a place near the middle of the screen, wholly inside
// the screen's available area, tall enough to show its scrolled rows whole where the screen
// lets it.
#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// Gives the form the common look. Skins 0..11 are applied; any other number applies none and
// leaves the form's own style as it is. A maximized window keeps its place; any other is placed
// now and again as it is first shown, with the size it opens with.
void MDL_Form_Look(QWidget* form, int skin);

// Sets the tool tip of every standard button the form carries: its text, CR LF, its shortcut.
void MDL_Button_ToolTips(QWidget* form);
// The same for one button, made after its window loaded.
void MDL_Button_ToolTip(QWidget* button);

// The program's style over the desktop's: a password box shows "*" for each character, also in a
// window with a style sheet of its own.
void MDL_Common_Style();

// The window's opacity, 0 transparent to 255 opaque. False when the form is not a window.
bool MDL_Set_Transparency(QWidget* form, quint8 alpha);
