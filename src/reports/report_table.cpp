/*
 * Turns one ReportTable into a working report window. The constructor builds the filter rows,
 * look-ups, lists and buttons from the table and then sets their starting values. The button
 * handlers translate a click into a run mode for S_Data, which first makes the view from the
 * current filters and then prints a layout, opens a chart, starts an SMS or shows the payments
 * report. Population, sort order and layout name are worked out afresh at each run, partly from
 * globals such as g_Noe_Velmar and g_Where_Report.
 */
#include "reports/report_table.h"

#include "controls/z_date.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "sms/frm_sms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

namespace ReportTableTexts {
const QString Chart = QStringLiteral("آمار");
const QString InvoiceTitle = QStringLiteral("خدمات");
}

// Negative run modes belong to the buttons. Layouts are numbered upwards from the table's
// firstMode, so S_Data tests these three before it looks for a layout.
constexpr int PaymentsMode = -3;

constexpr int SmsMode = -2;
constexpr int ChartMode = -1;

// The rows of `source` (a view's name or a statement) with their participating benefactor's surname.
QString withSurname(const QString& source)
{
    // A statement must be bracketed to stand after FROM, while a view's name stands bare. The test
    // looks at the very first characters, so a statement has to begin with SELECT, in either case,
    // without leading blanks.
    const QString rows = source.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
                             ? QLatin1Char('(') + source + QLatin1Char(')')
                             : source;
    // The left join keeps rows whose Code_KM has no match; their surname is null. The source must
    // itself supply Code_KM.
    return QStringLiteral("SELECT R.*, S.") + QLatin1String(MDL_Participating_Surname) + QStringLiteral(" FROM ") + rows
        + QStringLiteral(" R LEFT JOIN K_Velmar_M S ON S.Code_KM = R.Code_KM");
}

}  // namespace

// The base class is built before m_table, so it reads key, caption and rows before the table is
// moved from. The body must use m_table, not the parameter.
TableReport::TableReport(QWidget* parent, ReportTable table)
    : ReportForm(parent, QLatin1String(table.key), table.caption, table.rows)
    , m_table(std::move(table))
{
    frameRows(m_table.frames);
    createRows();
    for (const auto& [index, lookup] : m_table.selects)
        MDL_Look_Up_In(Z_Select[index], lookup);
    // The names come from a function where the binding has one, such as a joined SELECT, and
    // otherwise from the plain table name.
    for (const CodeBinding& code : m_table.codes)
        Z_SH[code.index]->ReadProperties({{QStringLiteral("z_Filde_Name"), code.from ? code.from() : QLatin1String(code.table)},
                                          {QStringLiteral("z_ID_Name"), QLatin1String(code.key)},
                                          {QStringLiteral("z_Name_Name"), QString::fromUtf8(code.name)},
                                          {QStringLiteral("z_Caption"), QString()},
                                          {QStringLiteral("z_Noe"), code.list}});
    for (const auto& [index, items] : m_table.choices)
        Combox[index]->addItems(items);
    for (const int box : m_table.digits)
        digitBoxes({box}, 15);
    for (const int box : m_table.shortDigits)
        digitBoxes({box}, 6);
    // The sort and layout lists belong to no filter row, so they are created here, while the
    // choice boxes filled above already exist from createRows.
    QComboBox* sorts = Combox.create(this, m_table.sortCombo);
    for (const SortChoice& sort : m_table.sorts)
        sorts->addItem(QString::fromUtf8(sort.item));
    QComboBox* layouts = Combox.create(this, m_table.layoutCombo);
    for (const LayoutChoice& layout : m_table.layouts)
        layouts->addItem(QString::fromUtf8(layout.item));

    QList<QPushButton*> foot{cmdSelect};
    if (!m_table.chartKinds.isEmpty()) {
        cmdChart = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdChart"), ReportTableTexts::Chart);
        foot << cmdChart;
    }
    // createRows makes the SMS button for every form, so a report without SMS has to hide it as
    // well as leave it out of the foot.
    if (m_table.sms)
        foot << cmdSMS;
    else
        cmdSMS->hide();
    foot << cmdExit;
    QList<QList<QPushButton*>> buttonRows;
    if (m_table.payments)
        buttonRows << QList<QPushButton*>{cmdReport.create(this, 0, m_table.paymentsCaption)};
    // The lists stand in the order Enter reaches them; a list Enter passes by stands last, and
    // Enter in it keeps the focus there.
    QList<QPair<QString, QComboBox*>> lists;
    QList<QWidget*> after;
    QList<int> shown = m_table.enterLists;
    for (const int list : {m_table.sortCombo, m_table.layoutCombo}) {
        if (!shown.contains(list)) {
            shown << list;
            stayOnEnter(Combox[list]);
        }
    }
    for (const int list : shown)
        lists.append({list == m_table.sortCombo ? m_table.sortCaption : m_table.layoutCaption, Combox[list]});
    for (const int list : m_table.enterLists)
        after << Combox[list];
    layOut(lists, buttonRows, foot);
    after << cmdSelect;
    setEnterSteps(after);
    for (const int list : m_table.openListsGoOn)
        m_enter.goOnFromOpenList(Combox[list]);
    // Height grows with the content: ten rows and a payments button give 120 + 40 + 340 = 500.
    resize(660, 120 + 40 * int(buttonRows.size()) + 34 * int(m_table.rows.size()));

    Form_Load();
    for (const int date : m_table.fromDates)
        Z_Date[date]->setText(m_table.firstDate);
    for (const int date : m_table.toDates)
        Z_Date[date]->setText(g_Today);
    if (m_table.extraCaptionCheck >= 0)
        CheBox[m_table.extraCaptionCheck]->setText(g_KNX1);
    // Only the lists of choice rows are reset here; the sort and layout lists follow separately.
    for (const ReportRow& row : m_table.rows) {
        if (row.control == RowControl::Choice)
            Combox[row.first]->setCurrentIndex(0);
    }
    sorts->setCurrentIndex(0);
    layouts->setCurrentIndex(0);
    switchRowsOff();
    // Runs last, so the table's own set-up finds a finished form and can override the defaults
    // above.
    if (m_table.setUp)
        m_table.setUp(*this);
}

QString TableReport::layoutPrefix(qint16 population)
{
    switch (population) {
    case 2: return QStringLiteral("M");
    case 3: return QStringLiteral("T");
    default: return {};
    }
}

// A standalone report has population 0. Otherwise a nonzero population in the table wins, and 0
// there means the global one, read at the time of the call.
qint16 TableReport::population() const
{
    if (m_table.standalone)
        return 0;
    return m_table.population ? m_table.population : g_Noe_Velmar;
}

// A standalone report passes an empty ChartCondition, so the condition held in g_Where_Report does
// not narrow it.
bool TableReport::makeView()
{
    return m_table.makeView(population(), m_table.standalone ? ChartCondition{} : g_Where_Report, conditions());
}

QStringList TableReport::sortColumns(qint16 population) const
{
    // No selection gives an empty order. Population 2 uses the choice's participating columns if
    // it has them; "A,B" becomes the two columns A and B.
    const int index = Combox[m_table.sortCombo]->currentIndex();
    if (index < 0 || index >= m_table.sorts.size())
        return {};
    const SortChoice& sort = m_table.sorts.at(index);
    return QString::fromLatin1(population == 2 && sort.participating ? sort.participating : sort.columns)
        .split(QLatin1Char(','));
}

// A single kind serves whatever the population. With several, population counts from 1, so
// population 2 takes the second kind; one outside the list gives 0, which S_Data treats as no
// chart.
qint16 TableReport::chartKind(qint16 population) const
{
    if (m_table.chartKinds.size() == 1)
        return m_table.chartKinds.first();
    return population >= 1 && population <= m_table.chartKinds.size() ? m_table.chartKinds.at(population - 1) : 0;
}

// For a layout named "List", population 2 gives "KMList", population 3 "KTList" and the others
// "KList"; a whole name is used unchanged.
QString TableReport::layoutName(const LayoutChoice& chosen, qint16 population)
{
    return chosen.wholeName ? QLatin1String(chosen.name) : QStringLiteral("K") + layoutPrefix(population) + QLatin1String(chosen.name);
}

QStringList TableReport::layoutNames(const ReportTable& table, const QList<qint16>& populations)
{
    QStringList names;
    for (const qint16 population : populations) {
        for (const LayoutChoice& chosen : table.layouts) {
            // A whole name comes out the same for each population, so repeats are dropped.
            const QString name = layoutName(chosen, population);
            if (!names.contains(name))
                names << name;
        }
    }
    return names;
}

ReportRequest TableReport::layout(int mode, qint16 population) const
{
    ReportRequest request;
    // With firstMode 1, mode 1 is the first layout and mode 0 falls outside. Outside the range the
    // request keeps its empty name, which S_Data takes as nothing to print.
    const int index = mode - m_table.firstMode;
    if (index < 0 || index >= m_table.layouts.size())
        return request;
    const LayoutChoice& chosen = m_table.layouts.at(index);
    request.owner = const_cast<TableReport*>(this);
    request.keepWindow = chosen.keepWindow;
    request.name = layoutName(chosen, population);
    // An invoice takes its data straight from the conditions and returns early, so the keep
    // column, the sort order and the surname join below do not apply to it.
    if (chosen.invoice) {
        request.title = ReportTableTexts::InvoiceTitle;
        request.data = m_table.invoices(conditions());
        return request;
    }
    request.title = windowTitle();
    if (chosen.extraCaption)
        request.values = {{QStringLiteral("Rezerv"), g_KNX1}};
    request.data.source = m_table.printSource;
    request.data.where = {{m_table.keepColumn, ReportOperator::Greater, {0}}};
    request.data.sort = sortColumns(population);
    // The surname is joined in only when the chosen order needs it; otherwise the source is
    // printed as it stands.
    if (request.data.sort.contains(QLatin1String(MDL_Participating_Surname)))
        request.data.source = withSurname(request.data.source);
    return request;
}

bool TableReport::S_Data(int mode)
{
    // The view is made before the mode is examined, so even a mode that prints nothing refreshes
    // it. False is returned only when this step fails.
    if (!makeView())
        return false;
    switch (mode) {
    case PaymentsMode:
        if (m_table.payments && m_table.paymentsMode == PaymentsMode)
            openPayments();
        return true;
    case SmsMode:
        // With their amounts.
        if (m_table.audience && MdlSMS_Build_Audience(m_table.audience()))
            MdlSMS_ShowBulkSms(this, m_table.smsKind, true);
        return true;
    case ChartMode:
        if (const qint16 kind = chartKind(population()))
            MDL_Open_Chart(this, kind);
        return true;
    default:
        break;
    }
    const ReportRequest request = layout(mode, population());
    if (request.name.isEmpty())
        return true;
    // The index is in range here, because layout() gives a name only to a mode within the list.
    if (m_table.layouts.at(mode - m_table.firstMode).invoice)
        MDL_Report_Signs(request, false);
    else
        MDL_Print_Report(request);
    return true;
}

void TableReport::cmdSelect_Click()
{
    S_Data(Combox[m_table.layoutCombo]->currentIndex() + m_table.firstMode);
}

void TableReport::cmdChart_Click()
{
    S_Data(ChartMode);
}

void TableReport::cmdReport_Click(int Index)
{
    // With paymentsMode -3, S_Data opens the payments report itself. With 0, S_Data makes the view
    // and the report is opened below, after it succeeds; opening it in both places would show it
    // twice.
    if (Index != 0 || !m_table.payments || !S_Data(m_table.paymentsMode))
        return;
    if (m_table.paymentsMode == 0)
        openPayments();
}

void TableReport::openPayments()
{
    showReport(QLatin1String(m_table.payments));
}
