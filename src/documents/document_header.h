// Enter along the header of a document with lines (a service document, a goods note): number,
// date, the shown benefactor box (or, when none shows, `withoutBenefactor`), account, the first
// line button; Enter in an empty description offers the ready-made descriptions and stays to take
// one in, in a filled one goes to Save.
#pragma once

#include "core/named_controls.h"
#include "forms_common/enter_chain.h"

class PayerChoice;
class QLineEdit;
class QRadioButton;
class Z_Date;
class Z_SH;
class Z_Select;

struct DocumentHeaderFields {
    QWidget* form = nullptr;
    QLineEdit* number = nullptr;
    Z_Date* date = nullptr;
    PayerChoice* payer = nullptr;
    ControlArray<Z_SH>* benefactors = nullptr;      // 0 general, 1 participating
    Z_Select* account = nullptr;
    QWidget* afterAccount = nullptr;
    QWidget* withoutBenefactor = nullptr;
    QLineEdit* description = nullptr;
    QWidget* save = nullptr;
};

QList<EnterStep> MDL_Document_Header_Steps(const DocumentHeaderFields& fields);
