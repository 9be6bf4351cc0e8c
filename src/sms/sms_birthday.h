// The birthday greeting at the opening of the main window: for the general and then the
// participating benefactors whose birthday is today, a question, and on Yes the bulk message
// window over them.
#pragma once

class QWidget;

// Always false. Failures are reported and never stop the start of the program.
bool MDL_Birthday_SMS(QWidget* main);
