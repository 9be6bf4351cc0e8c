#include "cash/frm_b_kelvash.h"

#include "core/data_helpers.h"
#include "core/msgbox.h"
#include "forms_common/edit_keys.h"
#include "forms_common/input_helpers.h"
#include "shell/users.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {
namespace FrmBKelvashTexts {
const QString Caption = QStringLiteral("تعريف صندوقداران");
const QString Code = QStringLiteral(":كد صندوقدار");
const QString Name = QStringLiteral(":نام");
const QString Family = QStringLiteral(":نام خانوادگي");
const QString Lowest = QStringLiteral(":حد اقل موجودي");
const QString Highest = QStringLiteral(":حد اكثر موجودي");
const QString Rial = QStringLiteral("ريال");
const QString Account = QStringLiteral(":كد حساب");
const QString Heading = QStringLiteral(":كد سرفصل");
const QString Accounting = QStringLiteral("ارتباط با حسابداري");
const QString LowestAboveHighest = QStringLiteral("حد اقل موجودي نبايد بيشتر از حد اكثر موجودي باشد");
}

// The boxes after the code, in the order of the table's columns 1 to 6.
constexpr BoxColumn Columns[] = {
    {"Name_SN", 50, StoredAs::Text},  {"Fame_SN", 50, StoredAs::Text},   {"Min_SN", 5, StoredAs::Number},
    {"Max_SN", 7, StoredAs::Number}, {"Code_H", 25, StoredAs::Digits}, {"Code_SFH", 6, StoredAs::Number},
};
constexpr int FamilyBox = 2;
constexpr int LowestBox = 3;
constexpr int HighestBox = 4;
// Code_SN is a small integer, as the columns that name a cashier.
constexpr qint64 LargestCode = std::numeric_limits<qint16>::max();
}

frm_B_Kelvash::frm_B_Kelvash(QWidget* parent)
    : RecordEditor({"B_Kelvash", "Code_SN", LargestCode, FrmBKelvashTexts::Caption}, &g_Edit_B_Kelvash, parent)
{
    setObjectName(QStringLiteral("frm_B_Kelvash"));
    createCommonControls();
    createColumnBoxes(Columns);

    auto* page = new QVBoxLayout(this);
    auto* person = new QGridLayout;
    const QList<std::pair<QString, int>> rows = {
        {FrmBKelvashTexts::Code, 0}, {FrmBKelvashTexts::Name, 1}, {FrmBKelvashTexts::Family, 2}, {FrmBKelvashTexts::Lowest, 3}, {FrmBKelvashTexts::Highest, 4}};
    for (const auto& [label, box] : rows) {
        person->addWidget(new QLabel(label, this), box, 0);
        person->addWidget(TxT[box], box, 1);
    }
    person->addWidget(new QLabel(FrmBKelvashTexts::Rial, this), 3, 2);
    person->addWidget(new QLabel(FrmBKelvashTexts::Rial, this), 4, 2);
    page->addLayout(person);
    auto* frame = new QGroupBox(FrmBKelvashTexts::Accounting, this);
    auto* accounts = new QHBoxLayout(frame);
    accounts->addWidget(new QLabel(FrmBKelvashTexts::Account, frame));
    accounts->addWidget(TxT[5], 2);
    accounts->addWidget(new QLabel(FrmBKelvashTexts::Heading, frame));
    accounts->addWidget(TxT[6], 1);
    page->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSave, cmdNew, cmdCancel, cmdExit})
        buttons->addWidget(button);
    page->addLayout(buttons);
    resize(460, 300);

    // The code and the family name are required: Enter in them while empty stays.
    chainColumnBoxes({0, FamilyBox});
    openRecord();
}

// A changed code is refused while cash donations name the cashier by the old one: they do not
// follow the change as the books, cheques and payments do.
bool frm_B_Kelvash::checkInput()
{
    // A family name of blanks would be stored empty: it is no family name.
    if (TxT[FamilyBox]->text().trimmed().isEmpty())
        TxT[FamilyBox]->clear();
    if (!MDL_Check_Required(TxT[0], CheckRule::Positive) || !MDL_Check_Required(TxT[FamilyBox], CheckRule::NotEmpty))
        return false;
    // An empty box is a balance of 0, as it is stored.
    if (MDL_Box_Number(TxT[LowestBox]) > MDL_Box_Number(TxT[HighestBox])) {
        MDL_Msgbox(FrmBKelvashTexts::LowestAboveHighest, MsgKind::Notice, windowTitle());
        TxT[LowestBox]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const qint32 code = currentCode();
    if (code > 0 && MDL_Box_Number(TxT[0]) != code
        && MDL_Find_Data(Con_H, QStringLiteral("SELECT 1 FROM B_Naghd WHERE Code_SN = ? LIMIT 1"), {code}).isValid())
        return refuseCodeChange();
    return true;
}
