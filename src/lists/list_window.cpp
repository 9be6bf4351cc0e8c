/*
 * Opens and runs the record-list window. MDL_Open_List checks that the list is allowed and
 * defined, builds the window and hands back the picked number through the global Sel_ID. The
 * constructor makes and lays out the controls, and load() then sets the row limit, which runs the
 * first SMA. SMA applies the definition's settings, fills the grid, sets the widths and returns to
 * the record that was current. The search, the archive box, the row limit and the advanced search
 * change their state and call SMA(false); a resize calls SMA(true), which leaves the rows unread.
 */
#include "lists/list_window.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/read_stamp.h"
#include "forms_common/code_picker.h"
#include "forms_common/column_widths.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_keys.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/grid_export.h"
#include "forms_common/grid_query.h"
#include "forms_common/input_helpers.h"
#include "lists/advanced_search.h"
#include "lists/list_query.h"
#include "lists/list_registry.h"
#include "lists/list_services.h"
#include "report_engine/grid_print.h"
#include "shell/users.h"
#include "shell/window_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
namespace ListWindowTexts {
const QString CaptionPrefix = QStringLiteral("حذف و اصلاح ");
const QString Find = QStringLiteral(":جستجو در");
const QString Search = QStringLiteral("جستجو");
const QString Archive = QStringLiteral("بايگاني");
const QString Date = QStringLiteral(":تاريخ وصول");
const QString AdvancedSearch = QStringLiteral("جستجوي پيشرفته");
const QString Excel = QStringLiteral("خروجي به اكسل");
const QString GridPrint = QStringLiteral("پيش نمايش چاپ");
const QString New = QStringLiteral("جديد");
const QString Edit = QStringLiteral("اصلاح");
const QString Active = QStringLiteral("فعال سازي");
const QString Delete = QStringLiteral("حذف");
const QString Tahghigh = QStringLiteral("تحقيقات");
const QString Print = QStringLiteral("چاپ");
const QString Peyvast = QStringLiteral("پيوستها");
const QString Diabet = QStringLiteral("وضعيت ديابت");
const QString Sms = QStringLiteral("SMS");
const QString SmsTip = QStringLiteral("ارسال پبام كوتاه به مشتركين");
const QString Save = QStringLiteral("ذخيره");
const QString Select = QStringLiteral("انتخاب");
const QString PrintKind = QStringLiteral(":نوع چاپ");
const QString Exit = QStringLiteral("خروج");
const QString NoList = QStringLiteral("فهرست شماره %1 در برنامه تعريف نشده است");
const QStringList RowLimits = {QStringLiteral("100"),   QStringLiteral("200"),   QStringLiteral("500"),
                               QStringLiteral("1000"),  QStringLiteral("5000"),  QStringLiteral("10000"),
                               QStringLiteral("50000"), QStringLiteral("100000000")};
}

constexpr int ListTwipsPerPixel = 15;
// Sizes are in twips, 15 to a pixel: 13830 gives 922 pixels of width and 9240 gives 616 of height.
// The definitions' width and height use the same unit.
constexpr int ListDesignWidth = 13830 / ListTwipsPerPixel;
constexpr int ListDesignHeight = 9240 / ListTwipsPerPixel;
constexpr int StartingRowLimit = 1;  // "200": every list window starts with it
constexpr int QuickFilterLength = 50;

// A control the window shows; the window itself may not be on screen yet.
bool shown(const QWidget* control)
{
    return control && !control->isHidden();
}

bool shown(const ListBarButton& button)
{
    return shown(button.existing());
}

// The bar's buttons in their order (frm_Z_SH::BarSlot): those every list shows are made with the
// window, the others when first needed.
struct BarButtonDesign {
    const char* name;
    const QString* text;
    bool withWindow;
    const QString* tip = nullptr;
};
// The place in this array is the slot number, and button() gets a slot by casting a ListButton to
// int, so the entries must stay in the order of that enumeration.
const BarButtonDesign BarButtons[] = {
    {"cmdNew", &ListWindowTexts::New, true},
    {"cmdEdit", &ListWindowTexts::Edit, true},
    {"cmdActive", &ListWindowTexts::Active, false},
    {"cmdBGN", &ListWindowTexts::Archive, false},
    {"cmdDelete", &ListWindowTexts::Delete, true},
    {"cmdTahghigh", &ListWindowTexts::Tahghigh, false},
    {"cmdPrint", &ListWindowTexts::Print, false},
    {"cmdPeyvast", &ListWindowTexts::Peyvast, false},
    {"cmdDiabet", &ListWindowTexts::Diabet, false},
    {"cmdSMS", &ListWindowTexts::Sms, false, &ListWindowTexts::SmsTip},
    {"cmdSave", &ListWindowTexts::Save, false},
    {"cmdSelect", &ListWindowTexts::Select, false},
};

// The style makes its standard icons anew from their image files at every call, and every list
// window shows the same two: they are made once for the style in use.
QIcon standardIcon(const QWidget* widget, QStyle::StandardPixmap which)
{
    // A QPointer turns null when the style is deleted, so a new style at the same address is not
    // taken for the old one.
    static QPointer<QStyle> madeBy;
    static QHash<int, QIcon> icons;
    if (madeBy != widget->style()) {
        madeBy = widget->style();
        icons.clear();
    }
    auto found = icons.find(which);
    if (found == icons.end())
        found = icons.insert(which, widget->style()->standardIcon(which));
    return *found;
}

// Without a given owner the active modal window comes first: a window opened under another parent
// would be blocked by it.
QWidget* ownerWindow(QWidget* owner)
{
    if (owner)
        return owner;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return MDL_Window_Owner();
}

}

// Gives an invalid value when the list is not opened for a pick or the user may not open it. For a
// pick it gives the chosen number, or 0 when the list is undefined or closed without a choice.
QVariant MDL_Open_List(QWidget* owner, int listNumber, bool pick, qint64 showSave, const ListFilter& filter)
{
    // Sel_ID is global, so a number left by an earlier pick has to be cleared before this one.
    Sel_ID = 0;
    if (!MDL_Window_Allowed(listNumber))
        return {};
    if (!MDL_List_Definition(listNumber)) {
        MDL_Msgbox(ListWindowTexts::NoList.arg(listNumber), MsgKind::Stop);
        return pick ? QVariant(qint32(0)) : QVariant();
    }
    // The constructor has already read and filled the list when it returns.
    auto* window = new frm_Z_SH(listNumber, pick, filter, ownerWindow(owner));
    window->setAttribute(Qt::WA_DeleteOnClose);
    // gridEnter and cmdSelect_Click read the pick mode from this button being shown, not from
    // IS_Select.
    if (pick)
        window->cmdSelect->setVisible(true);
    if (showSave != 0)
        window->cmdSave->setVisible(true);
    MDL_Show_Child(window);
    // The window deletes itself on closing, so nothing here may touch it any more; the result is
    // in Sel_ID, which cmdSelect_Click sets before it closes the window.
    return pick ? QVariant(Sel_ID) : QVariant();
}

// m_base keeps pointing to the registry's definition, while SMA may point m_definition to a shaped
// copy. Both are null for an undefined number. load() comes last because it runs the first SMA,
// which needs the controls in place.
frm_Z_SH::frm_Z_SH(int listNumber, bool pick, const ListFilter& filter, QWidget* parent)
    : Form(parent)
    , NoeForm(listNumber)
    , SQL_Filter(filter)
    , IS_Select(pick)
    , m_definition(MDL_List_Definition(listNumber))
    , m_base(m_definition)
{
    setObjectName(QStringLiteral("frm_Z_SH"));
    createControls();
    layOut();
    Form_Load();
    load();
}

frm_Z_SH::~frm_Z_SH()
{
    // The dialog has this window as its parent; deleted here, it goes while the members of this
    // window still exist, not later in the base destructor.
    delete m_find;
}

void frm_Z_SH::createControls()
{
    lblFind = MDL_New_Control<QLabel>(this, QStringLiteral("lblFind"), ListWindowTexts::Find);
    // Combox[0] chooses the search field, Combox[1] the row limit and Combox[2] the kind of print;
    // the last exists only for lists with several kinds.
    Combox.create(this, 0);
    TxT.create(this, 0)->setMaxLength(QuickFilterLength);
    TxT[0]->setAlignment(Qt::AlignRight);
    cmdFind = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdFind"), ListWindowTexts::Search);
    CheBox.create(this, 0, ListWindowTexts::Archive)->hide();
    // Only the lists that record a date have the box: it is several controls, which every other
    // list would build to hide.
    if (m_definition && m_definition->dateBox) {
        lblDate = MDL_New_Control<QLabel>(this, QStringLiteral("lblDate"), ListWindowTexts::Date);
        Z_Date.create(this, 0);
    }
    Combox.create(this, 1)->addItems(ListWindowTexts::RowLimits);
    // activated is sent for a choice by the user only, so setting the index in load() does not
    // fill the list.
    connect(Combox[1], &QComboBox::activated, this, &frm_Z_SH::rowLimitChosen);
    cmd_Find_P = MDL_New_Control<QPushButton>(this, QStringLiteral("cmd_Find_P"), ListWindowTexts::AdvancedSearch);
    Picture1 = MDL_New_Control<QToolButton>(this, QStringLiteral("Picture1"));
    Picture1->setIcon(standardIcon(this, QStyle::SP_DialogSaveButton));
    Picture1->setToolTip(ListWindowTexts::Excel);
    cmd_MSHPrint = MDL_New_Control<QToolButton>(this, QStringLiteral("cmd_MSHPrint"));
    cmd_MSHPrint->setIcon(standardIcon(this, QStyle::SP_FileDialogDetailedView));
    cmd_MSHPrint->setToolTip(ListWindowTexts::GridPrint);

    // The list grid MSH is the grouping grid's own: its rows can be grouped by any column.
    zGridGroup1 = MDL_New_Control<zGridGroup>(this, QStringLiteral("zGridGroup1"));
    MSH = zGridGroup1->Grid();
    connect(MSH, &QTableView::doubleClicked, this, [this] { cmdEdit_Click(); });
    // Widths are fractions of the grid's own width: they follow it whenever it changes size.
    MSH->viewport()->installEventFilter(this);

    Frame1 = MDL_New_Control<QFrame>(this, QStringLiteral("Frame1"));
    createButtons();
}

void frm_Z_SH::createButtons()
{
    for (int slot = 0; slot < BarSlots; ++slot) {
        if (BarButtons[slot].withWindow)
            barButton(slot);
    }
    // Plain pointers will do for these three, since BarButtons marks them as made with the window
    // and their slots are filled by now.
    cmdNew = m_bar[int(ListButton::New)];
    cmdEdit = m_bar[int(ListButton::Edit)];
    cmdDelete = m_bar[int(ListButton::Delete)];
    // Only the lists that print in several kinds have the choice, shown at the first fill.
    if (m_definition && m_definition->print && !m_definition->print->kinds.isEmpty()) {
        lblPrint = MDL_New_Control<QLabel>(Frame1, QStringLiteral("lblPrint"), ListWindowTexts::PrintKind);
        lblPrint->hide();
        Combox.create(Frame1, 2)->hide();
        // Whether printing is possible can depend on the chosen kind, so the button is set again
        // at each change.
        connect(Combox[2], &QComboBox::currentIndexChanged, this,
                [this] { enableBarButton(int(ListButton::Print), printAvailable()); });
    }
    cmdExit = MDL_New_Control<QPushButton>(Frame1, QStringLiteral("cmdExit"), ListWindowTexts::Exit);
}

// A button made after the bar was laid out takes its place there and in the tab order, and
// what the window's loading gave the others; it stays hidden until shown.
QPushButton* frm_Z_SH::barButton(int slot)
{
    if (QPushButton* made = m_bar[slot])
        return made;
    const BarButtonDesign& design = BarButtons[slot];
    auto* button = MDL_New_Control<QPushButton>(Frame1, QLatin1String(design.name), *design.text);
    if (design.tip)
        button->setToolTip(*design.tip);
    m_bar[slot] = button;
    // The first buttons are placed by layOut and need none of the steps below.
    if (design.withWindow)
        return button;
    button->hide();
    // enableBarButton noted this state while the button did not exist.
    if (m_barEnabled[slot])
        button->setEnabled(*m_barEnabled[slot]);
    if (auto* bar = qobject_cast<QBoxLayout*>(Frame1->layout())) {
        // The place in the layout is the number of earlier buttons already made. With New, Edit
        // and Delete there, Print (slot 6) goes to place 3, right after Delete. This holds only as
        // long as layOut puts nothing before the bar's buttons.
        int place = 0;
        QWidget* before = nullptr;
        for (int earlier = 0; earlier < slot; ++earlier) {
            if (m_bar[earlier]) {
                ++place;
                before = m_bar[earlier];
            }
        }
        bar->insertWidget(place, button);
        if (before)
            QWidget::setTabOrder(before, button);
    }
    if (isLoaded())
        MDL_Wire_Late_Button(this, button);
    return button;
}

// Hiding a button that was never made does nothing, while showing one makes it through
// ListBarButton::get().
void frm_Z_SH::showBarButton(const ListBarButton& button, bool visible)
{
    if (visible || button.existing())
        button->setVisible(visible);
}

void frm_Z_SH::enableBarButton(int slot, bool enabled)
{
    // Does not make the button: a missing one has its state kept in m_barEnabled until barButton
    // makes it.
    if (m_bar[slot])
        m_bar[slot]->setEnabled(enabled);
    else
        m_barEnabled[slot] = enabled;
}

// Makes the button at first use, so a mere test must go through existing(), which gives null
// instead.
QPushButton* ListBarButton::get() const
{
    return m_window->barButton(m_slot);
}

QPushButton* ListBarButton::existing() const
{
    return m_window->m_bar[m_slot];
}

// Right to left: the search row above the grid, the button bar below it.
void frm_Z_SH::layOut()
{
    auto* search = new QHBoxLayout;
    for (QWidget* control : {static_cast<QWidget*>(lblFind), static_cast<QWidget*>(Combox[0]),
                             static_cast<QWidget*>(TxT[0]), static_cast<QWidget*>(cmdFind),
                             static_cast<QWidget*>(CheBox[0]), static_cast<QWidget*>(lblDate),
                             static_cast<QWidget*>(Z_Date[0])}) {
        // lblDate and Z_Date[0] are null in lists without a date box.
        if (control)
            search->addWidget(control);
    }
    search->addStretch();
    for (QWidget* control : {static_cast<QWidget*>(Combox[1]), static_cast<QWidget*>(cmd_Find_P),
                             static_cast<QWidget*>(Picture1), static_cast<QWidget*>(cmd_MSHPrint)})
        search->addWidget(control);

    // Given to Frame1 as its layout, which is where barButton finds it when it inserts a late
    // button.
    auto* bar = new QHBoxLayout(Frame1);
    for (QPushButton* button : m_bar) {
        if (button)
            bar->addWidget(button);
    }
    if (lblPrint) {
        bar->addWidget(lblPrint);
        bar->addWidget(Combox[2]);
    }
    bar->addStretch();
    bar->addWidget(cmdExit);

    auto* page = new QVBoxLayout(this);
    page->addLayout(search);
    page->addWidget(zGridGroup1, 1);
    page->addWidget(Frame1);
    resize(ListDesignWidth, ListDesignHeight);
}

void frm_Z_SH::load()
{
    setWindowTitle(ListWindowTexts::CaptionPrefix + MDL_List_Title(NoeForm));
    // Each size is set by itself and keeps the other, so a definition may give only one: a width
    // of 9000 becomes 600 pixels.
    if (m_definition && m_definition->width > 0)
        resize(m_definition->width / ListTwipsPerPixel, height());
    if (m_definition && m_definition->height > 0)
        resize(width(), m_definition->height / ListTwipsPerPixel);
    // Set once: a refill or a resize keeps the date the user chose.
    if (Z_Date[0])
        Z_Date[0]->setText(g_Today);
    if (Combox[0]->count() > 0)
        Combox[0]->setCurrentIndex(0);
    Combox[1]->setCurrentIndex(StartingRowLimit);
    // Called directly because setting the index sends no activated signal; this is the window's
    // first fill.
    rowLimitChosen(StartingRowLimit);
}

Connection& frm_Z_SH::connection() const
{
    return m_definition ? MDL_List_Connection(*m_definition) : Con_H;
}

QPushButton* frm_Z_SH::button(ListButton which)
{
    return barButton(int(which));
}

bool frm_Z_SH::showsArchive() const
{
    return CheBox[0]->isChecked();
}

// --- Filling --------------------------------------------------------------------------------

void frm_Z_SH::SMA(bool Is_Refresh)
{
    if (!m_definition)
        return;
    // The hook gets a fresh copy of the registry's definition at each call, so its changes do not
    // pile up from one fill to the next and other windows do not see them.
    if (m_base->hooks.shape) {
        ListDefinition shaped = *m_base;
        m_base->hooks.shape(*this, shaped);
        m_shaped = std::move(shaped);
        m_definition = &*m_shaped;
    }
    // Taken before fill(), which moves to record 1.
    const int remembered = currentRecord();
    applySettings();
    // A refresh goes through settings and widths again but keeps the rows.
    if (!Is_Refresh)
        fill();
    // Rebuilt only after fill(), so the first fill finds List_Cols empty and applies no quick
    // filter.
    List_Cols.clear();
    for (const SearchField& field : m_definition->search) {
        QString caption = field.caption;
        if (field.captionSetting)
            caption = field.trimSetting ? field.captionSetting->trimmed() : *field.captionSetting;
        List_Cols << Search_Column{field.name, caption, field.number, field.storedFold};
    }
    layOutColumns();
    if (m_definition->hooks.afterFill)
        m_definition->hooks.afterFill(*this);
    // Filled once, so the user's choice of field survives later calls. The items must stay in the
    // order of List_Cols, because fill() uses the index of one in the other.
    if (Combox[0]->count() == 0) {
        for (const Search_Column& field : List_Cols)
            Combox[0]->addItem(field.Column_Caption);
        Combox[0]->setCurrentIndex(0);
    }
    showArchiveButtons();
    keepPlace(remembered);
}

// The window as the definition sets it, on every call.
void frm_Z_SH::applySettings()
{
    const ListDefinition& list = *m_definition;
    if (!list.caption.isEmpty())
        setWindowTitle(list.caption);
    CheBox[0]->setVisible(list.archiveBox);
    // Print and SMS are shown from the definition first; the button settings below may still hide
    // them.
    showBarButton(cmdPrint, list.print.has_value());
    showBarButton(cmdSMS, list.sms.has_value());
    for (const ListFollowUp& followUp : list.followUps) {
        QPushButton* target = button(followUp.button);
        target->setVisible(true);
        if (!followUp.caption.isEmpty())
            target->setText(followUp.caption);
        // A follow-up without an available function counts as available.
        target->setEnabled(!followUp.available || followUp.available());
    }
    for (const ButtonSetting& setting : list.buttons) {
        // A hidden button keeps no caption of its own until it is made.
        QPushButton* target = setting.visible || !setting.caption.isEmpty() ? button(setting.button)
                                                                            : m_bar[int(setting.button)];
        if (!target)
            continue;
        // Runs after the follow-ups, so a setting here overrides their visibility and caption.
        target->setVisible(setting.visible);
        if (!setting.caption.isEmpty())
            target->setText(setting.caption);
    }
    if (lblPrint && list.print && !list.print->kinds.isEmpty()) {
        lblPrint->setVisible(true);
        Combox[2]->setVisible(true);
        // Filled once, so that a later call does not put the chosen kind back to the first.
        if (Combox[2]->count() == 0) {
            Combox[2]->addItems(list.print->kinds);
            Combox[2]->setCurrentIndex(0);
        }
    }
    // A layout not written yet can only fail: its kind comes alive once the file is there.
    enableBarButton(int(ListButton::Print), printAvailable());
    // What has nobody to do it yet cannot be pressed: an editor, the SMS window, a follow-up
    // window that is not registered.
    cmdNew->setEnabled(editorAvailable(true));
    cmdEdit->setEnabled(editorAvailable(false));
    cmdDelete->setEnabled(list.remove.has_value());
    enableBarButton(int(ListButton::BGN), list.archive.has_value() || bool(list.hooks.archiveButton));
    enableBarButton(int(ListButton::Active), !list.reactivate.isEmpty());
    enableBarButton(int(ListButton::SMS), bool(listServices().showInstantSms));
    // The hook comes last and can override what was set above.
    if (list.hooks.settings)
        list.hooks.settings(*this);
}

// Reads the current record again under the conditions of the last fill, narrowed to its key. On
// false the caller must stop: nothing was filled yet, the reading failed, or the record no longer
// meets the conditions, in which case the list has been refilled and the current row may be
// another one.
bool frm_Z_SH::chosenStillListed()
{
    if (!m_filledWith)
        return false;
    // The state of the last fill and not of the controls: the user may have typed a new search
    // text or changed a filter without filling again.
    ListQueryState state = m_filledState;
    state.record = keyText(currentNumber(0)).toLongLong();
    const GridQuery query = MDL_List_Query(*m_filledWith, state);
    const std::optional<QList<QVariantList>> rows = MDL_Read_Rows(connection(), query.select, query.params);
    // A failed reading says nothing about the record, so the list is left as it is.
    if (!rows)
        return false;
    if (!rows->isEmpty())
        return true;
    MDL_Tell_Changed_Meanwhile(this);
    SMA(false);
    return false;
}

void frm_Z_SH::fill()
{
    const ListDefinition& list = *m_definition;
    ListQueryState state;
    state.archived = showsArchive();
    if (list.hooks.conditions)
        list.hooks.conditions(*this, state.own);
    const int field = Combox[0]->currentIndex();
    // With no field chosen or no search columns there is no quick filter.
    if (field >= 0 && field < List_Cols.size()) {
        if (const auto quick = MDL_Quick_Filter(List_Cols.at(field), TxT[0]->text()))
            state.quick = {*quick};
    }
    state.opener = SQL_Filter;
    state.advanced = SQL_Find;
    // The limit is global, so a choice made in one list window also holds for the next fill of
    // another.
    state.rowLimit = g_TOP_Select;
    // After a failure m_filledWith and m_filledState go on describing the last fill that worked.
    if (!MDL_Grid_Fill_Query(MSH, MDL_List_Query(list, state), MDL_List_Headers(list), MDL_List_Look(list)))
        return;
    // Kept as a copy, because the next SMA may replace the shaped definition that list refers to.
    m_filledWith = list;
    m_filledState = state;
    // A view gets a new selection model along with a new model, so the signal is connected after
    // the fill.
    watchCurrentRow();
    setCurrentRecord(1);
    // Called directly as well, since an empty list moves no current row; Code_Sel then becomes 0.
    refreshCodeSel();
}

// Widths are fractions of the grid's width, set again whenever the window changes size.
void frm_Z_SH::layOutColumns()
{
    if (!MSH->model())
        return;
    // The grid may hold more columns than the definition, such as the version of the lines, or
    // fewer; only those in both get a share.
    const int columns = std::min<int>(MSH->model()->columnCount(), m_definition->columns.size());
    // Column 0 holds the record's key and stays hidden.
    QList<double> shares{0};
    for (int column = 1; column < columns; ++column)
        shares << m_definition->columns.at(column).width;
    MDL_Share_Columns(MSH, shares);
    MSH->setColumnHidden(0, true);
}

// Shows one of the pair at a time: archiving for the records in use, reactivating for the archived
// ones. Lists without the archive box are left as their settings made them.
void frm_Z_SH::showArchiveButtons()
{
    if (!shown(CheBox[0]))
        return;
    showBarButton(cmdBGN, !showsArchive());
    showBarButton(cmdActive, showsArchive());
}

// The record that was current before a refill (by its place in the statement's order) stays
// current; past the end, the last one is. Grouped rows are grouped again around it.
void frm_Z_SH::keepPlace(int remembered)
{
    // fill() has already gone to record 1, so only a later place needs restoring.
    if (!hasDataRows() || remembered <= 1)
        return;
    const GridRows* rows = MDL_Grid_Rows(MSH);
    // With record 12 remembered and 9 records left, record 9 becomes current.
    setCurrentRecord(std::min(remembered, rows ? rows->totalRows() : gridRowCount() - 1));
}

void frm_Z_SH::watchCurrentRow()
{
    connect(MSH->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { refreshCodeSel(); });
}

// --- The grid in the grid control's terms ---------------------------------------------------

int frm_Z_SH::gridRowCount() const
{
    // Never below 1, even without rows, so keepPlace can take 1 off.
    return std::max(1, MDL_Grid_Row_Count(MSH));
}

bool frm_Z_SH::hasDataRows() const
{
    return MSH->model() && MSH->model()->rowCount() > 0;
}

// Data rows count from 1 here and from 0 in the model, so the first one gives 1; without a current
// cell the answer is -1.
int frm_Z_SH::gridCurrentRow() const
{
    const QModelIndex current = MSH->currentIndex();
    return current.isValid() ? current.row() + 1 : -1;
}

void frm_Z_SH::setGridCurrentRow(int row)
{
    QAbstractItemModel* model = MSH->model();
    if (!model || row < 1)
        return;
    // The model loads its rows in pages. For row 450 with 200 loaded, more are fetched until the
    // row is there or nothing is left; a row past the end changes nothing.
    while (row > model->rowCount() && model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    if (row > model->rowCount())
        return;
    // Column 0 is hidden, so the current cell goes to column 1 where there is one.
    const QModelIndex index = model->index(row - 1, 1 < model->columnCount() ? 1 : 0);
    MSH->setCurrentIndex(index);
    MSH->scrollTo(index);
}

QString frm_Z_SH::cellText(int row, int column) const
{
    return MDL_Grid_Text(MSH, row, column);
}

// A record is a place in the statement's order and a row a line of the grid; the two differ once
// group rows stand between the records.
int frm_Z_SH::currentRecord() const
{
    return MDL_Grid_Record_Of_Row(MSH, gridCurrentRow());
}

void frm_Z_SH::setCurrentRecord(int record)
{
    setGridCurrentRow(MDL_Grid_Row_Of_Record(MSH, record));
}

QVariant frm_Z_SH::currentValue(int column) const
{
    return onRecord() ? MDL_Grid_Value(MSH, gridCurrentRow(), column) : QVariant();
}

// Gives 0 when no record is current, as on a group row, so callers that need a real key must test
// onRecord() first.
double frm_Z_SH::currentNumber(int column) const
{
    return onRecord() ? MDL_Val(cellText(gridCurrentRow(), column)) : 0;
}

QString frm_Z_SH::keyText(double key)
{
    // The default format has six digits and would turn 1234567 into 1.23457e+06, which toLongLong
    // cannot read; this gives 1234567.
    return QString::number(key, 'f', 0);
}

void frm_Z_SH::refreshCodeSel()
{
    Code_Sel = currentNumber(0);
}

// --- Buttons of the window itself ------------------------------------------------------------

void frm_Z_SH::rowLimitChosen(int index)
{
    // Index 1 has the text "200" and sets the limit to 200. It must be set before SMA, because
    // fill() reads it.
    g_TOP_Select = qint32(MDL_Val(Combox[1]->itemText(index)));
    SMA(false);
    MSH->setFocus(Qt::OtherFocusReason);
}

void frm_Z_SH::cmdFind_Click()
{
    SMA(false);
}

void frm_Z_SH::CheBox_Click(int Index)
{
    if (Index == 0)
        SMA(false);
}

void frm_Z_SH::cmdSelect_Click()
{
    if (!onRecord() || !shown(cmdSelect))
        return;
    const int column = m_definition ? m_definition->pickColumn : 0;
    // The fraction is cut off, so 12.7 gives 12; a number that does not fit an Int32 gives 0, the
    // same as no choice. Sel_ID has to be set before the window closes, since MDL_Open_List reads
    // it afterwards.
    Sel_ID = MDL_Whole_Int32(std::trunc(currentNumber(column))).value_or(0);
    MDL_Form_Close(this);
}

// What saving from a list should do was never settled: the answer is always empty, so the
// window stays open and nothing is marked saved.
void frm_Z_SH::CmdSave_Click()
{
    if (!shown(cmdSave) || !cmdSave->isEnabled())
        return;
    cmdSave->setFocus(Qt::OtherFocusReason);
    const QVariant answer = MDL_Empty_Variant(this);
    if (answer.isValid() && answer.toBool()) {
        g_Is_Save = true;
        MDL_Form_Close(this);
    }
}

void frm_Z_SH::cmd_Find_P_Click()
{
    // The dialog is kept between calls, so it opens again with the conditions entered before.
    if (!m_find)
        m_find = new frm_Z_SH_Find(List_Cols, this);
    MDL_Show_Child(m_find);
    // The dialog may have been destroyed while it was shown, and m_find is then null.
    if (!m_find)
        return;
    // Closed with F12: the dialog goes, and the condition in force stays.
    if (!m_find->answered()) {
        delete m_find;
        return;
    }
    // The list is read again only when the condition has changed.
    if (m_find->xForm_Find != SQL_Find) {
        SQL_Find = m_find->xForm_Find;
        SMA(false);
    }
}

void frm_Z_SH::Picture1_Click()
{
    MDL_Excell_Fill_Data(MSH);
}

void frm_Z_SH::cmd_MSHPrint_Click()
{
    QString caption;
    MDL_Grid_Print(MSH, caption, true, 1);
}

void frm_Z_SH::cmdExit_Click()
{
    MDL_Form_Close(this);
}

// --- Keys and events ------------------------------------------------------------------------

bool frm_Z_SH::Form_KeyDown(QKeyEvent* event)
{
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                       && event->modifiers() == Qt::NoModifier;
    QWidget* focus = QApplication::focusWidget();
    if (enter && focus == TxT[0]) {
        cmdFind_Click();
        // When nothing was found the focus stays in the search text, ready for another try.
        if (hasDataRows())
            MSH->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (enter && focus == MSH) {
        gridEnter();
        return true;
    }
    // A character typed in a choice list goes on into the search text.
    const bool inChoice = focus && (focus == Combox[0] || focus == Combox[1] || focus == Combox[2]);
    // Enter, Escape and Tab carry control characters or no text, and Ctrl shortcuts are excluded,
    // so all of these go on to Form.
    if (inChoice && !event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & Qt::ControlModifier)) {
        TxT[0]->setFocus(Qt::OtherFocusReason);
        TxT[0]->insert(event->text());
        return true;
    }
    return Form::Form_KeyDown(event);
}

// Enter on the grid: to New when the list is empty; on a record, the pick, the list's own step
// or Edit; on a group row nothing.
void frm_Z_SH::gridEnter()
{
    // With the New button hidden, Enter on the grid does nothing at all, not even a pick.
    if (!shown(cmdNew))
        return;
    if (!hasDataRows()) {
        cmdNew->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!onRecord())
        return;
    // A pick goes before the list's own step, so such a window chooses the record and does not
    // open it.
    if (shown(cmdSelect))
        cmdSelect_Click();
    else if (m_definition && m_definition->hooks.enter)
        m_definition->hooks.enter(*this);
    else
        cmdEdit_Click();
}

void frm_Z_SH::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    SMA(true);
}

bool frm_Z_SH::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport can change size without the window, as when a scroll bar appears. m_definition
    // is tested because layOutColumns reads it once there is a model.
    if (event->type() == QEvent::Resize && watched == MSH->viewport() && m_definition)
        layOutColumns();
    return Form::eventFilter(watched, event);
}

bool frm_Z_SH::event(QEvent* event)
{
    const bool handled = Form::event(event);
    // The box may have been changed by the time the window is active again, so the pair of archive
    // buttons is matched to it.
    if (event->type() == QEvent::WindowActivate)
        showArchiveButtons();
    return handled;
}
