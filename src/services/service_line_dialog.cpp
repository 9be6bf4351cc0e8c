#include "services/service_line_dialog.h"

#include "controls/z_price.h"
#include "controls/z_select.h"
#include "forms_common/input_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace Texts {
const QString Kind = QStringLiteral("خدمات");
const QString Description = QStringLiteral(":شرح خدمات");
const QString Count = QStringLiteral(":تعداد");
const QString Total = QStringLiteral(":جمع");
}

constexpr int DescriptionBox = 0;
constexpr int CountBox = 1;
constexpr int DescriptionLength = 100;
constexpr int CountDigits = 5;
// The count is stored in a SMALLINT column.
constexpr qint64 LargestCount = 32767;
}

ServiceLineDialog::ServiceLineDialog(const ServiceLineKind& kind, QWidget* parent)
    : LineDialog(parent, kind.name, kind.caption)
{
    createControls(kind);
    layOut(kind);
    setEnterSteps();
    Form_Load();
}

void ServiceLineDialog::createControls(const ServiceLineKind& kind)
{
    Z_Select.create(this, 0)->ReadProperties({{QStringLiteral("z_Filde_Name"), QLatin1String(kind.catalogue)},
                                              {QStringLiteral("z_ID_Name"), QLatin1String(kind.catalogueKey)},
                                              {QStringLiteral("z_Name_Name"), QLatin1String(kind.catalogueName)},
                                              {QStringLiteral("z_Caption"), Texts::Kind}});
    TxT.create(this, DescriptionBox)->setMaxLength(DescriptionLength);
    QLineEdit* count = TxT.create(this, CountBox);
    count->setMaxLength(CountDigits);
    MDL_Digits_Only(count);
    ::Z_Price* unit = Z_Price.create(this, 0);
    unit->setIS_Empty(false);
    unit->setEnabled(true);
    ::Z_Price* total = Z_Price.create(this, 1);
    total->setIS_Empty(false);
    total->setEnabled(false);
    LblPrice = MDL_New_Control<QLabel>(this, QStringLiteral("LblPrice"), QString());
    LblPrice->setWordWrap(true);
    connect(count, &QLineEdit::textChanged, this, [this] { computeTotal(); });
    connect(Z_Price[0], &::Z_Price::Change, this, [this] {
        LblPrice->setText(Z_Price[0]->Horof());
        computeTotal();
    });
    createLineButtons();
}

void ServiceLineDialog::layOut(const ServiceLineKind& kind)
{
    auto* fields = new QGridLayout;
    fields->addWidget(Z_Select[0], 0, 0, 1, 4);
    fields->addWidget(new QLabel(Texts::Description, this), 1, 0);
    fields->addWidget(TxT[DescriptionBox], 1, 1, 1, 3);
    fields->addWidget(new QLabel(Texts::Count, this), 2, 0);
    fields->addWidget(TxT[CountBox], 2, 1);
    fields->addWidget(new QLabel(kind.unitLabel, this), 3, 0);
    fields->addWidget(Z_Price[0], 3, 1);
    fields->addWidget(new QLabel(Texts::Total, this), 3, 2);
    fields->addWidget(Z_Price[1], 3, 3);
    fields->addWidget(LblPrice, 4, 0, 1, 4);
    layOutLine(fields, QSize(530, 190));
}

void ServiceLineDialog::setEnterSteps()
{
    QLineEdit* description = TxT[DescriptionBox];
    QLineEdit* count = TxT[CountBox];
    m_enter.setSteps({
        {Z_Select[0],
         [this, description]() -> QWidget* {
             if (description->text().isEmpty())
                 description->setText(Z_Select[0]->Text());
             return description;
         }},
        {description, [count] { return count; }, [description] { return !description->text().isEmpty(); }},
        {count, [this] { return Z_Price[0]; }, [count] { return MDL_Box_Number(count) != 0; }},
        {Z_Price[0], [this] { return cmdSave; }},
    });
}

void ServiceLineDialog::computeTotal()
{
    Z_Price[1]->setPrice(Z_Price[0]->Price() * MDL_Box_Number(TxT[CountBox]));
}

void ServiceLineDialog::fill(const QStringList& cells)
{
    Z_Select[0]->setZ_ID(qint32(MDL_Cell_Number(cells.value(0))));
    TxT[DescriptionBox]->setText(cells.value(2));
    Z_Price[0]->setPrice(MDL_To_Currency(cells.value(3)));
    TxT[CountBox]->setText(QString::number(MDL_Cell_Number(cells.value(4))));
    Z_Price[1]->setPrice(MDL_To_Currency(cells.value(5)));
}

// The kind is required here, not left to the database: a line without one would be refused only
// when the document is saved. A count the column cannot hold is refused here as well.
std::optional<QStringList> ServiceLineDialog::entered()
{
    QLineEdit* count = TxT[CountBox];
    if (!MDL_Check_Required(TxT[DescriptionBox], CheckRule::NotEmpty) || !MDL_Check_Required(count, CheckRule::Positive)
        || !MDL_Check_At_Most(count, MDL_Box_Number(count), LargestCount)
        || !MDL_Check_Required(Z_Price[0], CheckRule::Positive) || !MDL_Check_Required(Z_Select[0], CheckRule::NotEmpty))
        return std::nullopt;
    const qint64 unit = Z_Price[0]->Price();
    const qint64 number = MDL_Box_Number(count);
    return QStringList{QString::number(Z_Select[0]->z_ID()),
                       Z_Select[0]->Text(),
                       MDL_Stored_Letters(TxT[DescriptionBox]->text()),
                       MDL_Format_Number(unit),
                       QString::number(number),
                       MDL_Format_Number(unit * number)};
}

void ServiceLineDialog::clearEntries()
{
    Z_Select[0]->Clear();
    TxT[DescriptionBox]->clear();
    TxT[CountBox]->clear();
    Z_Price[0]->setText(QString());
    LblPrice->clear();
    Z_Select[0]->setFocus(Qt::OtherFocusReason);
}
