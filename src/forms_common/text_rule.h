// The rule of every text box of the form services: it never hands a NUL or another control
// character on to the database, whether the character was typed, pasted, dropped or set by code.
// A one-line box drops every control character; a multi-line box keeps its line breaks and tabs.
// A read-only box shows what it is given.
#pragma once

class QWidget;

// Puts one text box (QLineEdit, QPlainTextEdit, QTextEdit) under the rule; anything else is left
// alone. Safe to call again.
void MDL_Text_Rule(QWidget* box);

// Puts every text box of the form under the rule, those it has now and those made in it later
// (a grid's cell editor, a box added at run time) when they are first shown.
void MDL_Text_Rule_All(QWidget* form);
