#include "receipts/frm_km_setting.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/settings_row.h"
#include "forms_common/dialog_layout.h"
#include "forms_common/form_controls.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"
#include "forms_common/text_limit.h"
#include "shell/usage_log.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace FrmKmSettingTexts {
const QString Caption = QStringLiteral("تنظيمات قبوض مشاركت");
const QString Picture = QStringLiteral(":تصوير زمينه قبض");
const QString Director = QStringLiteral("مدير عامل\n");
const QString Accountant = QStringLiteral("حسابدار\n");
const QString Collector = QStringLiteral("تحصيلدار\n");
}

// The boxes as the receipt places them: row and column span of a grid of six columns (column 0
// on the right), the longest text and whether the box takes several lines.
struct SettingBox {
    int row;
    int column;
    int span;
    int maxLength;
    bool severalLines;
};
constexpr SettingBox Boxes[] = {
    {0, 2, 2, 50, false},  {1, 0, 6, 250, true},  {2, 0, 2, 50, false}, {3, 0, 2, 50, false},
    {4, 0, 6, 250, true},  {5, 2, 4, 100, false}, {6, 4, 2, 100, true}, {6, 2, 2, 100, true},
    {6, 0, 2, 100, true},  {7, 0, 6, 250, false}, {8, 0, 6, 250, false},
};
constexpr int BoxCount = int(std::size(Boxes));
constexpr int FirstSignature = 6;
constexpr int PictureRow = 9;
constexpr qint32 PictureRowKey = -10;

QString textColumn(int box)
{
    return QStringLiteral("Matn_G") + QString::number(box);
}

}

frm_KM_Setting::frm_KM_Setting(QWidget* parent)
    : SettingsForm(parent, QStringLiteral("frm_KM_Setting"), FrmKmSettingTexts::Caption)
{
    createControls();
    layOut();
    Form_Load();
    L_Data(g_ID_SH);
}

void frm_KM_Setting::createControls()
{
    for (int box = 0; box < BoxCount; ++box) {
        if (Boxes[box].severalLines) {
            auto* edit = TxT.create<QPlainTextEdit>(this, box);
            edit->setTabChangesFocus(true);
            MDL_Limit_Text(edit, Boxes[box].maxLength);
        } else {
            TxT.create<QLineEdit>(this, box)->setMaxLength(Boxes[box].maxLength);
        }
    }
    const QString signatures[] = {FrmKmSettingTexts::Director, FrmKmSettingTexts::Accountant, FrmKmSettingTexts::Collector};
    for (int title = 0; title < 3; ++title)
        MDL_Set_Text(TxT[FirstSignature + title], signatures[title]);
    PictureBox* picture = PicI.create(this, 0);
    connect(picture, &PictureBox::clicked, this, [this] { PicI_Click(0); });
    createButtons();

    const auto next = [](QWidget* target) { return [target] { return target; }; };
    QList<EnterStep> steps;
    for (int box : {0, 2, 3, 5, 9})
        steps << EnterStep{TxT[box], next(TxT[box + 1])};
    steps << EnterStep{TxT[BoxCount - 1], next(cmdSave)};
    m_enter.setSteps(steps);
}

void frm_KM_Setting::layOut()
{
    auto* grid = new QGridLayout;
    for (int box = 0; box < BoxCount; ++box) {
        const SettingBox& place = Boxes[box];
        grid->addWidget(TxT[box], place.row, place.column, 1, place.span);
        if (place.severalLines)
            TxT[box]->setFixedHeight(box < FirstSignature ? 56 : 64);
    }
    auto* frame = new QGroupBox(FrmKmSettingTexts::Picture, this);
    frame->setObjectName(QStringLiteral("PicIF"));
    auto* framed = new QVBoxLayout(frame);
    PicI[0]->setFixedSize(178, 89);
    framed->addWidget(PicI[0]);
    grid->addWidget(frame, PictureRow, 4, 1, 2);
    for (int column = 0; column < 6; ++column)
        grid->setColumnStretch(column, 1);

    auto* window = new QVBoxLayout(this);
    window->addLayout(grid);
    window->addLayout(MDL_Button_Row({cmdSave, cmdExit}));
    resize(680, 520);
}

// The picture is shown whether or not the office has texts yet: saving the texts of a first
// use would otherwise take away the picture every office prints.
void frm_KM_Setting::L_Data(qint32 office)
{
    MDL_Form_Clear(this);
    readSettings(QStringLiteral("KM_Setting"), QStringLiteral("ID_SH"), office, textBoxes());
    Recordset picture;
    m_readFailed = m_readFailed
                   || !MDL_Open_Recordset(picture, Con_H,
                                          QStringLiteral("SELECT Pic_Ghabz, Size_Ghabz FROM K_C_Setting WHERE ID_St = ?"),
                                          RecordsetMode::Read, {PictureRowKey});
    if (m_readFailed)
        return;
    if (!picture.eof())
        MdlPicSave_LoadPicture(picture, QStringLiteral("Pic_Ghabz"), QStringLiteral("Size_Ghabz"), PicI[0]);
}

// The texts and the picture are one unit: both saved, or neither.
bool frm_KM_Setting::S_Data(qint32 office)
{
    if (refuseUnread())
        return false;
    const QList<ColumnValue> texts = MDL_Settings_Box_Values(textBoxes());
    // The print settings' row is added whole when missing (its address is required), and only
    // the picture of a row already there is changed.
    QVariantList values{PictureRowKey};
    for (const ColumnValue& value :
         MdlPicSave_SavePicture(PicI[0]->picture(), QStringLiteral("Pic_Ghabz"), QStringLiteral("Size_Ghabz")))
        values << value.value;
    WriteResult written = WriteResult::Failed;
    const bool saved = MDL_Run_In_Transaction(Con_H, QStringLiteral("S_Data"), [&] {
        written = writeSettingsRow(QStringLiteral("KM_Setting"), QStringLiteral("ID_SH"), office, texts);
        return written == WriteResult::Written
               && MDL_Command_Recordset(
                   Con_H,
                   QStringLiteral("INSERT INTO K_C_Setting (ID_St, Add_Company, Pic_Ghabz, Size_Ghabz) VALUES (?, '', ?, ?) "
                                  "ON CONFLICT (ID_St) DO UPDATE SET Pic_Ghabz = excluded.Pic_Ghabz, "
                                  "Size_Ghabz = excluded.Size_Ghabz"),
                   true, values);
    });
    if (written == WriteResult::Changed)
        tellChangedMeanwhile();
    if (saved)
        MDL_Log_Operation(OperationKind::SaveNew, office, windowTitle());
    return saved;
}

bool frm_KM_Setting::readyToSave()
{
    return MDL_Check_Required(TxT[0], CheckRule::NotEmpty);
}

bool frm_KM_Setting::saveSettings()
{
    return S_Data(g_ID_SH);
}

QList<SettingsBox> frm_KM_Setting::textBoxes() const
{
    QList<SettingsBox> boxes;
    for (int box = 0; box < BoxCount; ++box)
        boxes.append({TxT[box], textColumn(box)});
    return boxes;
}

void frm_KM_Setting::PicI_Click(int Index)
{
    MDL_Choose_Picture(PicI[Index]);
}
