#include "reports/order_report.h"

#include "controls/z_date.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "sms/frm_sms.h"

#include <QComboBox>
#include <QPushButton>

namespace {

namespace Texts {
const QString Chart = QStringLiteral("آمار");
const QString SortCaption = QStringLiteral(":به ترتيب");
const QString LayoutCaption = QStringLiteral(":نوع گزارش");
const QString InvoiceTitle = QStringLiteral("خدمات");
}

}  // namespace

OrderReport::OrderReport(QWidget* parent, const OrderReportDef& def)
    : ReportForm(parent, QLatin1String(def.key), QString::fromUtf8(def.caption), def.rows())
    , m_def(def)
{
    createRows();
    for (int select = 0; select < int(def.selects.size()); ++select)
        MDL_Look_Up_In(Z_Select[select], def.selects[select]);
    for (const CodeLookUp& code : def.codes)
        Z_SH[code.box]->ReadProperties({{QStringLiteral("z_Filde_Name"), QLatin1String(code.table)},
                                        {QStringLiteral("z_ID_Name"), QLatin1String(code.key)},
                                        {QStringLiteral("z_Name_Name"), QString::fromUtf8(code.name)},
                                        {QStringLiteral("z_Caption"), QString()},
                                        {QStringLiteral("z_Noe"), code.list}});
    QComboBox* sorts = Combox.create(this, def.sortCombo);
    for (const OrderSort& sort : def.sorts)
        sorts->addItem(QString::fromUtf8(sort.item));
    QComboBox* layouts = Combox.create(this, def.layoutCombo);
    for (const OrderLayout& layout : def.layouts)
        layouts->addItem(QString::fromUtf8(layout.item));
    QList<QPushButton*> foot{cmdSelect};
    if (def.chart) {
        cmdChart = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdChart"), Texts::Chart);
        foot << cmdChart;
    }
    foot << cmdSMS << cmdExit;
    QList<QList<QPushButton*>> buttonRows;
    if (def.payments) {
        QPushButton* payments = cmdReport.create(this, 0, QString::fromUtf8(def.paymentsCaption));
        buttonRows << QList<QPushButton*>{payments};
    }
    QList<QPair<QString, QComboBox*>> lists{{Texts::SortCaption, sorts}, {Texts::LayoutCaption, layouts}};
    if (def.layoutCombo < def.sortCombo)
        lists = {{Texts::LayoutCaption, layouts}, {Texts::SortCaption, sorts}};
    layOut(lists, buttonRows, foot);
    resize(640, 200 + 34 * int(rows().size()));
    setEnterSteps({lists.at(0).second, lists.at(1).second, cmdSelect});
    Form_Load();
    for (const int date : def.fromDates)
        Z_Date[date]->setText(QString::fromUtf8(def.firstDate));
    for (const int date : def.toDates)
        Z_Date[date]->setText(g_Today);
    sorts->setCurrentIndex(0);
    layouts->setCurrentIndex(0);
    if (def.setUp)
        def.setUp(*this);
    switchRowsOff();
}

QStringList OrderReport::sortColumns(qint16 population) const
{
    const int index = Combox[m_def.sortCombo]->currentIndex();
    if (index < 0 || index >= int(m_def.sorts.size()))
        return {};
    const OrderSort& sort = m_def.sorts[index];
    return QString::fromLatin1(population == 2 && sort.participating ? sort.participating : sort.column)
        .split(QLatin1Char(','));
}

ReportRequest OrderReport::layout(int route, qint16 population) const
{
    ReportRequest request;
    const int index = route - m_def.firstRoute;
    if (index < 0 || index >= int(m_def.layouts.size()))
        return request;
    const OrderLayout& chosen = m_def.layouts[index];
    request.owner = const_cast<OrderReport*>(this);
    request.name = QLatin1String(chosen.name);
    if (chosen.invoice) {
        request.title = Texts::InvoiceTitle;
        request.data.source = m_def.invoiceSource();
        return request;
    }
    request.title = windowTitle();
    request.data.source = m_def.printSource();
    request.data.where = {{QLatin1String(m_def.keepColumn), ReportOperator::Greater, {0}}};
    request.data.sort = sortColumns(population);
    return request;
}

bool OrderReport::S_Data(int mode)
{
    const qint16 population = m_def.detail ? g_Noe_Velmar : 0;
    if (!m_def.makeView(population, m_def.detail ? g_Where_Report : ChartCondition{}, conditions()))
        return false;
    switch (mode) {
    case -3:
        if (m_def.payments && m_def.paymentsRoute == -3)
            openPayments();
        return true;
    case -2:
        if (MdlSMS_Build_Audience(m_def.audience()))
            MdlSMS_ShowBulkSms(this, m_def.smsKind, true);
        return true;
    case -1:
        if (m_def.chart)
            MDL_Open_Chart(this, m_def.chart);
        return true;
    default:
        break;
    }
    const ReportRequest request = layout(mode, population);
    if (request.name.isEmpty())
        return true;
    const bool invoice = m_def.layouts[mode - m_def.firstRoute].invoice;
    if (invoice)
        MDL_Report_Signs(request, false);
    else
        MDL_Print_Report(request);
    return true;
}

void OrderReport::cmdSelect_Click()
{
    S_Data(Combox[m_def.layoutCombo]->currentIndex() + m_def.firstRoute);
}

void OrderReport::cmdChart_Click()
{
    S_Data(-1);
}

void OrderReport::cmdReport_Click(int Index)
{
    if (Index != 0 || !m_def.payments || !S_Data(m_def.paymentsRoute))
        return;
    if (m_def.paymentsRoute == 0)
        openPayments();
}

void OrderReport::openPayments()
{
    showReport(QLatin1String(m_def.payments));
}
