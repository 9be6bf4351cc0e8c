// Focus handed by the program to a text box the user goes on composing. The focus look of the
// input helpers selects a box's text whenever it takes the focus, so that what the user types
// replaces it; a text the program has just added to (a placeholder button) or one composed over
// several visits (a message text) must not be replaced by the next key instead.
#pragma once

class QWidget;

// Hands the box the focus with the caret at the end of its text and nothing selected: the next
// key typed goes after the text. Focus the user gives the box still selects its text.
void MDL_Focus_At_End(QWidget* control);
