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
#include "report_engine/print_settings.h"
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

QStringList pictureColumns()
{
    return {QStringLiteral("Pic_Ghabz"), QStringLiteral("Size_Ghabz")};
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
    PictureBox* picture = PicI.create(this, 0, *MDL_Print_Setting(QStringLiteral("Pic_Ghabz")));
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
// use would otherwise take away the picture every office prints. One that cannot be shown is
// named in a message, and stays stored.
void frm_KM_Setting::L_Data(qint32 office)
{
    MDL_Form_Clear(this);
    m_pictureRead.forget();
    readSettings(QStringLiteral("KM_Setting"), QStringLiteral("ID_SH"), office, textBoxes());
    Recordset picture;
    m_readFailed = m_readFailed
                   || !MDL_Open_Recordset(picture, Con_H,
                                          QStringLiteral("SELECT Pic_Ghabz, Size_Ghabz FROM K_C_Setting WHERE ID_St = ?"),
                                          RecordsetMode::Read, {PictureRowKey});
    if (m_readFailed)
        return;
    m_pictureRead.take(picture, pictureColumns());
    MdlPicSave_LoadPicture(picture, QStringLiteral("Pic_Ghabz"), QStringLiteral("Size_Ghabz"), PicI[0]);
    MDL_Tell_Unshown_Pictures(this, PicI.elements());
}

// The texts and the picture are one unit: both saved, or neither. The picture is every office's,
// so it is written only when this window changed it, and then only over the picture it read;
// another workstation's picture is never put back to the one read here.
bool frm_KM_Setting::S_Data(qint32 office)
{
    if (refuseUnread())
        return false;
    const QList<ColumnValue> texts = MDL_Settings_Box_Values(textBoxes());
    const bool pictureChanged = PicI[0]->changed();
    WriteResult pictureWritten = WriteResult::Written;
    WriteResult written = WriteResult::Failed;
    ReadStamp pictureStored;
    const bool saved = MDL_Run_In_Transaction(Con_H, QStringLiteral("S_Data"), [&] {
        // The picture before the texts: a picture refused leaves the texts as read, to be
        // compared again.
        if (pictureChanged && !writePicture(pictureWritten, pictureStored))
            return false;
        written = writeSettingsRow(QStringLiteral("KM_Setting"), QStringLiteral("ID_SH"), office, texts);
        return written == WriteResult::Written;
    });
    if (pictureWritten == WriteResult::Changed || written == WriteResult::Changed) {
        MDL_Tell_Changed_Meanwhile(this);
        L_Data(office);
        return false;
    }
    if (!saved)
        return false;
    if (pictureChanged) {
        m_pictureRead = pictureStored;
        PicI[0]->setSaved();
    }
    MDL_Log_Operation(OperationKind::SaveNew, office, windowTitle());
    return true;
}

// The print settings' row is added whole when missing (its address is required); of a row
// already there only the picture is changed.
bool frm_KM_Setting::writePicture(WriteResult& written, ReadStamp& stored)
{
    written = MDL_Save_Settings_Row_As_Read(
        Con_H, QStringLiteral("K_C_Setting"), QStringLiteral("ID_St"), PictureRowKey,
        MdlPicSave_SavePicture(PicI[0]->picture(), QStringLiteral("Pic_Ghabz"), QStringLiteral("Size_Ghabz")),
        m_pictureRead, {{QStringLiteral("Add_Company"), QStringLiteral("")}});
    if (written != WriteResult::Written)
        return false;
    // What was written is what the next save of this window compares.
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT Pic_Ghabz, Size_Ghabz FROM K_C_Setting WHERE ID_St = ?"),
                            RecordsetMode::Read, {PictureRowKey}))
        return false;
    stored.take(rs, pictureColumns());
    return true;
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
