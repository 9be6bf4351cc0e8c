/*
 * Builds the Enter-key steps of a document's header from the caller's widgets, mostly pairing a
 * field with a function that gives the next one, and appends the steps the payer choice supplies.
 */
#include "documents/document_header.h"

#include "controls/z_date.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "documents/choose_sharh.h"
#include "documents/payer_choice.h"

#include <QLineEdit>
#include <QRadioButton>

// The lambdas copy pointers out of `f`, so the struct may be a temporary, but the widgets and the
// payer must outlive the returned steps.
QList<EnterStep> MDL_Document_Header_Steps(const DocumentHeaderFields& f)
{
    PayerChoice* payer = f.payer;
    // Asks the payer at each call rather than once here, so a benefactor box switched later is
    // still followed.
    const auto shownBenefactor = [payer, fallback = f.withoutBenefactor]() -> QWidget* {
        ::Z_SH* box = payer->shownBox();
        return box && !box->isHidden() ? static_cast<QWidget*>(box) : fallback;
    };
    QLineEdit* number = f.number;
    QLineEdit* description = f.description;
    // `benefactors` and `payer` are dereferenced while the list is built, so neither may be null.
    return QList<EnterStep>{
        {number, [date = f.date] { return date; }, [number] { return !number->text().isEmpty(); }},
        {f.date, shownBenefactor},
        {(*f.benefactors)[0], [account = f.account] { return account; }},
        {(*f.benefactors)[1], [account = f.account] { return account; }},
        {f.account, [next = f.afterAccount] { return next; }},
        MDL_Description_Step(f.form, description, f.save),
    } + payer->optionSteps();
}
