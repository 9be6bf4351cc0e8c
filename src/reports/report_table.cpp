#include "reports/report_table.h"

#include "controls/z_date.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {
const QString ChartCaption = QStringLiteral("آمار");
}

TableReport::TableReport(QWidget* parent, ReportTable table)
    : ReportDetail(parent, QLatin1String(table.key), table.caption, table.rows)
    , m_table(std::move(table))
{
    createRows();
    for (const auto& [index, lookup] : m_table.selects)
        MDL_Look_Up_In(Z_Select[index], lookup);
    for (const CodeBinding& code : m_table.codes)
        Z_SH[code.index]->ReadProperties({{QStringLiteral("z_Filde_Name"), QLatin1String(code.table)},
                                          {QStringLiteral("z_ID_Name"), QLatin1String(code.key)},
                                          {QStringLiteral("z_Name_Name"), QString::fromUtf8(code.name)},
                                          {QStringLiteral("z_Caption"), QString()},
                                          {QStringLiteral("z_Noe"), code.list}});
    for (const auto& [index, items] : m_table.choices)
        Combox[index]->addItems(items);
    for (const int box : m_table.digits)
        digitBoxes({box}, 15);
    QComboBox* sorts = Combox.create(this, m_table.sortCombo);
    for (const SortChoice& sort : m_table.sorts)
        sorts->addItem(QString::fromUtf8(sort.item));
    QComboBox* layouts = Combox.create(this, m_table.layoutCombo);
    for (const LayoutChoice& layout : m_table.layouts)
        layouts->addItem(QString::fromUtf8(layout.item));

    QList<QPushButton*> foot{cmdSelect};
    if (!m_table.chartKinds.isEmpty()) {
        cmdChart = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdChart"), ChartCaption);
        foot << cmdChart;
    }
    if (m_table.sms)
        foot << cmdSMS;
    else
        cmdSMS->hide();
    foot << cmdExit;
    // The lists stand in the order Enter reaches them; a list Enter passes by stands last.
    QList<QPair<QString, QComboBox*>> lists;
    QList<QWidget*> after;
    QList<int> shown = m_table.enterLists;
    for (const int list : {m_table.sortCombo, m_table.layoutCombo}) {
        if (!shown.contains(list))
            shown << list;
    }
    for (const int list : shown)
        lists.append({list == m_table.sortCombo ? m_table.sortCaption : m_table.layoutCaption, Combox[list]});
    for (const int list : m_table.enterLists)
        after << Combox[list];
    layOut(lists, {}, foot);
    after << cmdSelect;
    setEnterSteps(after);
    resize(660, 120 + 34 * int(m_table.rows.size()));

    Form_Load();
    for (const int date : m_table.fromDates)
        Z_Date[date]->setText(m_table.firstDate);
    for (const int date : m_table.toDates)
        Z_Date[date]->setText(g_Today);
    if (m_table.extraCaptionCheck >= 0)
        CheBox[m_table.extraCaptionCheck]->setText(g_KNX1);
    for (const ReportRow& row : m_table.rows) {
        if (row.control == RowControl::Choice)
            Combox[row.first]->setCurrentIndex(0);
    }
    sorts->setCurrentIndex(0);
    layouts->setCurrentIndex(0);
    switchRowsOff();
}

qint16 TableReport::population() const
{
    return m_table.population ? m_table.population : g_Noe_Velmar;
}

QStringList TableReport::sortColumns(qint16 population) const
{
    const SortChoice sort = m_table.sorts.value(Combox[m_table.sortCombo]->currentIndex());
    if (population == 2 && !sort.participating.isEmpty())
        return {sort.participating};
    return sort.columns;
}

qint16 TableReport::chartKind(qint16 population) const
{
    if (m_table.chartKinds.size() == 1)
        return m_table.chartKinds.first();
    return population >= 1 && population <= m_table.chartKinds.size() ? m_table.chartKinds.at(population - 1) : 0;
}

bool TableReport::makeView(qint16 population, const ChartCondition& own)
{
    return m_table.makeView(population, g_Where_Report, own);
}

SmsAudience TableReport::audience() const
{
    return m_table.audience ? m_table.audience() : SmsAudience{};
}

ReportRequest TableReport::layout(int mode, qint16 population) const
{
    ReportRequest request;
    const int index = mode - m_table.firstMode;
    if (index < 0 || index >= m_table.layouts.size())
        return request;
    const LayoutChoice& chosen = m_table.layouts.at(index);
    request.name = chosen.wholeName ? QLatin1String(chosen.name)
                                    : QStringLiteral("K") + layoutPrefix(population) + QLatin1String(chosen.name);
    if (chosen.extraCaption)
        request.values = {{QStringLiteral("Rezerv"), g_KNX1}};
    request.data.source = m_table.printSource;
    request.data.where = {{m_table.keepColumn, ReportOperator::Greater, {0}}};
    request.data.sort = sortColumns(population);
    return request;
}

void TableReport::cmdSelect_Click()
{
    S_Data(Combox[m_table.layoutCombo]->currentIndex() + m_table.firstMode);
}

void TableReport::cmdChart_Click()
{
    S_Data(-1);
}
