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
namespace Texts {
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
struct Column {
    const char* name;
    int maxLength;
    bool number;  // stored as its numeric value
};
constexpr Column Columns[] = {
    {"Name_KT", 50, false}, {"Tel", 10, false}, {"Mobile", 11, false}, {"Darsad_KT", 2, true},
    {"Code_H", 20, false},  {"Code_SF", 20, true}, {"Code_Hz", 20, false}, {"Code_SFz", 20, true},
};
constexpr int NameBox = 1;
constexpr int LastBox = 8;
constexpr int HeadingBoxes[] = {6, 8};
// The largest code Code_KT holds (a small integer, as the columns that name a collector).
constexpr qint64 LargestCode = std::numeric_limits<qint16>::max();

const Column& columnOf(int box)
{
    return Columns[box - 1];
}

}

Frm_K_Tahsildar::Frm_K_Tahsildar(QWidget* parent)
    : RecordEditor({"K_Tahsildar", "Code_KT", LargestCode, Texts::Caption}, &g_Edit_K_Tahsildar, parent)
{
    setObjectName(QStringLiteral("Frm_K_Tahsildar"));
    createCommonControls();
    for (int box = NameBox; box <= LastBox; ++box) {
        QLineEdit* edit = TxT.create(this, box);
        edit->setMaxLength(columnOf(box).maxLength);
        if (box != NameBox)
            MDL_Digits_Only(edit);
    }

    auto* page = new QVBoxLayout(this);
    auto* person = new QGridLayout;
    const QList<std::pair<QString, int>> rows = {{Texts::Code, 0}, {Texts::Name, 1}, {Texts::Tel, 2},
                                                 {Texts::Mobile, 3}, {Texts::Commission, 4}};
    for (const auto& [label, box] : rows) {
        person->addWidget(new QLabel(label, this), box, 0);
        person->addWidget(TxT[box], box, 1);
    }
    person->addWidget(new QLabel(Texts::Percent, this), 4, 2);
    page->addLayout(person);
    for (const auto& [title, first] : {std::pair{Texts::Debtors, 5}, std::pair{Texts::Memorandum, 7}}) {
        auto* frame = new QGroupBox(title, this);
        auto* row = new QHBoxLayout(frame);
        row->addWidget(new QLabel(Texts::Account, frame));
        row->addWidget(TxT[first], 1);
        row->addWidget(new QLabel(Texts::Heading, frame));
        row->addWidget(TxT[first + 1], 1);
        page->addWidget(frame);
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSave, cmdNew, cmdCancel, cmdExit})
        buttons->addWidget(button);
    page->addLayout(buttons);

    QList<EnterStep> steps;
    for (int box = 0; box <= LastBox; ++box) {
        QLineEdit* from = TxT[box];
        QWidget* next = box == LastBox ? static_cast<QWidget*>(cmdSave) : TxT[box + 1];
        EnterStep step{from, [next] { return next; }};
        // The code and the name are required: Enter in them while empty stays.
        if (box <= NameBox)
            step.when = [from] { return !from->text().isEmpty(); };
        steps << step;
    }
    setEnterChain(steps);

    if (!MDL_Form_Guard(this))
        return;
    openRecord();
}

// A heading beyond what the column holds is refused before the database would be.
bool Frm_K_Tahsildar::checkInput()
{
    if (!MDL_Check_Required(TxT[0], CheckRule::Positive) || !MDL_Check_Required(TxT[NameBox], CheckRule::NotEmpty))
        return false;
    for (int box : HeadingBoxes) {
        if (!checkAtMost(TxT[box], std::numeric_limits<qint64>::max() - 1))
            return false;
    }
    return true;
}

void Frm_K_Tahsildar::readRow(const Recordset& rs)
{
    MDL_Show_Stored(TxT[0], MDL_Null_To_Empty(rs.value(QStringLiteral("Code_KT"))).toString());
    for (int box = NameBox; box <= LastBox; ++box)
        MDL_Show_Stored(TxT[box], MDL_Null_To_Empty(rs.value(QLatin1String(columnOf(box).name))).toString());
}

void Frm_K_Tahsildar::writeRow(Recordset& rs)
{
    rs.setValue(QStringLiteral("Code_KT"), MDL_Box_Number(TxT[0]));
    for (int box = NameBox; box <= LastBox; ++box) {
        const Column& column = columnOf(box);
        rs.setValue(QLatin1String(column.name),
                    column.number ? QVariant(MDL_Box_Number(TxT[box])) : QVariant(MDL_Box_Text(TxT[box])));
    }
}
