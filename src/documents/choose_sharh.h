// MDL_Choose_Sharh: the ready-made descriptions of the accounting database, offered in an empty
// description box of a money document. While no accounting year is chosen (g_Dore 0) there is
// nothing to offer; otherwise the accounting link's picker answers through its hook.
#pragma once

#include "forms_common/enter_chain.h"

#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

struct SharhHooks {
    // The picker frmH_TShath over `form`: the text chosen, empty when none.
    std::function<QString(QWidget* form)> choose;
};
SharhHooks& sharhHooks();

// The description chosen, or the empty text (no accounting year, no picker yet, nothing chosen).
QString MDL_Choose_Sharh(QWidget* form);

// The Enter step of a one-line description box: a filled box goes on to `next`; an empty one is
// offered the ready-made descriptions, and the focus stays to take the choice in.
EnterStep MDL_Description_Step(QWidget* form, QLineEdit* description, QWidget* next);
// The same for a description of several lines.
EnterStep MDL_Description_Step(QWidget* form, QPlainTextEdit* description, QWidget* next);
