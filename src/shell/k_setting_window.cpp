/*
 * Builds a form of seven one-line boxes from a single table, fills them from the K_Setting row
 * keyed by g_ID_SH and writes them back to that row. The table ties each box to its column and,
 * for the captions, to a program-wide string. Loading passes all the boxes to the row reader,
 * while saving converts the first two values itself and takes only the captions from the table.
 * The program-wide values change only after the row has been saved.
 */
#include "shell/k_setting_window.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/settings_row.h"
#include "forms_common/dialog_layout.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "shell/usage_log.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace KSettingWindowTexts {
const QString Caption = QStringLiteral("تنظيمات ولمارين");
const QString RowLimit = QStringLiteral(":تعداد ركورد نمايشي");
const QString BackupFolder = QStringLiteral(":مسير پشتيبانگيري خودكار");
const QString Benefactors = QStringLiteral("اطلاعات اختصاصي ولمارين");
const QString Participating = QStringLiteral("اطلاعات اختصاصي ولمارين مشاركتي");
const QString CashDonations = QStringLiteral("اطلاعات اختصاصي كمك نقدي ولمارين ");
const QString TextField = QStringLiteral(":اطلاعات متني");
const QString SelectableField = QStringLiteral(":اطلاعات انتخابي");
}

// The boxes in order with their columns, input limits and, for the captions, the program-wide
// copies a save refreshes.
struct SettingBox {
    int index;
    const char* column;
    int maxLength;
    // Null for the two boxes S_Data handles itself. A non-null pointer also marks the box as a
    // caption, which is what boxes(true) selects by.
    QString* copy;
};
const SettingBox Boxes[] = {
    {0, "TOP_Select", 5, nullptr}, {1, "BackDir", 100, nullptr}, {2, "SXM1", 50, &g_SXM1}, {3, "SX1", 50, &g_SX1},
    {4, "KMXM1", 50, &g_KMXM1},    {5, "KMX1", 50, &g_KMX1},      {6, "KNX1", 50, &g_KNX1},
};
// Must stay the highest index in Boxes: the tab chain runs from 0 to here without gaps.
constexpr int LastBox = 6;

}

Frm_K_Setting::Frm_K_Setting(QWidget* parent)
    : SettingsForm(parent, QStringLiteral("Frm_K_Setting"), KSettingWindowTexts::Caption)
{
    // The order matters: layOut places the boxes and buttons made here, and L_Data fills those
    // boxes.
    createControls();
    layOut();
    Form_Load();
    L_Data(g_ID_SH);
}

void Frm_K_Setting::createControls()
{
    for (const SettingBox& box : Boxes)
        TxT.create(this, box.index)->setMaxLength(box.maxLength);
    MDL_Digits_Only(TxT[0]);
    // A folder is written left to right in a Latin font.
    TxT[1]->setLayoutDirection(Qt::LeftToRight);
    TxT[1]->setAlignment(Qt::AlignLeft);
    TxT[1]->setFont(QFont(QStringLiteral("Arial")));
    createButtons();
}

void Frm_K_Setting::layOut()
{
    auto* general = new QFormLayout;
    general->addRow(KSettingWindowTexts::RowLimit, TxT[0]);
    general->addRow(KSettingWindowTexts::BackupFolder, TxT[1]);
    TxT[0]->setMaximumWidth(90);

    // The form layout makes the frame the parent of the boxes placed in it; TxT still reaches them
    // by index.
    const auto group = [](const QString& caption, QList<std::pair<QString, QLineEdit*>> rows) {
        auto* frame = new QGroupBox(caption);
        auto* fields = new QFormLayout(frame);
        for (const auto& [label, box] : rows)
            fields->addRow(label, box);
        return frame;
    };
    auto* page = new QVBoxLayout(this);
    page->addLayout(general);
    page->addWidget(group(KSettingWindowTexts::Benefactors, {{KSettingWindowTexts::TextField, TxT[2]}, {KSettingWindowTexts::SelectableField, TxT[3]}}));
    page->addWidget(group(KSettingWindowTexts::Participating, {{KSettingWindowTexts::TextField, TxT[4]}, {KSettingWindowTexts::SelectableField, TxT[5]}}));
    page->addWidget(group(KSettingWindowTexts::CashDonations, {{KSettingWindowTexts::SelectableField, TxT[6]}}));
    page->addLayout(MDL_Button_Row({cmdSave, cmdExit}));
    setMinimumWidth(460);

    // Enter and Tab go from each box to the next and from the last to Save.
    for (int i = 0; i < LastBox; ++i)
        QWidget::setTabOrder(TxT[i], TxT[i + 1]);
    QWidget::setTabOrder(TxT[LastBox], cmdSave);
    QWidget::setTabOrder(cmdSave, cmdExit);
}

// A column holding NULL shows as an empty box; the boxes after it are still filled.
void Frm_K_Setting::L_Data(qint32 code)
{
    Q_UNUSED(code);
    MDL_Form_Clear(this);
    readSettings(QStringLiteral("K_Setting"), QStringLiteral("ID_SH"), g_ID_SH, boxes(false));
}

bool Frm_K_Setting::S_Data(qint32 code)
{
    // Leaves before anything is written, logged or copied.
    if (refuseUnread())
        return false;
    // The box holds at most five characters, so digits give at most 99999, which fits qint32.
    const qint32 rowLimit = qint32(MDL_Val(TxT[0]->text()));
    const QString backupFolder = TxT[1]->text().trimmed();
    QList<ColumnValue> values{{QStringLiteral("TOP_Select"), rowLimit}, {QStringLiteral("BackDir"), backupFolder}};
    // Captions only: boxes(false) would list TOP_Select and BackDir a second time.
    values += MDL_Settings_Box_Values(boxes(true));
    values.append({QStringLiteral("ID_U"), g_Code_U});
    // A failed save returns here, so the running program keeps its former limit, folder and
    // captions.
    if (!saveSettingsRow(QStringLiteral("K_Setting"), QStringLiteral("ID_SH"), g_ID_SH, values))
        return false;
    // The code goes only into the log; the row written is g_ID_SH's whatever is passed.
    MDL_Log_Operation(4, code, windowTitle());

    g_TOP_Select = rowLimit;
    // The folder as stored, so the backup dialogs start where the next run would.
    g_BackDir = backupFolder;
    for (const SettingBox& box : Boxes) {
        // Writes through the table's pointer, so box 2 sets g_SXM1.
        if (box.copy)
            *box.copy = MDL_Stored_Letters(TxT[box.index]->text());
    }
    return true;
}

bool Frm_K_Setting::saveSettings()
{
    return S_Data(g_ID_SH);
}

QList<SettingsBox> Frm_K_Setting::boxes(bool captionsOnly) const
{
    QList<SettingsBox> shown;
    for (const SettingBox& box : Boxes) {
        // With captionsOnly true this keeps boxes 2 to 6; with false, all seven.
        if (box.copy || !captionsOnly)
            shown.append({TxT[box.index], QLatin1String(box.column)});
    }
    return shown;
}
