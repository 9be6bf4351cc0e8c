/*
 * Shows the count and total of the unsettled receipts of the current year, month and day, each
 * period in its own frame with a button that lists its receipts. The constructor builds the frames
 * and fills them through L_Data from a single query. A button fills the workstation's collection
 * list for the dates of its period, sets the list mode and opens the list window. Periods are
 * numbered 0 for the year, 1 for the month and 2 for the day, and the captions, result arrays and
 * button indexes all rely on that order.
 */
#include "receipts/frm_km_alert.h"

#include "controls/z_price.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "forms_common/form_show.h"
#include "receipt_common/receipt_state.h"
#include "receipts/collection_list.h"
#include "receipts/frm_km_pr.h"
#include "shell/users.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace FrmKmAlertTexts {
const QString Caption = QStringLiteral("قبوض معوقه");
const QString Count = QStringLiteral(":تعداد");
const QString Total = QStringLiteral(":مبلغ");
const QString Find = QStringLiteral("...");
const char* const Periods[] = {"قبوض تسويه نشده سال جاري", "قبوض تسويه نشده ماه جاري", "قبوض تسويه نشده روز جاري"};
}

const QString CollectionWindow = QStringLiteral("frm_KM_Vosol");
constexpr int PeriodCount = 3;
constexpr int Today = 2;

// The issue dates of a period as a half-open range of texts: a date of the year or month begins
// with its prefix, so it is at least the prefix and below the prefix with its last character
// raised. Read as a range, the period is an index range.
struct DateSpan {
    QString from;
    QString below;
};

// "1394" gives the range from "1394" to below "1395". "1394/09" gives below "1394/0:", as the
// colon follows 9 in character order; that is above the dates of month 09 and still below
// "1394/10".
DateSpan spanOf(const QString& prefix)
{
    QString below = prefix;
    // An empty text has no last character to raise, and back() must not be called on it.
    if (!below.isEmpty())
        below[below.size() - 1] = QChar(below.back().unicode() + 1);
    return {prefix, below};
}

DateSpan periodSpan(const QString& today, int period)
{
    // In yyyy/mm/dd the first 4 characters are the year and the first 7 the year with the month. A
    // period other than 0 yields the month, so callers must treat the day themselves.
    return spanOf(today.left(period == 0 ? 4 : 7));
}

}

OverdueCounts MDL_Overdue_Counts(const QString& today)
{
    const DateSpan year = periodSpan(today, 0);
    const DateSpan month = periodSpan(today, 1);
    QVariant yearTotal, monthCount, monthTotal, dayCount, dayTotal;
    // The WHERE clause limits the rows to the year, and the CASE sums pick the month and the day
    // out of them, so one read serves the three periods. The eight values follow the placeholders
    // in text order: four for the month, two for today, two for the year. The first column is the
    // return value and the other five arrive through the pointers in SELECT order, so a change to
    // the columns must be made in both places.
    const QVariant yearCount = MDL_Find_DualData(
        Con_H,
        QStringLiteral("SELECT COUNT(*), SUM(CAST(Price AS BIGINT)), "
                       "SUM(CASE WHEN Date_S >= ? AND Date_S < ? THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN Date_S >= ? AND Date_S < ? THEN CAST(Price AS BIGINT) ELSE 0 END), "
                       "SUM(CASE WHEN Date_S = ? THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN Date_S = ? THEN CAST(Price AS BIGINT) ELSE 0 END) "
                       "FROM K_KM_Ghabz WHERE Date_S >= ? AND Date_S < ? AND BGM IN (1, 2)"),
        {month.from, month.below, month.from, month.below, today, today, year.from, year.below}, &yearTotal, &monthCount,
        &monthTotal, &dayCount, &dayTotal);
    OverdueCounts counts;
    const QVariant* values[] = {&yearCount, &yearTotal, &monthCount, &monthTotal, &dayCount, &dayTotal};
    for (int period = 0; period < PeriodCount; ++period) {
        // Counts and totals alternate in `values`, so the month, period 1, takes entries 2 and 3.
        // SUM over no rows is NULL, which toLongLong turns into 0.
        counts.count[size_t(period)] = values[period * 2]->toLongLong();
        counts.total[size_t(period)] = values[period * 2 + 1]->toLongLong();
    }
    return counts;
}

frm_KM_Alert::frm_KM_Alert(QWidget* parent)
    : DialogForm(parent, QStringLiteral("frm_KM_Alert"), FrmKmAlertTexts::Caption)
{
    // The controls must exist before L_Data writes the figures into them.
    createControls();
    Form_Load();
    L_Data();
}

void frm_KM_Alert::createControls()
{
    auto* page = new QVBoxLayout(this);
    for (int period = 0; period < PeriodCount; ++period) {
        // The captions are plain char literals, so they need the conversion from UTF-8 to show as
        // Persian text.
        auto* frame = Frame.create(this, period, QString::fromUtf8(FrmKmAlertTexts::Periods[period]));
        auto* count = TxT.create(this, period);
        count->setReadOnly(true);
        count->setAlignment(Qt::AlignCenter);
        auto* total = Z_Price.create(this, period);
        total->setLocked(true);
        CmdFindB.create(this, period, FrmKmAlertTexts::Find);
        // The grid is installed on the frame, so adding widgets made with the window as parent
        // moves them into the frame.
        auto* fields = new QGridLayout(frame);
        fields->addWidget(new QLabel(FrmKmAlertTexts::Count), 0, 0);
        fields->addWidget(count, 0, 1);
        fields->addWidget(new QLabel(FrmKmAlertTexts::Total), 0, 2);
        fields->addWidget(total, 0, 3);
        fields->addWidget(CmdFindB[period], 0, 4);
        page->addWidget(frame);
    }
    createExitButton();
    auto* exitFrame = new QGroupBox(this);
    auto* buttons = new QHBoxLayout(exitFrame);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    page->addWidget(exitFrame);
    resize(520, 360);
}

void frm_KM_Alert::L_Data()
{
    const OverdueCounts counts = MDL_Overdue_Counts(g_Today);
    for (int period = 0; period < PeriodCount; ++period) {
        TxT[period]->setText(QString::number(counts.count[size_t(period)]));
        Z_Price[period]->setPrice(counts.total[size_t(period)]);
    }
}

void frm_KM_Alert::CmdFindB_Click(int Index)
{
    // The right asked for is that of the collection filter window, frm_KM_Vosol. Both tests come
    // before the fill, so a refusal leaves the workstation's present list as it was.
    if (Index < 0 || Index >= PeriodCount || !MDL_Form_Allowed(CollectionWindow, true))
        return;
    bool filled = false;
    // The day needs its own branch, because periodSpan would give the month for index 2.
    if (Index == Today) {
        filled = MDL_Fill_Collection_List(QStringLiteral(" AND G.Date_S = ?"), {g_Today});
    } else {
        const DateSpan span = periodSpan(g_Today, Index);
        filled = MDL_Fill_Collection_List(QStringLiteral(" AND G.Date_S >= ? AND G.Date_S < ?"), {span.from, span.below});
    }
    if (!filled)
        return;
    // Set only after a successful fill and before the list window is constructed; a failed fill
    // leaves the mode unchanged.
    g_KM_Pr_Mode = ReceiptListMode::Collection;
    frm_KM_Pr list(this);
    MDL_Show_Child(&list);
}
