// The input limit of a box of several lines, as a one-line box has its maximum length: what is
// typed or pasted beyond the limit is dropped where it came in, so the box never holds more
// than its column takes.
#pragma once

class QPlainTextEdit;

void MDL_Limit_Text(QPlainTextEdit* box, int maxLength);
