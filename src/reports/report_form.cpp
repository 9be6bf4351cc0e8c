/*
 * Turns a list of filter rows into a working report window: it creates the controls each row
 * names, reads them back as conditions, lays them out and sets the path Enter takes through them.
 * The rows refer to controls by number, so createRows() has to run before anything that looks a
 * control up. The buttons all end in S_Data() with a code for what is wanted. The hub classes add
 * sort and layout lists, a button for each detail report and a chart button, and hand the
 * population to a detail report through the global g_Noe_Velmar.
 */
#include "reports/report_form.h"

#include "benefactors/benefactor_editor.h"
#include "controls/z_date.h"
#include "controls/z_groh.h"
#include "controls/z_kala.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/scrolled_rows.h"
#include "shell/window_table.h"
#include "sms/frm_sms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

namespace ReportFormTexts {
const QString From = QStringLiteral("از");
const QString To = QStringLiteral("تا");
const QString Select = QStringLiteral("تائيد");
const QString Sms = QStringLiteral("SMS");
const QString SmsTip = QStringLiteral("ارسال پبام كوتاه به مشتركين");
const QString Exit = QStringLiteral("خروج");
const QString Filters = QStringLiteral("محدوده ها");
const QString Chart = QStringLiteral("آمار");
}

// The height the rows keep in view however small the window is made: room is left for the lists
// and buttons under them on a 768-line screen.
constexpr int LeastRowsHeight = 480;

}  // namespace

// Only stores the rows; no row control exists until createRows() is called.
ReportForm::ReportForm(QWidget* parent, const QString& name, const QString& caption, QList<ReportRow> rows)
    : DialogForm(parent, name, caption)
    , m_rows(std::move(rows))
{
    setBoldFocusLook(true);
}

// Builds the controls from m_rows, using the numbers in each row as indexes into the control
// arrays. A negative label or input number means the row has none.
void ReportForm::createRows()
{
    for (const ReportRow& row : m_rows) {
        QCheckBox* tick = CheBox.create(this, row.filter.check, QString::fromUtf8(row.caption));
        if (row.fromLabel >= 0)
            fromLabels().create(this, row.fromLabel, ReportFormTexts::From);
        if (row.toLabel >= 0)
            toLabels().create(this, row.toLabel, ReportFormTexts::To);
        for (const int index : {row.first, row.second}) {
            if (index < 0)
                continue;
            switch (row.control) {
            case RowControl::Code: Z_SH.create(this, index); break;
            case RowControl::Date: Z_Date.create(this, index); break;
            case RowControl::Select: Z_Select.create(this, index); break;
            case RowControl::Group: Z_Groh.create(this, index)->setZ_Caption(QString()); break;
            case RowControl::Text: TxT.create(this, index); break;
            case RowControl::Choice: Combox.create(this, index); break;
            case RowControl::Goods: Z_Kala.create(this, index); break;
            case RowControl::Price: Z_Price.create(this, index); break;
            case RowControl::None: break;
            }
        }
        // The row is captured by value, and its criterion is put together anew at each toggle, so
        // the inputs and labels are looked up at that moment.
        connect(tick, &QCheckBox::toggled, this, [this, row] { MDL_Follow_Criterion(criterion(row)); });
    }
    cmdSelect = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSelect"), ReportFormTexts::Select);
    cmdSMS = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSMS"), ReportFormTexts::Sms);
    cmdSMS->setToolTip(ReportFormTexts::SmsTip);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), ReportFormTexts::Exit);
}

// Gives both ends of every Code row the same lookup table, key and name expression. Rows with
// other controls are passed over, and the boxes must already have been created.
void ReportForm::lookUpCodes(const char* table, const char* key, const QString& name, int listKind)
{
    for (const ReportRow& row : m_rows) {
        if (row.control != RowControl::Code)
            continue;
        for (const int index : {row.first, row.second}) {
            if (index >= 0)
                Z_SH[index]->ReadProperties({{QStringLiteral("z_Filde_Name"), QLatin1String(table)},
                                             {QStringLiteral("z_ID_Name"), QLatin1String(key)},
                                             {QStringLiteral("z_Name_Name"), name},
                                             {QStringLiteral("z_Caption"), QString()},
                                             {QStringLiteral("z_Noe"), listKind}});
        }
    }
}

// The length limit and the digit rule are set together, for Text boxes that createRows() has
// already made.
void ReportForm::digitBoxes(std::initializer_list<int> boxes, int length)
{
    for (const int box : boxes) {
        TxT[box]->setMaxLength(length);
        MDL_Digits_Only(TxT[box]);
    }
}

// Ties the street box to the region box. Storing the street number is also what switches on the
// check in eventFilter(), which does nothing while m_streetSelect is negative.
void ReportForm::streetsOfRegion(int regionSelect, int streetSelect, int regionCheck)
{
    m_regionSelect = regionSelect;
    m_streetSelect = streetSelect;
    m_regionCheck = regionCheck;
    // The box hands its focus to its code box, so the focus arrives there, never at the box; its
    // finder button opens the finder without taking the focus.
    Z_Select[streetSelect]->TxT->installEventFilter(this);
    Z_Select[streetSelect]->CmdFindB->installEventFilter(this);
}

// Answers true when no region is chosen, after moving the focus to where one can be. Otherwise it
// has a needed side effect: it narrows the street lookup to the current region, with the region's
// number bound as a value, so each permitted entry picks up a region changed since the last one.
bool ReportForm::streetRefused()
{
    const qint32 region = Z_Select[m_regionSelect]->z_ID();
    if (region != 0) {
        Z_Select[m_streetSelect]->setZ_SQL_Plus(QStringLiteral(" And ID_AM = ?"), {region});
        return false;
    }
    // A disabled box cannot take the focus, so while the region row is off the focus goes to its
    // check box instead, where the user can switch the row on.
    if (Z_Select[m_regionSelect]->isEnabled())
        Z_Select[m_regionSelect]->setFocus(Qt::OtherFocusReason);
    else
        CheBox[m_regionCheck]->setFocus(Qt::OtherFocusReason);
    return true;
}

// Expects a number of 0 or more for a control that exists; criterion() tests for negative numbers
// before calling. RowControl::None gives null.
QWidget* ReportForm::input(RowControl control, int index) const
{
    switch (control) {
    case RowControl::Code: return Z_SH[index];
    case RowControl::Date: return Z_Date[index];
    case RowControl::Select: return Z_Select[index];
    case RowControl::Group: return Z_Groh[index];
    case RowControl::Text: return TxT[index];
    case RowControl::Choice: return Combox[index];
    case RowControl::Goods: return Z_Kala[index];
    case RowControl::Price: return Z_Price[index];
    case RowControl::None: return nullptr;
    }
    return nullptr;
}

// A negative number gives an invalid QVariant, which is how a row with one input reports its
// missing second value. A Choice row gives the position of the item and not its text, so the
// seventh item comes back as 6.
QVariant ReportForm::valueOf(RowControl control, int index) const
{
    if (index < 0)
        return {};
    switch (control) {
    case RowControl::Code: return qint64(Z_SH[index]->z_ID());
    case RowControl::Date: return Z_Date[index]->Text();
    case RowControl::Select: return Z_Select[index]->z_ID();
    case RowControl::Group: return Z_Groh[index]->z_Code_GC();
    case RowControl::Text: return TxT[index]->text();
    case RowControl::Choice: return Combox[index]->currentIndex();
    case RowControl::Goods: return Z_Kala[index]->Code_K().toString();
    case RowControl::Price: return Z_Price[index]->Price();
    case RowControl::None: return {};
    }
    return {};
}

// The label arrays depend on whether the form has frames, and this is decided at every call.
// m_frames must therefore not change between empty and filled once the labels exist, or the lookup
// would go to the other pair of arrays.
CriterionRow ReportForm::criterion(const ReportRow& row) const
{
    CriterionRow shown{CheBox[row.filter.check], {}};
    if (row.first >= 0)
        shown.inputs << input(row.control, row.first);
    if (row.second >= 0)
        shown.inputs << input(row.control, row.second);
    if (row.fromLabel >= 0)
        shown.from = (m_frames.isEmpty() ? SkinLabel1 : lbl_AZ)[row.fromLabel];
    if (row.toLabel >= 0)
        shown.to = (m_frames.isEmpty() ? SkinLabel2 : lbl_TA)[row.toLabel];
    return shown;
}

// The definitions and the inputs both come from m_rows in the same order and are matched that way.
// Unticked rows are included with their tick state for this reason: leaving one out would shift
// the values of all the rows after it.
FilterConditions ReportForm::conditions() const
{
    QList<FilterRowInput> inputs;
    for (const ReportRow& row : m_rows)
        inputs << FilterRowInput{CheBox[row.filter.check]->isChecked(), valueOf(row.control, row.first),
                                 valueOf(row.control, row.second)};
    return MDL_Filter_Conditions(MDL_Filter_Defs(m_rows), inputs);
}

// Takes Z_Date numbers, not row numbers: the first list gets the given date and the second gets
// today's.
void ReportForm::startDates(std::initializer_list<int> from, const QString& first, std::initializer_list<int> to)
{
    for (const int date : from)
        Z_Date[date]->setText(first);
    for (const int date : to)
        Z_Date[date]->setText(g_Today);
}

// Captions the two extra check boxes and adds their sort items after those already in the list, so
// the fixed items must be there first. With five items present the new ones are numbered 6 and 7;
// an empty caption adds no item, and the next one takes its number.
void ReportForm::extraFields(int textCheck, const QString& textCaption, int codeCheck, const QString& codeCaption,
                             QComboBox* sorts)
{
    CheBox[textCheck]->setText(textCaption);
    CheBox[codeCheck]->setText(codeCaption);
    for (const QString& caption : {textCaption, codeCaption}) {
        if (!caption.isEmpty())
            sorts->addItem(QString::number(sorts->count() + 1) + QStringLiteral(" - ") + caption);
    }
}

// setChecked(false) emits toggled only when the tick changes, so a row that was already off would
// not have its inputs brought into line. The direct call covers that case.
void ReportForm::switchRowsOff()
{
    for (const ReportRow& row : m_rows) {
        CheBox[row.filter.check]->setChecked(false);
        MDL_Follow_Criterion(criterion(row));
    }
}

// Builds the Enter walk: from a tick to its inputs, then to the next row's tick, and after the
// last row through the controls in `after`. It needs the controls to exist, and replaces the steps
// set before.
void ReportForm::setEnterSteps(const QList<QWidget*>& after)
{
    QList<EnterStep> steps;
    for (qsizetype position = 0; position < m_rows.size(); ++position) {
        QCheckBox* tick = CheBox[m_rows.at(position).filter.check];
        // The last row leads to the first control of `after`; value(0) gives null instead of
        // failing when that list is empty.
        QWidget* next = position + 1 < m_rows.size() ? static_cast<QWidget*>(CheBox[m_rows.at(position + 1).filter.check])
                                                     : after.value(0);
        const QList<QWidget*> inputs = criterion(m_rows.at(position)).inputs;
        if (inputs.isEmpty()) {
            steps << EnterStep{tick, [next] { return next; }};
            continue;
        }
        // The input decides, not the tick: a few rows keep their inputs open while unticked.
        steps << EnterStep{tick, [inputs, next] { return inputs.first()->isEnabled() ? inputs.first() : next; }};
        if (inputs.size() == 2)
            steps << EnterStep{inputs.first(), [inputs] { return inputs.last(); }};
        // With a single input, first and last are the same control, so this is its only step. With
        // two, the first already leads to the second and only the second leaves the row.
        steps << EnterStep{inputs.last(), [next] { return next; }};
    }
    // Links each control to the one after it. The last gets no step here, so with sort list,
    // layout list and cmdSelect there are two steps, ending at cmdSelect.
    for (qsizetype position = 0; position + 1 < after.size(); ++position) {
        QWidget* next = after.at(position + 1);
        steps << EnterStep{after.at(position), [next] { return next; }};
    }
    // A control Enter keeps the focus in takes the step that says so, where the walk gives it none.
    for (const QWidget* stay : std::as_const(*m_stays)) {
        const bool walked = std::any_of(steps.cbegin(), steps.cend(), [stay](const EnterStep& step) { return step.from == stay; });
        if (!walked)
            steps << EnterStep{const_cast<QWidget*>(stay), [] { return nullptr; }};
    }
    // Wraps every step so that a stay wins over a jump, and a jump over the ordinary walk. The
    // stays and jumps are looked up when Enter is pressed, so entries changed later take effect
    // without rebuilding the steps. The old target is copied into the new function before it is
    // replaced.
    for (EnterStep& step : steps) {
        step.to = [jumps = m_jumps, stays = m_stays, from = step.from, to = step.to]() -> QWidget* {
            if (stays->contains(from))
                return nullptr;
            QWidget* jump = jumps->value(from);
            return jump ? jump : to();
        };
    }
    m_enter.setSteps(steps);
}

// Puts the framed rows first, then the remaining rows in a plain grid, then the lists, the button
// rows and the foot. Frames name rows by position in m_rows, both ends included.
QVBoxLayout* ReportForm::layOut(const QList<QPair<QString, QComboBox*>>& lists,
                                const QList<QList<QPushButton*>>& buttonRows, const QList<QPushButton*>& foot)
{
    auto* filters = new QGroupBox(ReportFormTexts::Filters, this);
    auto* framed = new QVBoxLayout(filters);
    qsizetype next = 0;
    for (const RowFrame& frame : m_frames) {
        auto* box = new QGroupBox(QString::fromUtf8(frame.caption), filters);
        QList<CriterionRow> shown;
        for (qsizetype position = frame.first; position <= frame.last && position < m_rows.size(); ++position)
            shown << criterion(m_rows.at(position));
        MDL_Lay_Out_Criteria(new QGridLayout(box), shown);
        framed->addWidget(box);
        // The plain grid starts after the last frame handled: frames over rows 0 to 3 and 4 to 6
        // leave it to begin at 7. Frames must therefore be in ascending order without gaps, since
        // a row between two frames would be laid out nowhere.
        next = frame.last + 1;
    }
    QList<CriterionRow> shown;
    for (qsizetype position = next; position < m_rows.size(); ++position)
        shown << criterion(m_rows.at(position));
    auto* grid = new QGridLayout;
    MDL_Lay_Out_Criteria(grid, shown);
    framed->addLayout(grid);
    // Room the rows do not need stays below them, so that the first row stands under the caption.
    framed->addStretch(1);

    auto* listRow = new QHBoxLayout;
    for (const auto& [caption, list] : lists) {
        listRow->addWidget(new QLabel(caption, this));
        listRow->addWidget(list, 1);
    }
    // The rows scroll when there are more of them than a 768-line screen holds; fewer show whole.
    auto* window = new QVBoxLayout(this);
    window->addWidget(MDL_Scrolled_Rows(this, filters, LeastRowsHeight), 1);
    window->addLayout(listRow);
    for (const QList<QPushButton*>& buttons : buttonRows) {
        auto* line = new QHBoxLayout;
        for (QPushButton* button : buttons)
            line->addWidget(button);
        window->addLayout(line);
    }
    auto* footRow = new QHBoxLayout;
    footRow->addStretch(1);
    for (QPushButton* button : foot)
        footRow->addWidget(button);
    window->addLayout(footRow);
    return window;
}

// Returning true keeps the event from the street control when no region is chosen. When one is,
// the event goes on as usual, with the street lookup already narrowed by streetRefused().
bool ReportForm::eventFilter(QObject* watched, QEvent* event)
{
    if (m_streetSelect >= 0) {
        const ::Z_Select* street = Z_Select[m_streetSelect];
        const bool entered = (watched == street->TxT || watched == street->CmdFindB) && event->type() == QEvent::FocusIn;
        const bool finder = watched == street->CmdFindB && event->type() == QEvent::MouseButtonPress;
        if ((entered || finder) && streetRefused())
            return true;
    }
    return DialogForm::eventFilter(watched, event);
}

// The form is built before opened() runs, so anything opened() sets is not yet there for the
// form's constructor, only for what follows. closed() runs once MDL_Show_Child() returns. Neither
// is called when the form cannot be built.
bool ReportForm::showReport(const QString& key, const std::function<void()>& opened, const std::function<void()>& closed)
{
    QWidget* report = MDL_Build_Form(key, this);
    if (!report)
        return false;
    // Qt deletes the window when it closes, so the pointer must not be used after it has been
    // shown.
    report->setAttribute(Qt::WA_DeleteOnClose);
    if (opened)
        opened();
    MDL_Show_Child(report);
    if (closed)
        closed();
    return true;
}

// Prints the source's rows whose key is above 0, under this window's title and in the given sort
// order. It adds no filter conditions of its own, so the source must already hold the chosen rows.
void ReportForm::printRows(const QString& layout, const QString& source, const QString& keyColumn, const QStringList& sort,
                           bool keepWindow)
{
    ReportRequest request;
    request.owner = this;
    request.keepWindow = keepWindow;
    request.title = windowTitle();
    request.name = layout;
    request.data.source = source;
    request.data.where = {{keyColumn, ReportOperator::Greater, {0}}};
    request.data.sort = sort;
    MDL_Print_Report(request);
}

// The codes passed to S_Data() share one number line: -2 for messages, -1 for the chart, 0 to
// prepare for a detail report, and 1 upwards for the chosen layout.
void ReportForm::cmdSMS_Click()
{
    S_Data(-2);
}

// m_details is a span and owns nothing, so the array passed in must outlive the hub; the button
// handlers still read it long after construction.
ReportHub::ReportHub(QWidget* parent, const QString& name, const QString& caption, QList<ReportRow> rows,
                     std::span<const DetailReport> details, qint16 population)
    : ReportForm(parent, name, caption, std::move(rows))
    , m_details(details)
    , m_population(population)
{
    for (const DetailReport& report : m_details) {
        QPushButton* button = cmdReport.create(this, report.index, QString::fromUtf8(report.caption));
        // A detail report that has not come to the program yet has its button off.
        button->setEnabled(MDL_Form_Registered(QLatin1String(report.key)));
    }
}

// createRows() must come first, because the lookups and the archive and gender lists use controls
// it makes. The sort and layout lists belong to no row and are created here, so their numbers must
// differ from those of the Choice rows. Entry n of controls.selects serves Z_Select[n].
void ReportHub::setUpHub(const HubControls& controls, const QStringList& archive, const QStringList& sorts,
                         const QStringList& layouts)
{
    createRows();
    for (int select = 0; select < int(controls.selects.size()); ++select)
        MDL_Look_Up_In(Z_Select[select], controls.selects[select]);
    streetsOfRegion(controls.regionSelect, controls.streetSelect, controls.regionCheck);
    Combox[controls.archiveCombo]->addItems(archive);
    Combox[controls.genderCombo]->addItems(MDL_Gender_Items());
    Combox.create(this, controls.sortCombo)->addItems(sorts);
    Combox.create(this, controls.layoutCombo)->addItems(layouts);
    m_sortCombo = controls.sortCombo;
    m_layoutCombo = controls.layoutCombo;
}

// Call after setUpHub(), which sets the two list numbers used here and creates the rows.
void ReportHub::layOutHub(const QString& sortCaption, const QString& layoutCaption, const QList<QPushButton*>& foot,
                          QSize size)
{
    layOut({{sortCaption, Combox[m_sortCombo]}, {layoutCaption, Combox[m_layoutCombo]}}, {detailButtons()}, foot);
    resize(size);
    setEnterSteps({Combox[m_sortCombo], Combox[m_layoutCombo], cmdSelect});
}

// List positions start at 0 and layouts at 1, so the first item calls S_Data(1) and 0 stays free
// for the detail reports.
void ReportHub::cmdSelect_Click()
{
    S_Data(Combox[m_layoutCombo]->currentIndex() + 1);
}

QList<QPushButton*> ReportHub::detailButtons() const
{
    QList<QPushButton*> buttons;
    for (const DetailReport& report : m_details)
        buttons << cmdReport[report.index];
    return buttons;
}

// Finds the report by its button number and does nothing if there is none. beforeDetail() runs
// ahead of S_Data(0), and a false answer from the latter stops the report from opening.
void ReportHub::cmdReport_Click(int Index)
{
    const DetailReport* chosen = nullptr;
    for (const DetailReport& report : m_details) {
        if (report.index == Index)
            chosen = &report;
    }
    if (!chosen)
        return;
    beforeDetail();
    if (!S_Data(0))
        return;
    // The population is in the global only while the detail report is being shown, and goes back
    // to 0 afterwards. If the form cannot be built, the global is left untouched.
    showReport(QLatin1String(chosen->key), [this] { g_Noe_Velmar = m_population; }, [] { g_Noe_Velmar = 0; });
}

// Kept apart from the constructor, so a charted hub has no chart button until this is called; it
// must run before the button is laid out.
void ChartedHub::createChartButton()
{
    cmdChart = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdChart"), ReportFormTexts::Chart);
}

void ChartedHub::cmdChart_Click()
{
    S_Data(-1);
}
