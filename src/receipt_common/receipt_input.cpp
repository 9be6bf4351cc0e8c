/*
 * Checks dates and digit-only boxes, reports refusals, and sets up two look-up boxes. The date
 * checks build on one another: the not-after-today check first runs the form check, which rests on
 * MDL_Real_Date, so a malformed date gets one message and not two. A failed check ends in refuse,
 * whose false becomes the check's own result.
 */
#include "receipt_common/receipt_input.h"

#include "controls/z_date.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "core/party_names.h"
#include "core/msgbox.h"
#include "forms_common/persian_date.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>

namespace {

namespace ReceiptInputTexts {
const QString BadDate = QStringLiteral("تاريخ وارد شده معتبر نمي باشد");
const QString FutureDate = QStringLiteral("تاريخ وارد شده بعد از تاريخ امروز است");
const QString NotDigits = QStringLiteral("در كادر «%1» فقط عدد وارد كنيد");
const QString Unchanged = QStringLiteral("%1 قبض از %2 قبض انتخاب شده ديگر باز نبود، به حسابداري ارسال شده بود "
                                         "يا در سطح دسترسي شما نبود و تغيير نكرد");
}

// Returns false so that a check can be written as `passed || refuse(...)`: the message appears
// only when the left side fails.
bool refuse(QWidget* control, const QString& text, const QString& title)
{
    MDL_Msgbox(text, MsgKind::Warning, title);
    // A disabled control cannot take the focus, so the focus then stays where it is.
    if (control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
    return false;
}

}

bool MDL_Real_Date(const QString& date)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    // The pattern alone would pass 1394/13/40; the conversion turns down days the calendar lacks.
    // The pattern goes first, so the conversion only sees texts of the expected shape.
    return form.match(date).hasMatch() && gregorianDate(date).isValid();
}

bool MDL_Check_Date_Form(Z_Date* date, const QString& title)
{
    return MDL_Real_Date(date->Text()) || refuse(date, ReceiptInputTexts::BadDate, title);
}

bool MDL_Check_Action_Date(Z_Date* date, const QString& title)
{
    return MDL_Check_Not_After_Today(date, title, ReceiptInputTexts::FutureDate);
}

bool MDL_Check_Not_After_Today(Z_Date* date, const QString& title, const QString& later)
{
    if (!MDL_Check_Date_Form(date, title))
        return false;
    // Compared as text, which orders dates correctly because the form check has just assured fixed
    // width and leading zeros: "1394/09/30" sorts before "1394/10/01".
    return date->Text() <= g_Today || refuse(date, later, title);
}

bool MDL_Check_Digits(QLineEdit* box, const QString& caption, const QString& title)
{
    const QString text = box->text().trimmed();
    // all_of is true over no characters, which is what lets an empty or blank box pass.
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    return digits || refuse(box, ReceiptInputTexts::NotDigits.arg(caption), title);
}

void MDL_Tell_Unchanged(qint64 chosen, qint64 changed, const QString& title)
{
    // With 5 chosen and 3 changed, the notice speaks of 2 receipts out of 5.
    if (changed >= chosen)
        return;
    MDL_Msgbox(ReceiptInputTexts::Unchanged.arg(QString::number(chosen - changed), QString::number(chosen)), MsgKind::Warning, title);
}

namespace {

constexpr int BenefactorList = 42;
constexpr int InputCollectorList = 44;

void readLookUp(Z_SH* box, const QString& table, const QString& key, const QString& name, const QString& caption, int list)
{
    box->ReadProperties({{QStringLiteral("z_Filde_Name"), table},
                         {QStringLiteral("z_ID_Name"), key},
                         {QStringLiteral("z_Name_Name"), name},
                         {QStringLiteral("z_Caption"), caption},
                         {QStringLiteral("z_Noe"), list}});
}

}

void MDL_Benefactor_Box(Z_SH* box, const QString& caption)
{
    readLookUp(box, QStringLiteral("K_Velmar_M"), QStringLiteral("Code_KM"), MDL_Participating_Name({}),
               caption, BenefactorList);
}

void MDL_Collector_Box(Z_SH* box, const QString& caption)
{
    readLookUp(box, QStringLiteral("K_Tahsildar"), QStringLiteral("Code_KT"), QStringLiteral("Name_KT"), caption,
               InputCollectorList);
}
