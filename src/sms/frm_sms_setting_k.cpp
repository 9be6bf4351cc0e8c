/*
 * Edits the message switch and template text of four kinds of transaction, one tab each, kept in
 * one K_Setting row. Two tables drive the window: TabRows gives each tab its captions and columns,
 * ButtonTags gives each button its placeholder. The constructor creates every control, lays them
 * out, and only then loads the row. A tab's switch enables its text box, and the placeholder and
 * template buttons act only while that box is enabled. Loading and saving both go through boxes(),
 * so they use the same columns.
 */
#include "sms/frm_sms_setting_k.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/settings_row.h"
#include "forms_common/dialog_layout.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "forms_common/text_limit.h"
#include "sms/sms_placeholders.h"
#include "sms/sms_queue.h"
#include "sms/sms_templates.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

namespace FrmSmsSettingKTexts {
const QString Caption = QStringLiteral("تنظيمات ارسال پيامك ");
const QString Templates = QStringLiteral("الگوها");
const QString Company = QStringLiteral("نام موسسه");
}

// One tab's captions and the K_Setting columns of its switch and its text. A row's position is the
// tab number that also indexes Frame6, CheBox, TxT and cmd_Template, and it selects the tab's
// block in ButtonTags, so moving a row means moving its block too.
struct TabRow {
    QString caption;
    QString key;
    QString frameCaption;
    QString checkCaption;
    const char* switchColumn;
    const char* textColumn;
};
const TabRow TabRows[frm_SMS_Setting_K::Tabs] = {
    {QStringLiteral("دريافت نقدي از ولمارين"), QStringLiteral("Naghd"),
     QStringLiteral("ارسال پيامك هنگام ثبت دريافت نقدي از ولمارين"), QStringLiteral("هنگام دريافت پيامك ارسال شود"),
     "SMS_K", "SMS_Matn_K"},
    {QStringLiteral("دريافت كمك غيرنقدي نقدي از ولمارين"), QStringLiteral("Faktor"),
     QStringLiteral("ارسال پيامك هنگام ثبت دريافت كمك غيرنقدي نقدي از ولمارين"),
     QStringLiteral("هنگام دريافت پيامك ارسال شود"), "SMS_KA", "SMS_Matn_KA"},
    {QStringLiteral("اعلام وصول قبوض مشاركت"), QStringLiteral("Ghabz"),
     QStringLiteral("ارسال پيامك هنگام ثبت اعلام وصول قبوض مشاركت"), QStringLiteral("هنگام ثبت پيامك ارسال شود"),
     "SMS_KG", "SMS_Matn_KG"},
    {QStringLiteral("قرباني"), QStringLiteral("Zebh"), QStringLiteral("ارسال پيامك هنگام ثبت قرباني"),
     QStringLiteral("هنگام ثبت پيامك ارسال شود"), "SMS_Z", "SMS_Matn_Z"},
};

// The placeholder buttons of each tab, by their index in cmd_Magic; an empty tag is the
// institution's name, which the button puts in itself.
const QString* const ButtonTags[frm_SMS_Setting_K::Tabs * frm_SMS_Setting_K::ButtonsPerTab] = {
    &SmsPlaceholder::Code, &SmsPlaceholder::Onvan, &SmsPlaceholder::Name,  &SmsPlaceholder::Tel,
    &SmsPlaceholder::Add,  &SmsPlaceholder::Price, &SmsPlaceholder::Date,  &SmsPlaceholder::Ghabz,
    &SmsPlaceholder::Babat, &SmsPlaceholder::Sum,  nullptr,
    &SmsPlaceholder::Add,  &SmsPlaceholder::Babat, &SmsPlaceholder::Ghabz, &SmsPlaceholder::Date,
    &SmsPlaceholder::Price, &SmsPlaceholder::Tel,  &SmsPlaceholder::Sum,   &SmsPlaceholder::Onvan,
    &SmsPlaceholder::Code, &SmsPlaceholder::Name,  nullptr,
    &SmsPlaceholder::Add,  &SmsPlaceholder::Babat, &SmsPlaceholder::Ghabz, &SmsPlaceholder::Date,
    &SmsPlaceholder::Price, &SmsPlaceholder::Tel,  nullptr,                &SmsPlaceholder::Onvan,
    &SmsPlaceholder::Code, &SmsPlaceholder::Sum,   &SmsPlaceholder::Name,
    &SmsPlaceholder::Name, &SmsPlaceholder::Sum,   &SmsPlaceholder::Code,  &SmsPlaceholder::Onvan,
    nullptr,               &SmsPlaceholder::Tel,   &SmsPlaceholder::Price, &SmsPlaceholder::Date,
    &SmsPlaceholder::Ghabz, &SmsPlaceholder::Babat, &SmsPlaceholder::Add,
};

// Finds the caption by comparing the placeholder's value, not its address. A tag that equals none
// of the listed placeholders gets the institution's caption, which is how the buttons with a null
// table entry are named.
QString buttonCaption(const QString& tag)
{
    static const std::pair<const QString*, QString> Captions[] = {
        {&SmsPlaceholder::Code, QStringLiteral("كد خير")},       {&SmsPlaceholder::Onvan, QStringLiteral("عنوان")},
        {&SmsPlaceholder::Name, QStringLiteral("نام خير")},      {&SmsPlaceholder::Tel, QStringLiteral("تلفن")},
        {&SmsPlaceholder::Add, QStringLiteral("آدرس خير")},      {&SmsPlaceholder::Price, QStringLiteral("مبلغ كمك")},
        {&SmsPlaceholder::Date, QStringLiteral("تاريخ كمك")},    {&SmsPlaceholder::Ghabz, QStringLiteral("شماره رسيد")},
        {&SmsPlaceholder::Babat, QStringLiteral("بابت")},        {&SmsPlaceholder::Sum, QStringLiteral("جمع كمكها")},
    };
    for (const auto& [placeholder, caption] : Captions) {
        if (*placeholder == tag)
            return caption;
    }
    return FrmSmsSettingKTexts::Company;
}

}

frm_SMS_Setting_K::frm_SMS_Setting_K(QWidget* parent)
    : SettingsForm(parent, QStringLiteral("frm_SMS_Setting_K"), FrmSmsSettingKTexts::Caption)
{
    // layOut takes the controls from their arrays, so all must be created before it. L_Data comes
    // last because it fills the finished boxes.
    createControls();
    layOut();
    Form_Load();
    TabStrip1_Click();
    L_Data();
}

QString frm_SMS_Setting_K::buttonTag(int index)
{
    // The table holds addresses of the placeholder strings, which are read only when a button is
    // asked about. With 11 buttons a tab, index 17 is the seventh button of the second tab and
    // gives Sum, while index 10 has a null entry and gives a null string, as an index outside the
    // table does.
    if (index < 0 || index >= Tabs * ButtonsPerTab || !ButtonTags[index])
        return QString();
    return *ButtonTags[index];
}

void frm_SMS_Setting_K::createControls()
{
    TabStrip1 = MDL_New_Control<QTabWidget>(this, QStringLiteral("TabStrip1"));
    for (int tab = 0; tab < Tabs; ++tab) {
        QGroupBox* frame = Frame6.create(this, tab);
        frame->setTitle(TabRows[tab].frameCaption);
        QCheckBox* check = CheBox.create(frame, tab, TabRows[tab].checkCaption);
        check->setProperty("handlesEnter", true);
        // Sends the switch's key presses through eventFilter, which decides where Enter moves the
        // focus.
        check->installEventFilter(this);
        auto* box = TxT.create<QPlainTextEdit>(frame, tab);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on to the next control instead of putting a tab character into the message.
        box->setTabChangesFocus(true);
        // A new check box is unticked, and setting it to unticked again emits no toggled signal,
        // so the matching disabled state has to be set by hand.
        box->setEnabled(false);
        MDL_Limit_Text(box, SmsLongestText);
        cmd_Template.create(frame, tab, FrmSmsSettingKTexts::Templates);
        // toggled also fires when code changes the tick, not just on a click, so a switch ticked
        // while loading enables its text box as well.
        connect(check, &QCheckBox::toggled, this, [this, tab] { CheBox_Click(tab); });
        for (int i = 0; i < ButtonsPerTab; ++i) {
            // Buttons are numbered straight through the tabs: the third tab's first button is 2 *
            // 11 + 0 = 22.
            const int index = tab * ButtonsPerTab + i;
            QPushButton* button = cmd_Magic.create(frame, index, buttonCaption(buttonTag(index)));
            button->setProperty("Tag", buttonTag(index));
        }
    }
    createButtons();
    // The first addTab in layOut already fires this signal, and the slot walks all of Frame6, so
    // every frame has to exist before any page is added.
    connect(TabStrip1, &QTabWidget::currentChanged, this, &frm_SMS_Setting_K::TabStrip1_Click);
}

void frm_SMS_Setting_K::layOut()
{
    constexpr int ButtonColumns = 4;
    for (int tab = 0; tab < Tabs; ++tab) {
        QGroupBox* frame = Frame6[tab];
        auto* grid = new QGridLayout(frame);
        grid->addWidget(CheBox[tab], 0, 0, 1, ButtonColumns);
        grid->addWidget(TxT[tab], 1, 0, 1, ButtonColumns);
        // The buttons in caption order of the tab, so each tab reads alike.
        for (int i = 0; i < ButtonsPerTab; ++i) {
            QPushButton* button = cmd_Magic[tab * ButtonsPerTab + i];
            // Rows 0 and 1 belong to the switch and the text, so buttons start at row 2. Button 6
            // lands in row 2 + 6 / 4 = 3, column 6 % 4 = 2.
            grid->addWidget(button, 2 + i / ButtonColumns, i % ButtonColumns);
        }
        // Eleven buttons leave the last cell of their third row free, at row 2 + 10 / 4 = 4,
        // column 3, and the template button takes it. With a button count that is a multiple of
        // four, the last placeholder button would need that same cell.
        grid->addWidget(cmd_Template[tab], 2 + (ButtonsPerTab - 1) / ButtonColumns, ButtonColumns - 1);
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        // Adding the frame to the page's layout moves it from the window to the page, which the
        // tab widget then owns.
        pageLayout->addWidget(frame);
        TabStrip1->addTab(page, TabRows[tab].caption);
    }
    auto* bottom = new QGroupBox(this);
    bottom->setLayout(MDL_Button_Row({cmdSave, cmdExit}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(bottom);
    setMinimumSize(620, 420);
}

QPlainTextEdit* frm_SMS_Setting_K::text(int tab) const
{
    // The cast holds because createControls makes every TxT entry a QPlainTextEdit. The tab number
    // is not checked here, so callers must pass a valid one.
    return static_cast<QPlainTextEdit*>(TxT[tab]);
}

void frm_SMS_Setting_K::TabStrip1_Click()
{
    const int current = TabStrip1->currentIndex();
    for (int tab = 0; tab < Tabs; ++tab)
        Frame6[tab]->setVisible(tab == current);
}

// Each tab's switch and template.
QList<SettingsBox> frm_SMS_Setting_K::boxes() const
{
    // A setting added here is both loaded and saved, since L_Data and S_Data take their boxes from
    // this list.
    QList<SettingsBox> boxes;
    for (int tab = 0; tab < Tabs; ++tab) {
        boxes.append({CheBox[tab], QLatin1String(TabRows[tab].switchColumn)});
        boxes.append({TxT[tab], QLatin1String(TabRows[tab].textColumn), true});
    }
    return boxes;
}

void frm_SMS_Setting_K::L_Data()
{
    // The boxes are emptied before the row identified by g_ID_SH is read into them.
    MDL_Form_Clear(this);
    readSettings(QStringLiteral("K_Setting"), QStringLiteral("ID_SH"), g_ID_SH, boxes());
}

bool frm_SMS_Setting_K::S_Data()
{
    // When refuseUnread() gives true, the save call is skipped and the result is false, so the
    // stored row stays as it was.
    return !refuseUnread() && saveSettingsRow(QStringLiteral("K_Setting"), QStringLiteral("ID_SH"), g_ID_SH,
                                 MDL_Settings_Box_Values(boxes()));
}

void frm_SMS_Setting_K::CheBox_Click(int Index)
{
    // Unticking only disables the box. Its text stays there and can be edited again once the
    // switch is ticked.
    if (Index >= 0 && Index < Tabs)
        TxT[Index]->setEnabled(CheBox[Index]->isChecked());
}

void frm_SMS_Setting_K::cmd_Magic_Click(int Index)
{
    const int tab = buttonTab(Index);
    // A button of a tab whose switch is off does nothing, as its text box is disabled.
    if (tab < 0 || tab >= Tabs || !TxT[tab]->isEnabled())
        return;
    const QString tag = buttonTag(Index);
    // A placeholder goes in as its tag, but the institution's name goes in as plain text. A
    // template therefore keeps the name that was current at the click, even if g_Name_Company
    // changes later.
    MdlSMS_Append_To_Text(text(tab), tag.isEmpty() ? g_Name_Company : tag);
}

void frm_SMS_Setting_K::cmd_Template_Click(int Index)
{
    // The template list opens only for a text box that can be edited, the same condition
    // cmd_Magic_Click applies.
    if (Index >= 0 && Index < Tabs && TxT[Index]->isEnabled())
        MdlSMS_SelectTemplate(TxT[Index]);
}

// Makes Enter on a switch move the focus: to the tab's text box when the switch is ticked, or to
// cmdSave when that box is disabled.
bool frm_SMS_Setting_K::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            for (int tab = 0; tab < Tabs; ++tab) {
                if (watched == CheBox[tab]) {
                    (TxT[tab]->isEnabled() ? static_cast<QWidget*>(TxT[tab]) : cmdSave)->setFocus(Qt::TabFocusReason);
                    // Returning true ends the key press here, so neither the check box nor the
                    // base class handles it a second time.
                    return true;
                }
            }
        }
    }
    // Other events, and Enter on any control that is not one of the switches, keep the base
    // class's handling.
    return SettingsForm::eventFilter(watched, event);
}
