/*
 * Lets the user narrow the operation log by user code, record code, date, hour and kind, and
 * prints what is left as a report. Each of the five filters is a check box whose state enables its
 * inputs and decides whether it adds a condition. On the select button the path runs from S_Data
 * to reportRequest, which joins the query of reportSource with the ticked conditions and the
 * chosen sort column, and hands it to the report printing. Controls are addressed by index, so the
 * numbering must agree throughout.
 */
#include "shell/user_activity_report.h"

#include "controls/z_date.h"
#include "core/connection.h"
#include "core/globals.h"
#include "db/dialect.h"
#include "forms_common/form_keys.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {
namespace UserActivityReportTexts {
const QString Caption = QStringLiteral("گزارش كاربران");
const QString UserCode = QStringLiteral("كد كاربر:");
const QString RecordCode = QStringLiteral("كد حذفي:");
const QString Date = QStringLiteral("تاريخ");
const QString Hour = QStringLiteral("ساعت:");
const QString Kind = QStringLiteral("نوع عمليات");
const QString From = QStringLiteral("از");
const QString To = QStringLiteral("تا");
const QString ReportKind = QStringLiteral("نوع گزارش");
const QString SimpleReport = QStringLiteral("گزارش ساده");
const QString Order = QStringLiteral(":به ترتيب");
const QString Select = QStringLiteral("تائيد");
const QString Exit = QStringLiteral("خروج");
}

constexpr const char* ActivityLayoutName = "User_Op";
const QString FirstDate = QStringLiteral("1387/01/01");
// A whole number of fifteen digits is still exact in a double, the type boxNumber clamps in.
constexpr int DigitsOfCodes = 15;

// The kinds of operation the list offers, in its order, with the kind each selects.
struct OperationName {
    const char* name;
    int kind;
};
// The number travels with the name as item data, so entries can change places without changing
// what they select.
constexpr OperationName Kinds[] = {
    {"ورود كاربر", 0}, {"خروج كاربر", 1}, {"گزارشگيري", 2}, {"حذف اطلاعات", 3}, {"ذخيره اطلاعات", 4},
};

// The order list: caption and the report's column it sorts by.
struct OrderField {
    const char* caption;
    const char* column;
};
// The column names must be among the output names of reportSource, since the chosen one becomes
// the sort of the report.
constexpr OrderField Orders[] = {
    {"كد كاربر", "Code_U"}, {"كد حذفي", "Code_SU"}, {"تاريخ", "DTF"},
    {"ساعت", "Time_SU"},    {"نوع", "Noe_SU"},      {"نام كامپيوتر", "Name_Com"},
};

// The log rows with their users, the hour and time of day of each entry and the kind's name.
QString reportSource(QVariantList& params)
{
    const Dialect& dialect = Con.dialect();
    const QString timeOfDay = dialect.timeOfDay(QStringLiteral("O.Time_SU"));
    QString kindName = QStringLiteral("CASE O.Noe_SU");
    // Each name is bound, not written into the SQL. The parameters are appended in the order of
    // their placeholders, so text and list have to grow together.
    for (const OperationName& kind : Kinds) {
        kindName += QStringLiteral(" WHEN ") + QString::number(kind.kind) + QStringLiteral(" THEN ?");
        params << QString::fromUtf8(kind.name);
    }
    // A kind outside the list appears as its number, for instance 5.
    kindName += QStringLiteral(" ELSE CAST(O.Noe_SU AS VARCHAR(3)) END");
    // Hour_SU is the first two characters of the time text as a number: a time beginning with 14
    // gives 14. The inner join leaves out log rows whose user has no row in PUser.
    return QStringLiteral("SELECT O.ID_SU, O.ID_U, P.Code_U, P.Name_U, O.DTF, O.Time_SU, ") + timeOfDay
           + QStringLiteral(" AS Time_Text, CAST(substr(") + timeOfDay + QStringLiteral(", 1, 2) AS INTEGER) AS Hour_SU, ")
           + QStringLiteral("O.Name_Com, O.Noe_SU, ") + kindName
           + QStringLiteral(" AS Name_Noe, O.Code_SU, O.Matn_SU FROM User_Opr O INNER JOIN PUser P ON O.ID_U = P.ID_U");
}

// A box's number as the filters read it: an empty box is 0. The boxes take fifteen digits, the
// columns they are compared with hold 32-bit numbers: a larger number stands for the largest.
qint32 boxNumber(const QLineEdit* box)
{
    // Clamped before the cast, because converting a double outside the range of the integer type
    // is undefined: 999999999999999 becomes 2147483647.
    return qint32(std::clamp<double>(MDL_Val(box->text()), std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

// A record code as the filter compares it: the box's number written as plain digits.
QString boxCode(const QLineEdit* box)
{
    // Not clamped, since the code is compared as text; qint64 holds all fifteen digits.
    return QString::number(qint64(MDL_Val(box->text())));
}

}

frm_Z_GUsers::frm_Z_GUsers(QWidget* parent)
    : ExitForm(parent, QStringLiteral("frm_Z_GUsers"), UserActivityReportTexts::Caption)
{
    // The controls must exist before layOut places them and before the start values below are set.
    createControls();
    layOut();
    Z_Date[0]->setText(FirstDate);
    Z_Date[1]->setText(g_Today);
    // Each list starts on a real entry, so currentData() has a value when the request is built.
    for (QComboBox* list : Combox.elements())
        list->setCurrentIndex(0);
    // No box has been clicked yet, so the handler is called once for each to bring the inputs in
    // line with the boxes.
    for (int filter = 0; filter < 5; ++filter)
        CheBox_Click(filter);
    Form_Load();
    for (QLineEdit* box : TxT.elements())
        MDL_Track_Focus_Look(box, true);
}

void frm_Z_GUsers::createControls()
{
    const QString captions[] = {UserActivityReportTexts::UserCode, UserActivityReportTexts::RecordCode, UserActivityReportTexts::Date, UserActivityReportTexts::Hour, UserActivityReportTexts::Kind};
    for (int i = 0; i < 5; ++i)
        CheBox.create(this, i, captions[i]);
    // Three from-to pairs: 0 and 1 for user codes, 2 and 3 for record codes, 4 and 5 for hours.
    for (int i = 0; i < 6; ++i) {
        QLineEdit* box = TxT.create(this, i);
        box->setMaxLength(DigitsOfCodes);
        MDL_Digits_Only(box);
    }
    for (int i = 0; i < 2; ++i)
        Z_Date.create(this, i);
    for (int i = 0; i < 3; ++i)
        Combox.create(this, i);
    for (const OperationName& kind : Kinds)
        Combox[0]->addItem(QString::fromUtf8(kind.name), kind.kind);
    Combox[1]->addItem(UserActivityReportTexts::SimpleReport);
    for (const OrderField& order : Orders)
        Combox[2]->addItem(QString::fromUtf8(order.caption), QString::fromUtf8(order.column));
    // Only filters 0 to 3 are ranges with From and To labels; the kind filter is a single list.
    for (int i = 0; i < 4; ++i) {
        m_fromLabels << new QLabel(UserActivityReportTexts::From, this);
        m_toLabels << new QLabel(UserActivityReportTexts::To, this);
    }
    cmdSelect = MDL_New_Control<QPushButton>(this, "cmdSelect", UserActivityReportTexts::Select);
    cmdExit = MDL_New_Control<QPushButton>(this, "cmdExit", UserActivityReportTexts::Exit);
}

void frm_Z_GUsers::layOut()
{
    auto* filters = new QGridLayout;
    // The filter number serves as check box index, label index and grid row at once.
    const auto row = [&](int filter, QWidget* from, QWidget* to) {
        filters->addWidget(CheBox[filter], filter, 0);
        filters->addWidget(m_fromLabels[filter], filter, 1);
        filters->addWidget(from, filter, 2);
        filters->addWidget(m_toLabels[filter], filter, 3);
        filters->addWidget(to, filter, 4);
    };
    row(0, TxT[0], TxT[1]);
    row(1, TxT[2], TxT[3]);
    row(2, Z_Date[0], Z_Date[1]);
    row(3, TxT[4], TxT[5]);
    filters->addWidget(CheBox[4], 4, 0);
    // Spans columns 2 to 4, the width of a whole from-to pair.
    filters->addWidget(Combox[0], 4, 2, 1, 3);
    filters->addWidget(new QLabel(UserActivityReportTexts::ReportKind, this), 5, 0);
    filters->addWidget(Combox[1], 5, 2, 1, 3);
    filters->addWidget(new QLabel(UserActivityReportTexts::Order, this), 6, 0);
    filters->addWidget(Combox[2], 6, 2, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addLayout(filters);
    page->addLayout(buttons);

    // Enter goes down the filters: a ticked filter's inputs, else the next filter; the disabled
    // inputs of a clear box are passed over.
    const QList<QWidget*> order{CheBox[0], TxT[0],    TxT[1],    CheBox[1], TxT[2],    TxT[3],
                                CheBox[2], Z_Date[0], Z_Date[1], CheBox[3], TxT[4],    TxT[5],
                                CheBox[4], Combox[0], Combox[1], Combox[2], cmdSelect, cmdExit};
    MDL_Tab_Order(order);
}

// The one place that ties a filter number to its inputs. It must match the rows of layOut and the
// conditions of reportRequest; an unknown number gives an empty list.
QList<QWidget*> frm_Z_GUsers::filterInputs(int filter) const
{
    switch (filter) {
    case 0: return {TxT[0], TxT[1]};
    case 1: return {TxT[2], TxT[3]};
    case 2: return {Z_Date[0], Z_Date[1]};
    case 3: return {TxT[4], TxT[5]};
    case 4: return {Combox[0]};
    default: return {};
    }
}

void frm_Z_GUsers::CheBox_Click(int Index)
{
    const bool on = CheBox[Index] && CheBox[Index]->isChecked();
    for (QWidget* input : filterInputs(Index))
        input->setEnabled(on);
    // Filter 4 has no labels: with four pairs, 4 < 4 is false and the label lists are not touched.
    if (Index < m_fromLabels.size()) {
        m_fromLabels[Index]->setEnabled(on);
        m_toLabels[Index]->setEnabled(on);
    }
}

// Leaving the first date leads to the second, and leaving the second to the hour filter's box, the
// same way as the tab order. The cast gives both branches of the choice one pointer type.
void frm_Z_GUsers::Z_Date_KeyLost(int Index)
{
    (Index == 0 ? static_cast<QWidget*>(Z_Date[1]) : CheBox[3])->setFocus(Qt::TabFocusReason);
}

QString frm_Z_GUsers::layoutName()
{
    return QLatin1String(ActivityLayoutName);
}

ReportRequest frm_Z_GUsers::reportRequest()
{
    ReportRequest request;
    request.owner = this;
    request.title = windowTitle();
    request.name = layoutName();
    // Con is program-wide, so the pointer stays good after this function has returned.
    request.data.connection = &Con;
    // The call fills the request's parameters while it builds the text, so the two always belong
    // together.
    request.data.source = reportSource(request.data.params);
    // With no box ticked the ID_SU condition below is the only one; each ticked box appends one
    // more.
    QList<ReportTerm>& where = request.data.where;
    where.append({QStringLiteral("ID_SU"), ReportOperator::Greater, {0}});
    // An empty To box is the number 0 and not an open end, so both boxes of a ticked range need a
    // value.
    if (CheBox[0]->isChecked())
        where.append({QStringLiteral("Code_U"), ReportOperator::Between, {boxNumber(TxT[0]), boxNumber(TxT[1])}});
    // Record codes are text and compare as text: 100 comes before 5.
    if (CheBox[1]->isChecked())
        where.append({QStringLiteral("Code_SU"), ReportOperator::Between,
                      {boxCode(TxT[2]), boxCode(TxT[3])}});
    // Year first and zero-padded, as in 1387/01/01, such dates sort as text in the order of the
    // calendar.
    if (CheBox[2]->isChecked())
        where.append({QStringLiteral("DTF"), ReportOperator::Between, {Z_Date[0]->Text(), Z_Date[1]->Text()}});
    // Whole hours are compared, so 8 to 9 takes in entries from 8:00 up to the end of 9:59.
    if (CheBox[3]->isChecked())
        where.append({QStringLiteral("Hour_SU"), ReportOperator::Between, {boxNumber(TxT[4]), boxNumber(TxT[5])}});
    // Compares the number stored with the entry, not its position in the list.
    if (CheBox[4]->isChecked())
        where.append({QStringLiteral("Noe_SU"), ReportOperator::Equal, {Combox[0]->currentData()}});
    request.data.sort = {Combox[2]->currentData().toString()};
    return request;
}

bool frm_Z_GUsers::S_Data()
{
    // The report-kind list has one entry, index 0. True is returned in either case, so the result
    // does not tell whether anything was printed.
    if (Combox[1]->currentIndex() == 0)
        MDL_Print_Report(reportRequest());
    return true;
}

void frm_Z_GUsers::cmdSelect_Click()
{
    S_Data();
}

