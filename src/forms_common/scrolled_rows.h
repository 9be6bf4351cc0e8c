// Rows that may stand taller than the screen holds: they stand in a scroll area, their window
// grows to show them whole as far as the smallest screen the program is used on lets it
// (MDL_Form_Look places it so), and the control that takes the focus is scrolled whole into view
// with the line of the rows it stands on, however it got there. A scroll area follows Tab by
// itself, but not Enter, which moves the focus straight to the control the window chooses, and
// it shows a box's caret rather than the box.
#pragma once

class QScrollArea;
class QWidget;

// The scroll area over `rows`, made in `window`; it keeps at least `leastHeight` of them in
// view, or all of them where they are lower.
QScrollArea* MDL_Scrolled_Rows(QWidget* window, QWidget* rows, int leastHeight);

// The height at which `window` shows the rows of its scroll areas whole, its other parts at their
// least, the rows measured afresh in the look the window has now; 0 for a window without such rows.
int MDL_Height_Showing_Rows(QWidget* window);
