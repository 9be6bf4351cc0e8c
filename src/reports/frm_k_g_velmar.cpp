#include "reports/frm_k_g_velmar.h"

#include "controls/z_date.h"
#include "controls/z_groh.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "forms_common/form_show.h"
#include "forms_common/report_launch.h"
#include "reports/general_hub.h"
#include "shell/window_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

namespace {

namespace Texts {
const QString Caption = QStringLiteral("گزارش كل ولمارين");
// By tick box index.
const QStringList Rows = {QStringLiteral("كد ولمار"), QStringLiteral("شروع همكاري"), QStringLiteral("اتمام همكاري"),
                          QStringLiteral("شغل ولمار"), QStringLiteral("منطقه"),     QStringLiteral("خيابان"),
                          QString(),                   QString(),                  QStringLiteral("بايگاني"),
                          QStringLiteral("جنسيت"),    QStringLiteral("گروه")};
const QStringList Archive = {QStringLiteral("1-فعال"), QStringLiteral("2-انصراف"), QStringLiteral("3-اخراج"),
                             QStringLiteral("4-نامعلوم")};
const QStringList Genders = {QStringLiteral("1 - خانم"), QStringLiteral("2 - آقا"), QStringLiteral("3 - مديريت")};
const QStringList Sorts = {QStringLiteral("1 - كد ولمار"), QStringLiteral("2 - نام ولمار"), QStringLiteral("3 - تلريخ شروع"),
                           QStringLiteral("4 - شغل ولمار"), QStringLiteral("5 - تلفن"),      QStringLiteral("6 - آدرس")};
const QStringList Layouts = {QStringLiteral("1 - گزارش ساده"), QStringLiteral("2 - كارت عضويت"),
                             QStringLiteral("3 - گزارش همراه دار"), QStringLiteral("4 - پاكت نامه"),
                             QStringLiteral("5 - آدرس پستي")};
const QString From = QStringLiteral("از");
const QString To = QStringLiteral("تا");
const QString Select = QStringLiteral("تائيد");
const QString Chart = QStringLiteral("آمار");
const QString Sms = QStringLiteral("SMS");
const QString SmsTip = QStringLiteral("ارسال پبام كوتاه به مشتركين");
const QString Exit = QStringLiteral("خروج");
const QString CardTitle = QStringLiteral("كارت شناسايي");
const QString Filters = QStringLiteral("محدوده ها");
const QString SortCaption = QStringLiteral(":ترتيب");
const QString LayoutCaption = QStringLiteral(":نوع گزارش");
}

// The detail reports by button index: caption and window key; index 3 has none.
struct DetailReport {
    int index;
    const char* caption;
    const char* key;
};
const DetailReport DetailReports[] = {
    {0, "كل كمك ها", "frm_K_G_Kol"},           {1, "كمك هاي نقدي", "frm_K_G_Naghd"},
    {2, "كمك هاي غير نقدي", "frm_K_G_Kala"},   {4, "چكهاي دريافتي", "frm_K_G_Checks"},
    {5, "سفارش خدمات", "frm_K_GH_Khadamat"},  {6, "تعهدات", "frm_K_G_Bedehi"},
};

const char* const LayoutNames[] = {"K_Velmar", "K_Cart", "K_Velmar2", "K_Pakat", "K_Name"};
constexpr int CardMode = 2;
constexpr int ChartKind = 4;
constexpr int ArchiveCombo = 0;
constexpr int GenderCombo = 1;
constexpr int SortCombo = 2;
constexpr int LayoutCombo = 3;
constexpr int RegionSelect = 2;
constexpr int StreetSelect = 3;
constexpr int BenefactorList = 40;

// The look-up boxes by index: job from and to, region, street, extra code from and to.
constexpr LookupTable SelectTables[] = {{"K_Jop", "ID_K_Jop", "Name_K_Jop"}, {"K_Jop", "ID_K_Jop", "Name_K_Jop"},
                                        {"AD_Mantaghe", "ID_AM", "Name_AM"}, {"AD_Koche", "ID_AK", "Name_AK"},
                                        {"K_X1", "ID_K_X1", "Name_K_X1"},    {"K_X1", "ID_K_X1", "Name_K_X1"}};

// The rows the list's print statement joins for the sorts by name.
const QString ListSource = QStringLiteral(
    "SELECT V.*, K_Jop.Name_K_Jop, AD_Mantaghe.Name_AM, AD_Koche.Name_AK FROM V_tmp_Velmar V "
    "LEFT JOIN K_Jop ON V.ID_K_Jop = K_Jop.ID_K_Jop LEFT JOIN AD_Koche ON V.ID_AKx = AD_Koche.ID_AKx "
    "LEFT JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM");

}  // namespace

frm_K_G_Velmar::frm_K_G_Velmar(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frm_K_G_Velmar"));
    setWindowTitle(Texts::Caption);
    createControls();
    layOut();
    setEnterSteps();
    Form_Load();
    loadDefaults();
}

void frm_K_G_Velmar::createControls()
{
    for (int check = 0; check < Texts::Rows.size(); ++check) {
        QCheckBox* tick = CheBox.create(this, check, Texts::Rows.at(check));
        connect(tick, &QCheckBox::toggled, this, [this, check] { MDL_Follow_Criterion(criterion(check)); });
    }
    for (int label = 0; label <= 7; ++label) {
        if (label != 6)
            SkinLabel1.create(this, label, Texts::From);
        if (label != 7)
            SkinLabel2.create(this, label, Texts::To);
    }
    for (int end = 0; end < 2; ++end) {
        Z_SH.create(this, end)->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("K_Velmar")},
                                                {QStringLiteral("z_ID_Name"), QStringLiteral("Code_K")},
                                                {QStringLiteral("z_Name_Name"), QStringLiteral("Name_K || ' ' || Fame_K")},
                                                {QStringLiteral("z_Caption"), QString()},
                                                {QStringLiteral("z_Noe"), BenefactorList}});
        Z_Groh.create(this, end)->setZ_Caption(QString());
        TxT.create(this, end);
    }
    for (int date = 0; date < 4; ++date)
        Z_Date.create(this, date);
    for (int select = 0; select < int(std::size(SelectTables)); ++select)
        MDL_Look_Up_In(Z_Select.create(this, select), SelectTables[select]);
    Z_Select[StreetSelect]->installEventFilter(this);
    Combox.create(this, ArchiveCombo)->addItems(Texts::Archive);
    Combox.create(this, GenderCombo)->addItems(Texts::Genders);
    Combox.create(this, SortCombo)->addItems(Texts::Sorts);
    Combox.create(this, LayoutCombo)->addItems(Texts::Layouts);
    for (const DetailReport& report : DetailReports) {
        QPushButton* button = cmdReport.create(this, report.index, QString::fromUtf8(report.caption));
        // A detail report that has not come to the program yet has its button off.
        button->setEnabled(MDL_Form_Registered(QLatin1String(report.key)));
    }
    cmdSelect = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSelect"), Texts::Select);
    cmdChart = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdChart"), Texts::Chart);
    cmdSMS = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSMS"), Texts::Sms);
    cmdSMS->setToolTip(Texts::SmsTip);
    cmdSMS->setEnabled(false);  // the bulk-SMS window is not part of the program yet
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), Texts::Exit);
}

CriterionRow frm_K_G_Velmar::criterion(int check) const
{
    switch (check) {
    case 0: return {CheBox[0], {Z_SH[0], Z_SH[1]}, SkinLabel1[0], SkinLabel2[0]};
    case 1: return {CheBox[1], {Z_Date[0], Z_Date[1]}, SkinLabel1[1], SkinLabel2[1]};
    case 2: return {CheBox[2], {Z_Date[2], Z_Date[3]}, SkinLabel1[2], SkinLabel2[2]};
    case 3: return {CheBox[3], {Z_Select[0], Z_Select[1]}, SkinLabel1[3], SkinLabel2[3]};
    case 4: return {CheBox[4], {Z_Select[RegionSelect]}};
    case 5: return {CheBox[5], {Z_Select[StreetSelect]}};
    case 6: return {CheBox[6], {TxT[0], TxT[1]}, SkinLabel1[4], SkinLabel2[4]};
    case 7: return {CheBox[7], {Z_Select[4], Z_Select[5]}, SkinLabel1[5], SkinLabel2[5]};
    case 8: return {CheBox[8], {Combox[ArchiveCombo]}};
    case 9: return {CheBox[9], {Combox[GenderCombo]}};
    default: return {CheBox[10], {Z_Groh[0], Z_Groh[1]}, SkinLabel1[7], SkinLabel2[6]};
    }
}

void frm_K_G_Velmar::layOut()
{
    auto* filters = new QGroupBox(Texts::Filters, this);
    auto* grid = new QGridLayout(filters);
    QList<CriterionRow> rows;
    for (const FilterRowDef& row : MDL_General_Hub_Rows())
        rows << criterion(row.check);
    MDL_Lay_Out_Criteria(grid, rows);

    auto* lists = new QHBoxLayout;
    lists->addWidget(new QLabel(Texts::SortCaption, this));
    lists->addWidget(Combox[SortCombo], 1);
    lists->addWidget(new QLabel(Texts::LayoutCaption, this));
    lists->addWidget(Combox[LayoutCombo], 1);

    auto* reports = new QHBoxLayout;
    for (const DetailReport& report : DetailReports)
        reports->addWidget(cmdReport[report.index]);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cmdSelect, cmdChart, cmdSMS, cmdExit})
        buttons->addWidget(button);

    auto* window = new QVBoxLayout(this);
    window->addWidget(filters);
    window->addLayout(lists);
    window->addLayout(reports);
    window->addLayout(buttons);
    resize(760, 600);
}

void frm_K_G_Velmar::loadDefaults()
{
    for (const int date : {0, 2})
        Z_Date[date]->setText(QStringLiteral("1370/01/01"));
    for (const int date : {1, 3})
        Z_Date[date]->setText(g_Today);
    CheBox[6]->setText(g_SXM1);
    CheBox[7]->setText(g_SX1);
    QComboBox* sorts = Combox[SortCombo];
    if (!g_SXM1.isEmpty())
        sorts->addItem(QString::number(sorts->count() + 1) + QStringLiteral(" - ") + g_SXM1);
    if (!g_SX1.isEmpty())
        sorts->addItem(QString::number(sorts->count() + 1) + QStringLiteral(" - ") + g_SX1);
    for (int combo = 0; combo < 4; ++combo)
        Combox[combo]->setCurrentIndex(0);
    for (const FilterRowDef& row : MDL_General_Hub_Rows()) {
        CheBox[row.check]->setChecked(false);
        MDL_Follow_Criterion(criterion(row.check));
    }
}

void frm_K_G_Velmar::setEnterSteps()
{
    const QList<FilterRowDef> order = MDL_General_Hub_Rows();
    QList<EnterStep> steps;
    for (int position = 0; position < order.size(); ++position) {
        const int check = order.at(position).check;
        QWidget* next = position + 1 < order.size() ? static_cast<QWidget*>(CheBox[order.at(position + 1).check])
                                                    : Combox[SortCombo];
        const QList<QWidget*> inputs = criterion(check).inputs;
        steps << EnterStep{CheBox[check], [this, check, inputs, next] {
                               return CheBox[check]->isChecked() ? inputs.first() : next;
                           }};
        if (inputs.size() == 2)
            steps << EnterStep{inputs.first(), [inputs] { return inputs.last(); }};
        steps << EnterStep{inputs.last(), [next] { return next; }};
    }
    steps << EnterStep{Combox[SortCombo], [this] { return Combox[LayoutCombo]; }};
    steps << EnterStep{Combox[LayoutCombo], [this] { return cmdSelect; }};
    m_enter.setSteps(steps);
}

bool frm_K_G_Velmar::Form_KeyDown(QKeyEvent* event)
{
    return m_enter.keyPressed(event) || Form::Form_KeyDown(event);
}

// The street box offers the streets of the chosen region only, and none before a region.
bool frm_K_G_Velmar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Z_Select[StreetSelect] && event->type() == QEvent::FocusIn) {
        const qint32 region = Z_Select[RegionSelect]->z_ID();
        if (region == 0) {
            Z_Select[RegionSelect]->setFocus();
            return true;
        }
        Z_Select[StreetSelect]->setZ_SQL_Plus(QStringLiteral(" And ID_AM = ") + QString::number(region));
    }
    return Form::eventFilter(watched, event);
}

FilterConditions frm_K_G_Velmar::conditions() const
{
    QList<FilterRowInput> inputs;
    for (const FilterRowDef& row : MDL_General_Hub_Rows()) {
        const bool on = CheBox[row.check]->isChecked();
        switch (row.check) {
        case 0: inputs << FilterRowInput{on, qint64(Z_SH[0]->z_ID()), qint64(Z_SH[1]->z_ID())}; break;
        case 1:
        case 2: {
            const int first = (row.check - 1) * 2;
            inputs << FilterRowInput{on, Z_Date[first]->Text(), Z_Date[first + 1]->Text()};
            break;
        }
        case 3: inputs << FilterRowInput{on, Z_Select[0]->z_ID(), Z_Select[1]->z_ID()}; break;
        case 4: inputs << FilterRowInput{on, Z_Select[RegionSelect]->z_ID(), {}}; break;
        case 5: inputs << FilterRowInput{on, Z_Select[StreetSelect]->z_ID(), {}}; break;
        case 6: inputs << FilterRowInput{on, TxT[0]->text(), TxT[1]->text()}; break;
        case 7: inputs << FilterRowInput{on, Z_Select[4]->z_ID(), Z_Select[5]->z_ID()}; break;
        case 8: inputs << FilterRowInput{on, Combox[ArchiveCombo]->currentIndex(), {}}; break;
        case 9: inputs << FilterRowInput{on, Combox[GenderCombo]->currentIndex(), {}}; break;
        default: inputs << FilterRowInput{on, Z_Groh[0]->z_Code_GC(), Z_Groh[1]->z_Code_GC()}; break;
        }
    }
    return MDL_Filter_Conditions(MDL_General_Hub_Rows(), inputs);
}

QStringList frm_K_G_Velmar::sortColumns() const
{
    switch (Combox[SortCombo]->currentIndex()) {
    case 1: return {QStringLiteral("Fame_K")};
    case 2: return {QStringLiteral("Date_S")};
    case 3: return {QStringLiteral("Name_K_Jop")};
    case 4: return {QStringLiteral("Tel")};
    case 5: return {QStringLiteral("Name_AM"), QStringLiteral("Name_AK"), QStringLiteral("P_ADD")};
    case 6: return {g_SXM1.isEmpty() ? QStringLiteral("ID_K_X1") : QStringLiteral("K_SM1")};
    case 7: return {QStringLiteral("ID_K_X1")};
    default: return {QStringLiteral("Code_K")};
    }
}

bool frm_K_G_Velmar::S_Data(int mode)
{
    const FilterConditions filter = conditions();
    if (mode == -1) {
        // The chart groups the benefactor table itself under the same conditions.
        MDL_Open_Chart(this, ChartKind, filter.where);
        return true;
    }
    if (mode < -2 || mode > 5)
        return true;
    if (!MDL_Make_Velmar_View(filter.where))
        return false;
    if (mode == -2)
        return true;  // the audience and its window come with the bulk-SMS window

    if (mode == 0) {
        g_Where_Report = filter.where;
        return true;
    }
    if (mode == CardMode) {
        if (!MDL_Write_Cards(g_ID_Sys))
            return false;
        MDL_Print_Report(cardRequest());
        return true;
    }
    printList(QLatin1String(LayoutNames[mode - 1]));
    return true;
}

void frm_K_G_Velmar::printList(const QString& layout)
{
    ReportRequest request;
    request.owner = this;
    request.title = windowTitle();
    request.name = layout;
    request.data.source = ListSource;
    request.data.where = {{QStringLiteral("Code_K"), ReportOperator::Greater, {0}}};
    request.data.sort = sortColumns();
    MDL_Print_Report(request);
}

ReportRequest frm_K_G_Velmar::cardRequest()
{
    ReportRequest request;
    request.owner = this;
    request.title = Texts::CardTitle;
    request.name = QStringLiteral("K_Cart");
    // Only this workstation's cards, whatever other workstations printed meanwhile; a pair to a line.
    request.data.source = MDL_Card_Pairs_Select();
    request.data.params = {g_ID_Sys};
    request.data.sort = {QStringLiteral("Radif")};
    return request;
}

void frm_K_G_Velmar::cmdSelect_Click()
{
    S_Data(Combox[LayoutCombo]->currentIndex() + 1);
}

void frm_K_G_Velmar::cmdChart_Click()
{
    S_Data(-1);
}

void frm_K_G_Velmar::cmdSMS_Click()
{
    S_Data(-2);
}

void frm_K_G_Velmar::cmdExit_Click()
{
    MDL_Form_Close(this);
}

void frm_K_G_Velmar::cmdReport_Click(int Index)
{
    const DetailReport* chosen = nullptr;
    for (const DetailReport& report : DetailReports) {
        if (report.index == Index)
            chosen = &report;
    }
    if (!chosen || !S_Data(0))
        return;
    QWidget* detail = MDL_Build_Form(QLatin1String(chosen->key), this);
    if (!detail)
        return;
    detail->setAttribute(Qt::WA_DeleteOnClose);
    g_Noe_Velmar = 1;
    MDL_Show_Child(detail);
    g_Noe_Velmar = 0;
}
