/*
 * Edits one collector through a table of columns: RecordEditor creates the boxes from Columns,
 * links them for Enter and opens the record, while this class adds the layout and the checks
 * before saving. All boxes have to exist before the layout places them. The record is opened last,
 * and only if the form guard lets the window through.
 */
#include "benefactors/frm_k_tahsildar.h"

#include "core/data_helpers.h"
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
namespace FrmKTahsildarTexts {
const QString Caption = QStringLiteral("تعريف تحصيلداران");
const QString Code = QStringLiteral(":كد تحصيلدار");
const QString Name = QStringLiteral(":نام و نام  خانوادگي");
const QString Tel = QStringLiteral(":تلفن");
const QString Mobile = QStringLiteral(":همراه");
const QString Commission = QStringLiteral(":درصد پورسانت");
const QString Percent = QStringLiteral("%");
const QString Account = QStringLiteral(":كد حسابداري");
const QString Heading = QStringLiteral(":سرفصل");
const QString Debtors = QStringLiteral("ارتباط با حسابداري/ بدهكاران");
const QString Memorandum = QStringLiteral("ارتباط با حسابداري/ انتظامي");
}

// The boxes after the code, in the order of the table's columns 1 to 8.
constexpr BoxColumn Columns[] = {
    {"Name_KT", 50, StoredAs::Text},        {"Tel", 10, StoredAs::DigitText},   {"Mobile", 11, StoredAs::DigitText},
    {"Darsad_KT", 2, StoredAs::Number},     {"Code_H", 20, StoredAs::DigitText}, {"Code_SF", 20, StoredAs::Number},
    {"Code_Hz", 20, StoredAs::DigitText},   {"Code_SFz", 20, StoredAs::Number},
};
// Indexes into TxT, where box 0 is the code; the name is therefore box 1 although it is entry 0 of
// Columns.
constexpr int NameBox = 1;
// The boxes of Code_SF and Code_SFz, entries 5 and 7 of Columns shifted by one for the code box.
constexpr int HeadingBoxes[] = {6, 8};
// The largest code Code_KT holds (a small integer, as the columns that name a collector).
constexpr qint64 LargestCode = std::numeric_limits<qint16>::max();

}

Frm_K_Tahsildar::Frm_K_Tahsildar(QWidget* parent)
    : RecordEditor({"K_Tahsildar", "Code_KT", LargestCode, FrmKTahsildarTexts::Caption}, &g_Edit_K_Tahsildar, parent)
{
    setObjectName(QStringLiteral("Frm_K_Tahsildar"));
    createCommonControls();
    // Entry n of the table becomes box n + 1, so inserting a column shifts NameBox, HeadingBoxes
    // and the box numbers in the layout below.
    createColumnBoxes(Columns);

    auto* page = new QVBoxLayout(this);
    auto* person = new QGridLayout;
    // The number serves twice, as the TxT index and as the grid row, so the commission, box 4,
    // lands in row 4, where the percent sign is added.
    const QList<std::pair<QString, int>> rows = {{FrmKTahsildarTexts::Code, 0}, {FrmKTahsildarTexts::Name, 1}, {FrmKTahsildarTexts::Tel, 2},
                                                 {FrmKTahsildarTexts::Mobile, 3}, {FrmKTahsildarTexts::Commission, 4}};
    for (const auto& [label, box] : rows) {
        person->addWidget(new QLabel(label, this), box, 0);
        person->addWidget(TxT[box], box, 1);
    }
    person->addWidget(new QLabel(FrmKTahsildarTexts::Percent, this), 4, 2);
    page->addLayout(person);
    // Each frame takes two neighbouring boxes, the account and the heading after it: 5 with 6,
    // then 7 with 8. The pairs must stay adjacent in Columns.
    for (const auto& [title, first] : {std::pair{FrmKTahsildarTexts::Debtors, 5}, std::pair{FrmKTahsildarTexts::Memorandum, 7}}) {
        auto* frame = new QGroupBox(title, this);
        auto* row = new QHBoxLayout(frame);
        row->addWidget(new QLabel(FrmKTahsildarTexts::Account, frame));
        row->addWidget(TxT[first], 1);
        row->addWidget(new QLabel(FrmKTahsildarTexts::Heading, frame));
        row->addWidget(TxT[first + 1], 1);
        page->addWidget(frame);
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSave, cmdNew, cmdCancel, cmdExit})
        buttons->addWidget(button);
    page->addLayout(buttons);

    // The code and the name are required: Enter in them while empty stays.
    chainColumnBoxes({0, NameBox});

    // A refusal leaves the window built but without a record.
    if (!MDL_Form_Guard(this))
        return;
    openRecord();
}

// A heading beyond what the column holds is refused before the database would be.
bool Frm_K_Tahsildar::checkInput()
{
    // The code must be above 0 and the name filled in; the second check is not reached while the
    // first fails, so one problem is handled at a time.
    if (!MDL_Check_Required(TxT[0], CheckRule::Positive) || !MDL_Check_Required(TxT[NameBox], CheckRule::NotEmpty))
        return false;
    for (int box : HeadingBoxes) {
        // The box takes 20 characters but a 64-bit number has at most 19 digits, so the length
        // limit alone is not enough. The highest heading accepted is 9,223,372,036,854,775,806.
        if (!checkAtMost(TxT[box], std::numeric_limits<qint64>::max() - 1))
            return false;
    }
    return true;
}
