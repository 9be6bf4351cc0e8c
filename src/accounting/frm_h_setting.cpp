/*
 * Edits the accounting columns of the settings row and switches the program to the accounting
 * database of the chosen period. The table kBoxes drives the window: the constructor makes one TxT
 * box for each entry, boxes() pairs the boxes with their columns for reading, and S_Data walks the
 * same table to write them. An entry's position is therefore the index of its box throughout.
 * S_Data writes the row first and applies the period afterwards, so a period whose database cannot
 * be opened is still saved.
 */
#include "accounting/frm_h_setting.h"

#include "accounting/accounting_database.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/dialog_layout.h"
#include "forms_common/form_controls.h"
#include "forms_common/input_helpers.h"
#include "shell/usage_log.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace FrmHSettingTexts {
const QString Caption = QStringLiteral("تنظيمات ارتباط با حسابداري");
const QString Descriptions = QStringLiteral("شرح در ثبت حسابداري");
const QString ServiceOrders = QStringLiteral("ارتباط با حسابداري/ سفارش خدمات");
const QString ServicesReceived = QStringLiteral("ارتباط با حسابداري/ دريافت خدمات از ولمارين");
const QString Wreaths = QStringLiteral("ارتباط با حسابداري/تاج گل");
// Our own: the accounting procedures take the period in two characters.
const QString BadPeriod = QStringLiteral("سال مالي بايد عددي از 0 تا 99 باشد");
const QString NoDatabase = QStringLiteral("بانك اطلاعاتي حسابداري سال مالي %1 وجود ندارد");
}

// A box: its column, label, frame, the most it takes, and whether it takes digits only and is
// stored as a number.
struct Box {
    const char* column;
    const char* label;
    int frame;
    int length;
    // Limits what can be typed, while number decides how the value is stored. The two differ for
    // the account codes: they take digits only but are kept as text, because 25 digits do not fit
    // a 64-bit integer and leading zeros would be lost.
    bool digits;
    bool number;
};

// The values index the frames and grids arrays in the constructor. Period has no group box, so its
// place in both arrays stays null.
enum Frame { Descriptions, Period, ServiceOrders, ServicesReceived, Wreaths };

// The position of an entry is the index of its TxT box. Entries of one frame appear there from top
// to bottom in this order.
const Box kBoxes[] = {
    {"SharhS", ":كمك نقدي", Descriptions, 50, false, false},
    {"SharhSM", ":صدور قبوض", Descriptions, 50, false, false},
    {"SharhVM", ":وصول قبوض", Descriptions, 50, false, false},
    {"SharhBM", ":برگشت قبوض", Descriptions, 50, false, false},
    {"Sharh_Check", ":دريافت چك", Descriptions, 50, false, false},
    {"Dore", ":سال مالي", Period, 5, true, true},
    {"Code_H_KTH", ":كد حساب", ServiceOrders, 25, true, false},
    {"Code_SF_KTH", ":كد سرفصل", ServiceOrders, 7, true, true},
    {"Sharh_KTH", ":شرح سند", ServiceOrders, 50, false, false},
    {"Code_H_KH", ":كد حساب", ServicesReceived, 25, true, false},
    {"Code_SF_KH", ":كد سرفصل", ServicesReceived, 7, true, true},
    {"Sharh_KH", ":شرح سند", ServicesReceived, 50, false, false},
    {"Code_H_KT", ":كد حساب", Wreaths, 25, true, false},
    {"Code_SF_KT", ":كد سرفصل", Wreaths, 7, true, true},
    {"Sharh_KT", ":شرح سند", Wreaths, 50, false, false},
    {"Sharh_KTP", ":شرح سند تسويه", Wreaths, 50, false, false},
};
// The position of the Dore entry, counted from 0: five descriptions stand before it. An entry
// added or removed ahead of it has to be matched here, or another box would be checked and applied
// as the period.
constexpr int PeriodBox = 5;
// A description box shows this many characters whole: the texts the schema upgrade writes there
// (the cheque and the wreath settlement descriptions) and most a user types.
constexpr int DescriptionShown = 32;

// The period typed, or nullopt when it is not a whole number from 0 to the largest period.
std::optional<int> typedPeriod(const QString& text)
{
    // An empty box means period 0, that is, no accounting database. Other text has to convert as a
    // whole, so "97" gives 97, while a number above MaxAccountingPeriod gives nullopt even though
    // the box has room for five characters.
    if (text.trimmed().isEmpty())
        return 0;
    bool number = false;
    const int period = text.trimmed().toInt(&number);
    if (!number || period < 0 || period > MaxAccountingPeriod)
        return std::nullopt;
    return period;
}
}

bool MDL_Apply_Accounting_Period(int period)
{
    // The period must fit 16 bits, which the callers have to see to. Both globals are set before
    // MDL_Attach_Accounting, which is given no argument, and they are not put back if the opening
    // below fails.
    g_Dore = qint16(period);
    g_DBName_Hesab = MDL_Accounting_Database(period);
    MDL_Attach_Accounting();
    // ConH may still be open on the database of the previous period, so it is closed before it is
    // opened under the new name.
    ConH.close();
    // For period 0 it is enough that ConH opens. For any other period the accounting database must
    // also be reachable over Con_H; if either test fails the user gets the message and the caller
    // gets false.
    if (MDL_Open_On_Engine(ConH, g_DBName_Hesab, false).ok && (period == 0 || MDL_Accounting_Reachable(Con_H, g_DBName_Hesab)))
        return true;
    MDL_Msgbox(FrmHSettingTexts::NoDatabase.arg(period), MsgKind::Warning, FrmHSettingTexts::Caption);
    return false;
}

frm_H_Setting::frm_H_Setting(QWidget* parent)
    : SettingsForm(parent, QStringLiteral("frm_H_Setting"), FrmHSettingTexts::Caption)
{
    QGroupBox* frames[] = {new QGroupBox(FrmHSettingTexts::Descriptions, this), nullptr, new QGroupBox(FrmHSettingTexts::ServiceOrders, this),
                           new QGroupBox(FrmHSettingTexts::ServicesReceived, this), new QGroupBox(FrmHSettingTexts::Wreaths, this)};
    QGridLayout* grids[5] = {};
    auto* periodRow = new QHBoxLayout;
    for (int frame : {Descriptions, ServiceOrders, ServicesReceived, Wreaths})
        grids[frame] = new QGridLayout(frames[frame]);
    for (int index = 0; index < int(std::size(kBoxes)); ++index) {
        const Box& box = kBoxes[index];
        QLineEdit* edit = TxT.create(this, index);
        edit->setMaxLength(box.length);
        if (box.digits)
            MDL_Digits_Only(edit);
        else
            edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * DescriptionShown);
        auto* label = new QLabel(QString::fromUtf8(box.label), this);
        // The period goes into a row of its own above the frames. The continue matters, because
        // there is no grid for this frame and the code below would use a null pointer.
        if (box.frame == Period) {
            periodRow->addWidget(label);
            periodRow->addWidget(edit);
            periodRow->addStretch(1);
            continue;
        }
        QGridLayout* grid = grids[box.frame];
        // Read once before the label is added, since adding it raises rowCount and the edit box
        // would land one row lower.
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    }
    createButtons();
    QHBoxLayout* buttons = MDL_Leading_Button_Row({cmdSave, cmdExit});
    auto* window = new QVBoxLayout(this);
    window->addLayout(periodRow);
    // Two columns of frames: one column of all four is taller than a 768-line screen.
    auto* columns = new QGridLayout;
    columns->addWidget(frames[Descriptions], 0, 0);
    columns->addWidget(frames[ServiceOrders], 1, 0);
    columns->addWidget(frames[Wreaths], 0, 1);
    columns->addWidget(frames[ServicesReceived], 1, 1);
    window->addLayout(columns);
    window->addLayout(buttons);
    Form_Load();
    // Comes last because it fills the boxes created above.
    L_Data();
}

QList<SettingsBox> frm_H_Setting::boxes() const
{
    QList<SettingsBox> all;
    for (int index = 0; index < int(std::size(kBoxes)); ++index)
        all.append(SettingsBox(TxT[index], QLatin1String(kBoxes[index].column)));
    return all;
}

void frm_H_Setting::L_Data()
{
    readSettings(QStringLiteral("K_Setting"), QStringLiteral("ID_SH"), g_ID_SH, boxes());
}

bool frm_H_Setting::readyToSave()
{
    // Tests whether there is a value, not what it is, so period 0 passes. On a refusal the focus
    // returns to the period box.
    if (typedPeriod(TxT[PeriodBox]->text()))
        return true;
    MDL_Msgbox(FrmHSettingTexts::BadPeriod, MsgKind::Warning, windowTitle());
    TxT[PeriodBox]->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frm_H_Setting::S_Data()
{
    if (refuseUnread())
        return false;
    // Checked again because S_Data is public and can be called without readyToSave; without a
    // valid period nothing is written.
    const std::optional<int> period = typedPeriod(TxT[PeriodBox]->text());
    if (!period)
        return false;
    QList<ColumnValue> values;
    for (int index = 0; index < int(std::size(kBoxes)); ++index) {
        // Numeric columns are stored from the trimmed text, and an empty box becomes 0. The other
        // columns take the text exactly as typed, spaces included.
        const QString text = TxT[index]->text().trimmed();
        values.append({QLatin1String(kBoxes[index].column),
                       kBoxes[index].number ? QVariant(text.toLongLong()) : QVariant(TxT[index]->text())});
    }
    values.append({QStringLiteral("ID_U"), g_Code_U});
    if (!saveSettingsRow(QStringLiteral("K_Setting"), QStringLiteral("ID_SH"), g_ID_SH, values))
        return false;
    MDL_Log_Operation(4, g_ID_SH, windowTitle());
    // The result is left out of the return value: the row is already written, and the user has
    // been told if the database did not open.
    MDL_Apply_Accounting_Period(*period);
    return true;
}
