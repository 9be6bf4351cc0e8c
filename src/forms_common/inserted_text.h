// Text that reaches an edit box by any way but its keys (a paste by Ctrl+V, Shift+Insert or the
// box's menu, a drop, an input method's commit, the selection pasted by the middle button) is
// typed into it a character at a time, as key presses. Whatever rule the box's keys follow then
// takes it as it takes the keys: digits only, a host's say over each key, a date moving on from
// part to part, the box's length. What the keys would refuse never gets in, and the caret ends
// where typing would have left it. A drop or a middle click types into the box as a click at its
// point leaves it (a date's part so entered has its digits selected). Line breaks, tabs and the
// other control characters are keys of their own (Enter moves on or saves) and are left out.
// Typing stops where more keys could change nothing, once the box is full with nothing selected,
// and after a thousand characters in any case: a clipboard of megabytes is not typed a key at a
// time.
#pragma once

class QEvent;
class QLineEdit;
class QWidget;

// Takes one event of the box that would put text into it, and types that text instead; false for
// any other event. The typing follows the focus from box to box within `within` (an input control
// whose part full moves the focus to the next part) and stops once it leaves it; `within` null
// keeps it to the box.
bool MDL_Type_Insertion(QLineEdit* box, QEvent* event, QWidget* within = nullptr);

// The same for a box whose keys are filtered by an event filter: the box's own filter takes every
// way in.
void MDL_Type_Inserted_Text(QLineEdit* box);
