/*
 * Edits one K_Velmar_M row on top of the shared benefactor editor. participatingShape tells the
 * base which table, key and columns to use; the constructor then adds the fields of the pledge and
 * the route, lays everything out, chains the Enter key and opens the record as its last step.
 * readRow and writeRow mirror each other: the base handles the shared columns first, then the same
 * five columns follow here. The period is a list item on screen but a number of months in the row,
 * and monthsOfItem and itemOfMonths convert between the two.
 */
#include "benefactors/frm_km_velmar.h"

#include "controls/z_add.h"
#include "controls/z_date.h"
#include "controls/z_groh.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "forms_common/edit_keys.h"
#include "forms_common/input_helpers.h"
#include "receipt_common/payment_periods.h"
#include "sql/birthday_marks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {
namespace FrmKmVelmarTexts {
const QString Caption = QStringLiteral("تعريف ولمارين مشاركتي");
const QString Code = QStringLiteral(":كد عضويت");
const QString Row = QStringLiteral(":رديف");
const QString Income = QStringLiteral("كد حساب درآمد ولمارين");
const QString Route = QStringLiteral("مسير");
const QString Pledge = QStringLiteral("مبلغ مشاركت");
const QString Amount = QStringLiteral(":مبلغ كمك");
const QString Rial = QStringLiteral("ريال");
const QString Period = QStringLiteral(":شيوه پرداخت ");
}

// Positions in Z_Select. Income and Route are created by this window's constructor, so the numbers
// must not collide with those the shared controls use.
enum Select { Job = 0, Income = 1, Route = 2, Extra = 3, Recruiter = 4 };
enum Box { Email = 6, Description = 7, RowBox = 9, SecondAddress = 10 };
enum DateBox { BirthDate = 2 };
constexpr int PeriodCombo = 1;
constexpr int RowDigits = 7;
// Items 0 to 5 stand for 1 to 6 months and item 6 for the whole year, so the order of the period
// list must keep to this.
constexpr int YearItem = 6;
constexpr qint32 MonthsOfYear = 12;
constexpr qint32 FirstEntry = 1;

// The two captions of the extra fields are handed over as addresses of globals, not as texts, so
// the shape itself holds no copy of them.
BenefactorShape participatingShape()
{
    return {
        .record = {"K_Velmar_M", "Code_KM", std::numeric_limits<qint32>::max(), FrmKmVelmarTexts::Caption},
        .nameColumn = "Name_KM",
        .familyColumn = "Fame_KM",
        .codeLabel = FrmKmVelmarTexts::Code,
        .secondAddressBox = SecondAddress,
        .recruiterSelect = Recruiter,
        .extraSelect = Extra,
        .extraTextLabel = 14,
        .extraTextColumn = "KM_SM1",
        .extraCodeColumn = "ID_KM_X1",
        .extraCodeTable = "KM_X1",
        .extraCodeName = "Name_KM_X1",
        .extraCodeCaption = &g_KMX1,
        .extraTextCaption = &g_KMXM1,
    };
}

}

qint32 frm_KM_Velmar::monthsOfItem(int item)
{
    // The year is tested first because it breaks the rule of item plus one: item 3 gives 4 months,
    // but item 6 gives 12 and not 7. The index -1 of an empty choice falls through to -1.
    if (item == YearItem)
        return MonthsOfYear;
    return item >= 0 && item < YearItem ? item + 1 : -1;
}

int frm_KM_Velmar::itemOfMonths(qint32 months)
{
    if (months == MonthsOfYear)
        return YearItem;
    // YearItem serves here as the largest count of months below a year: 6 months give item 5,
    // while 0 and 7 to 11 give -1.
    return months >= 1 && months <= YearItem ? months - 1 : -1;
}

frm_KM_Velmar::frm_KM_Velmar(QWidget* parent)
    : BenefactorEditor(participatingShape(), &g_Edit_KM_Velmar, parent)
{
    setObjectName(QStringLiteral("frm_KM_Velmar"));
    // The layout and the Enter chain below index the shared controls, so these have to exist
    // first.
    createSharedControls();
    QLineEdit* row = TxT.create(this, RowBox);
    row->setMaxLength(RowDigits);
    createSelect(Income, "K_SetN", "ID_K_SetN", "Name_K_SetN", FrmKmVelmarTexts::Income);
    createSelect(Route, "K_Mantaghe", "ID_K_M", "Name_K_M", FrmKmVelmarTexts::Route);
    ::Z_Price* amount = Z_Price.create(this, 0);
    QComboBox* period = Combox.create(this, PeriodCombo);
    period->addItems(MDL_Payment_Periods());
    // Filling an empty combo box selects its first item; taking the selection away keeps a new
    // pledge from getting a period nobody chose.
    period->setCurrentIndex(-1);
    QLabel* words = lblHorof.create(this, 0);

    // The amount, its words and the period in one row: a row of their own for the words makes
    // the window taller than a 768-line screen.
    auto* pledge = new QGroupBox(FrmKmVelmarTexts::Pledge, this);
    auto* amountRow = new QHBoxLayout(pledge);
    amountRow->addWidget(labelled(FrmKmVelmarTexts::Amount, amount), 1);
    amountRow->addWidget(new QLabel(FrmKmVelmarTexts::Rial, pledge));
    // Long amounts in words then grow downwards instead of widening the window.
    words->setWordWrap(true);
    amountRow->addWidget(words, 1);
    amountRow->addWidget(labelled(FrmKmVelmarTexts::Period, period), 1);

    layOut({Z_Add[0], labelled(FrmKmVelmarTexts::Row, row)},
           {{Z_Select[Job], Z_Select[Income]},
            {Z_Select[Route], labelledEmail(), labelledBirthday()},
            {Z_Groh1, Z_Select[Recruiter]}},
           pledge);

    // An EnterStep takes its target as a callable; this wraps a widget that is already known and
    // never changes.
    const auto to = [](QWidget* next) { return [next] { return next; }; };
    // The shared steps lead up to the row box, the steps listed here run from there to the period,
    // and extraSteps carries on from the period. A field added to the window needs its place in
    // this chain.
    QList<EnterStep> steps = leadingSteps(row);
    steps << EnterStep{row, to(TxT[SecondAddress])} << EnterStep{TxT[SecondAddress], to(Z_Select[Job])}
          << EnterStep{Z_Select[Job], to(Z_Select[Income])} << EnterStep{Z_Select[Income], to(Z_Select[Route])}
          << EnterStep{Z_Select[Route], to(TxT[Email])} << EnterStep{TxT[Email], to(Z_Date[BirthDate])}
          << EnterStep{Z_Date[BirthDate], to(Z_Groh1)} << EnterStep{Z_Groh1, to(Z_Select[Recruiter])}
          << EnterStep{Z_Select[Recruiter], to(TxT[Description])} << EnterStep{TxT[Description], to(amount)}
          << EnterStep{amount, to(period)};
    steps << extraSteps(period);
    setEnterChain(steps);
    // The amount box comes disabled; like every other field it starts enabled here, so that
    // the window's first switch of state disables it with them.
    amount->setEnabled(true);
    openRecord();
}

void frm_KM_Velmar::Z_Price_0_Change()
{
    lblHorof[0]->setText(Z_Price[0]->Horof());
}

bool frm_KM_Velmar::checkInput()
{
    // The conditions stop at the first that fails. The receipt check comes after the look-ups
    // because it calculates with the amount and period they cover.
    return checkPerson()
           && checkLookups({Z_Select[Income], Z_Select[Route], Z_Groh1, Z_Select[Recruiter], Z_Price[0],
                            Combox[PeriodCombo]})
           && checkReceiptAmount() && checkBirthday() && checkExtraCode();
}

// The receipt the issue run makes of the amount and the period (rounded to tens) goes into a
// 32-bit column: a larger one would fail the run on one engine and be stored on the other.
bool frm_KM_Velmar::checkReceiptAmount()
{
    constexpr qint64 LargestReceipt = std::numeric_limits<qint32>::max();
    // Without a chosen period monthsOfItem gives -1; counting at least one month keeps the product
    // from turning negative.
    const qint64 months = std::max<qint64>(monthsOfItem(Combox[PeriodCombo]->currentIndex()), 1);
    const qint64 price = Z_Price[0]->Price();
    // A price already above the limit is compared as it is, so the multiplication cannot overflow
    // 64 bits. Otherwise the product is rounded half up to tens: 1234 for 3 months is 3702 and
    // gives 3700, 1235 gives 3705 and then 3710. At 12 months 178956970 still passes with
    // 2147483640, while 178956971 gives 2147483650 and is too large.
    const qint64 receipt = price > LargestReceipt ? price : (price * months + 5) / 10 * 10;
    return MDL_Check_At_Most(Z_Price[0], receipt, LargestReceipt);
}

// A new participating benefactor's birthday until the clerk types one: the mark of a birthday
// nobody gave.
void frm_KM_Velmar::newCleared()
{
    BenefactorEditor::newCleared();
    // Comes after the base's own step, so that the mark is the last thing put into the birthday
    // box.
    showBirthday(BirthdayMark::Stored);
}

void frm_KM_Velmar::windowDefaults()
{
    // Both boxes are among the look-ups checkInput examines; they start on entry 1 rather than
    // empty.
    for (int select : {Income, Route})
        Z_Select[select]->setZ_ID(FirstEntry);
}

void frm_KM_Velmar::readRow(const Recordset& rs)
{
    readShared(rs);
    const auto value = [&rs](const char* column) { return MDL_Null_To_Empty(rs.value(QLatin1String(column))); };
    Z_Select[Income]->setZ_ID(value("ID_K_SetN").toInt());
    Z_Price[0]->setPrice(value("Price").toLongLong());
    // A stored Modat off the list, such as 0 or 8, leaves the period unselected, and checkInput
    // looks at that box again before a save.
    Combox[PeriodCombo]->setCurrentIndex(itemOfMonths(value("Modat").toInt()));
    Z_Select[Route]->setZ_ID(value("ID_K_M").toInt());
    MDL_Show_Stored(TxT[RowBox], value("Radif").toString());
}

void frm_KM_Velmar::writeRow(Recordset& rs)
{
    writeShared(rs);
    rs.setValue(QStringLiteral("ID_K_SetN"), Z_Select[Income]->z_ID());
    rs.setValue(QStringLiteral("Price"), Z_Price[0]->Price());
    // Relies on checkInput having run: with no period selected this would store -1.
    rs.setValue(QStringLiteral("Modat"), monthsOfItem(Combox[PeriodCombo]->currentIndex()));
    rs.setValue(QStringLiteral("ID_K_M"), Z_Select[Route]->z_ID());
    rs.setValue(QStringLiteral("Radif"), MDL_Box_Number(TxT[RowBox]));
}
