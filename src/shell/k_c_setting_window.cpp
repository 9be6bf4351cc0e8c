#include "shell/k_c_setting_window.h"

#include "core/data_helpers.h"
#include "core/settings_row.h"
#include "forms_common/dialog_layout.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "forms_common/text_limit.h"
#include "report_engine/print_settings.h"
#include "shell/usage_log.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace KCSettingWindowTexts {
const QString Caption = QStringLiteral("تنظيمات چاپ گزارشات");
const QString Reports = QStringLiteral("تنظيمات گزارشات");
const QString Address = QStringLiteral(":آدرس موسسه");
const QString Logo = QStringLiteral(":تصوير آرم موسسه");
const QString Card = QStringLiteral("كارت شناسايي ولمارين");
const QString CardM = QStringLiteral("كارت شناسايي ولمارين مشاركتي");
const QString CardBack = QStringLiteral(":متن پشت كارت شناسايي");
const QString CardPicture = QStringLiteral(":تصوير زمينه كارت شناسايي");
const QString Receipts = QStringLiteral("تنظيمات چاپ رسيد");
const QString Saying = QStringLiteral(":حديث");
const QString Note = QStringLiteral(":تذكر");
const QString Signature = QStringLiteral(":امضاء");
}

// The program's one row of print settings.
constexpr qint32 RowKey = -10;

// The boxes with their columns. Each takes what its column takes; the card fields are stored
// without surrounding blanks, the receipt fields as typed.
struct PrintText {
    int index;
    const char* column;
    int maxLength;
    bool severalLines;
    bool trimmed;
};
constexpr PrintText Boxes[] = {
    {0, "Add_Company", 250, false, true},     {1, "Titr_Cart", 50, false, true},
    {2, "Matn_Cart", 500, true, true},        {3, "Titr_CartM", 50, false, true},
    {4, "Matn_CartM", 500, true, true},       {5, "Matn_R_Hadis", 100, false, false},
    {6, "Matn_R_Tazakor", 100, false, false}, {7, "Matn_R_Emza1", 50, true, false},
    {8, "Matn_R_Emza2", 50, true, false},     {9, "Matn_R_Emza3", 50, true, false},
};
constexpr int LastBox = 9;
// The one box in which Enter starts a new line instead of moving on.
constexpr int NewLineBox = 2;

// The picture places by the print settings they show (print_settings.h).
struct PicturePlace {
    int index;
    const char* setting;
};
constexpr PicturePlace Pictures[] = {{0, "Pic_Logo"}, {1, "Pic_Cart"}, {2, "Pic_CartM"}};

bool plainEnter(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}

frm_K_C_Setting::frm_K_C_Setting(QWidget* parent)
    : SettingsForm(parent, QStringLiteral("frm_K_C_Setting"), KCSettingWindowTexts::Caption)
{
    createControls();
    layOut();
    Form_Load();
    L_Data();
}

void frm_K_C_Setting::createControls()
{
    for (const PrintText& box : Boxes) {
        if (box.severalLines) {
            auto* edit = TxT.create<QPlainTextEdit>(this, box.index);
            edit->setTabChangesFocus(true);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            MDL_Limit_Text(edit, box.maxLength);
        } else {
            TxT.create<QLineEdit>(this, box.index)->setMaxLength(box.maxLength);
        }
    }
    for (int i : {1, 3})
        static_cast<QLineEdit*>(TxT[i])->setAlignment(Qt::AlignCenter);
    for (const PicturePlace& place : Pictures) {
        PictureBox* picture = PicI.create(this, place.index, *MDL_Print_Setting(QLatin1String(place.setting)));
        connect(picture, &PictureBox::clicked, this, [this, index = place.index] { PicI_Click(index); });
    }
    createButtons();
}

void frm_K_C_Setting::layOut()
{
    PicI[0]->setFixedSize(96, 96);
    for (int i : {1, 2})
        PicI[i]->setFixedSize(172, 108);
    for (int i : {2, 4})
        TxT[i]->setFixedHeight(72);
    for (int i : {7, 8, 9})
        TxT[i]->setFixedHeight(48);

    // The logo beside the address: one under the other the window is taller than a 768-line
    // screen.
    auto* reports = new QGroupBox(KCSettingWindowTexts::Reports);
    auto* reportFields = new QGridLayout(reports);
    reportFields->addWidget(new QLabel(KCSettingWindowTexts::Address), 0, 0);
    reportFields->addWidget(TxT[0], 0, 1);
    reportFields->addWidget(new QLabel(KCSettingWindowTexts::Logo), 0, 2);
    reportFields->addWidget(PicI[0], 0, 3);
    reportFields->setColumnStretch(1, 1);

    const auto card = [this](const QString& caption, int title, int text, int picture) {
        auto* frame = new QGroupBox(caption);
        auto* fields = new QVBoxLayout(frame);
        fields->addWidget(new QLabel(KCSettingWindowTexts::CardBack));
        fields->addWidget(TxT[title]);
        fields->addWidget(TxT[text]);
        fields->addWidget(new QLabel(KCSettingWindowTexts::CardPicture));
        fields->addWidget(PicI[picture], 0, Qt::AlignHCenter);
        return frame;
    };

    auto* receipts = new QGroupBox(KCSettingWindowTexts::Receipts);
    auto* receiptFields = new QGridLayout(receipts);
    receiptFields->addWidget(new QLabel(KCSettingWindowTexts::Saying), 0, 0);
    receiptFields->addWidget(TxT[5], 0, 1, 1, 5);
    receiptFields->addWidget(new QLabel(KCSettingWindowTexts::Note), 1, 0);
    receiptFields->addWidget(TxT[6], 1, 1, 1, 5);
    for (int i = 0; i < 3; ++i) {
        receiptFields->addWidget(new QLabel(KCSettingWindowTexts::Signature), 2, 2 * i);
        receiptFields->addWidget(TxT[7 + i], 2, 2 * i + 1);
    }

    auto* cards = new QHBoxLayout;
    cards->addWidget(card(KCSettingWindowTexts::Card, 1, 2, 1));
    cards->addWidget(card(KCSettingWindowTexts::CardM, 3, 4, 2));

    auto* page = new QVBoxLayout(this);
    page->addWidget(reports);
    page->addLayout(cards);
    page->addWidget(receipts);
    page->addLayout(MDL_Button_Row({cmdSave, cmdExit}));
    setMinimumWidth(620);

    // Tab goes through the boxes in order, each picture after the box its frame starts with.
    QList<QWidget*> order{TxT[0], PicI[0], TxT[1], TxT[2], PicI[1], TxT[3], TxT[4], PicI[2]};
    for (int i = 5; i <= LastBox; ++i)
        order << TxT[i];
    order << cmdSave << cmdExit;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QList<SettingsBox> frm_K_C_Setting::boxes() const
{
    QList<SettingsBox> boxes;
    for (const PrintText& box : Boxes)
        boxes.append({TxT[box.index], QLatin1String(box.column), box.trimmed});
    return boxes;
}

// A text column holding NULL shows as an empty box; a picture that cannot be shown leaves its
// place empty and is named in a message, and stays stored. Nothing here stops the window from
// opening; a row that could not be read is reported and not saved over.
void frm_K_C_Setting::L_Data()
{
    MDL_Form_Clear(this);
    QStringList pictureColumns;
    for (PictureBox* place : PicI.elements())
        pictureColumns << place->setting().column << place->setting().sizeColumn;
    readSettings(
        QStringLiteral("K_C_Setting"), QStringLiteral("ID_St"), RowKey, boxes(),
        [this](const Recordset& rs) {
            for (PictureBox* place : PicI.elements())
                MdlPicSave_LoadPicture(rs, place->setting().column, place->setting().sizeColumn, place);
            // Here, so that the row read again after a save refused names them too.
            MDL_Tell_Unshown_Pictures(this, PicI.elements());
        },
        pictureColumns);
}

// The texts and the pictures the clerk changed go into the row in one statement, all of them or
// none, and only over the texts and pictures as read: another workstation's picture is not put
// back, and a stored picture this window could not show is not taken away unasked.
bool frm_K_C_Setting::S_Data()
{
    if (refuseUnread())
        return false;
    QList<ColumnValue> values = MDL_Settings_Box_Values(boxes());
    for (PictureBox* place : PicI.elements()) {
        if (place->changed())
            values += MdlPicSave_SavePicture(place->picture(), place->setting().column, place->setting().sizeColumn);
    }
    if (!saveSettingsRow(QStringLiteral("K_C_Setting"), QStringLiteral("ID_St"), RowKey, values))
        return false;
    for (PictureBox* place : PicI.elements())
        place->setSaved();
    MDL_Log_Operation(5, 0, windowTitle());
    return true;
}

bool frm_K_C_Setting::Form_KeyDown(QKeyEvent* event)
{
    if (plainEnter(event)) {
        QWidget* focused = QApplication::focusWidget();
        for (const PrintText& box : Boxes) {
            if (TxT[box.index] != focused || box.index == NewLineBox)
                continue;
            (box.index == LastBox ? static_cast<QWidget*>(cmdSave) : TxT[box.index + 1])->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return SettingsForm::Form_KeyDown(event);
}

void frm_K_C_Setting::PicI_Click(int Index)
{
    MDL_Choose_Picture(PicI[Index]);
}
