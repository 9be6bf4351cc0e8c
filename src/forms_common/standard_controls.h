// The browse and entry states of an entry form and the clearing of its entry controls, done by
// control name (see form_controls.h), so that a form only names its controls after the
// convention. A form is designed in its browse state: New and Exit enabled, Save, Cancel and the
// entry controls disabled, Exit its Cancel button (the one Esc presses).
//
// Arrays are numbered from 0 without gaps: an array is handled at the indexes below the number
// of its elements, so TxT_0 and TxT_2 without TxT_1 leave TxT_2 untouched.
#pragma once

#include <functional>

class Form;
class QWidget;

// Flips the state: inverts the own Enabled property of every standard control the form carries
// (a control the form changed between two calls keeps that difference), moves the Cancel
// button between cmdCancel and cmdExit and gives TxT_0 the focus when it can take it.
void MDL_Form_Mode(QWidget* form);

// Puts a form built with every control enabled into its browse state: one switch disables them
// all, then New and Exit come back and Exit becomes the Cancel button.
void MDL_Form_Rest_As_Built(QWidget* form);

// Empties the entry controls for a new record: texts, combo choices, CheBox ticks, pictures;
// date boxes show today's date. ChBox ticks, grids and the state stay as they are.
void MDL_Form_Clear(QWidget* form);

// Cancel of an entry form: back to the browse state with what is stored shown again, so that no
// changed text stays on screen that the database does not hold. `showStored` shows the stored
// record, or the cleared form when the entry was a new one. New gets the focus.
void MDL_Form_Cancel(QWidget* form, const std::function<void()>& showStored);

// Opens an entry form, built with every control enabled, in its browse state: nothing saved yet,
// the form loaded (wired and given its look), then put at rest as above.
void MDL_Open_Browsing(Form* form);
