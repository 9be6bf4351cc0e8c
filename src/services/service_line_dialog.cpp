/*
 * Builds the entry fields of one service line, keeps the total in step with unit value and count,
 * and turns the fields into the six text cells of a grid line and back. Filling and reading use
 * the same cell order, so the two have to change together. Enter leads from kind to description,
 * count, unit value and Save; the steps steer the focus, while the checks that decide whether a
 * line is handed over are made when the entries are read.
 */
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
namespace ServiceLineDialogTexts {
const QString Kind = QStringLiteral("خدمات");
const QString Description = QStringLiteral(":شرح خدمات");
const QString Count = QStringLiteral(":تعداد");
const QString Total = QStringLiteral(":جمع");
}

constexpr int DescriptionBox = 0;
constexpr int CountBox = 1;
constexpr int DescriptionLength = 100;
// Five digits admit 99999, more than LargestCount, so the box length alone does not keep a count
// within its column; entered() compares the number too.
constexpr int CountDigits = 5;
// The count is stored in a SMALLINT column.
constexpr qint64 LargestCount = 32767;
}

namespace {
void showTotal(ServiceLineDialog& w)
{
    w.Z_Price[1]->setPrice(w.Z_Price[0]->Price() * MDL_Box_Number(w.TxT[CountBox]));
}

// The catalogue's table and column names come from the kind, so the same fields serve both service
// documents.
void createFields(ServiceLineDialog& w, const ServiceLineKind& kind)
{
    w.Z_Select.create(&w, 0)->ReadProperties({{QStringLiteral("z_Filde_Name"), QLatin1String(kind.catalogue)},
                                              {QStringLiteral("z_ID_Name"), QLatin1String(kind.catalogueKey)},
                                              {QStringLiteral("z_Name_Name"), QLatin1String(kind.catalogueName)},
                                              {QStringLiteral("z_Caption"), ServiceLineDialogTexts::Kind}});
    w.TxT.create(&w, DescriptionBox)->setMaxLength(DescriptionLength);
    QLineEdit* count = w.TxT.create(&w, CountBox);
    count->setMaxLength(CountDigits);
    MDL_Digits_Only(count);
    ::Z_Price* unit = w.Z_Price.create(&w, 0);
    unit->setIS_Empty(false);
    unit->setEnabled(true);
    ::Z_Price* total = w.Z_Price.create(&w, 1);
    total->setIS_Empty(false);
    // The total is derived and cannot be typed; showTotal() and fill() write it.
    total->setEnabled(false);
    w.LblPrice = MDL_New_Control<QLabel>(&w, QStringLiteral("LblPrice"), QString());
    w.LblPrice->setWordWrap(true);
    // Count and unit value each recompute the total, so they may be entered in either order: 3
    // times 250000 shows 750000 whichever came last.
    QObject::connect(count, &QLineEdit::textChanged, &w, [&w] { showTotal(w); });
    QObject::connect(unit, &::Z_Price::Change, &w, [&w] {
        w.LblPrice->setText(w.Z_Price[0]->Horof());
        showTotal(w);
    });
}

QGridLayout* fieldsLayout(ServiceLineDialog& w, const ServiceLineKind& kind)
{
    auto* fields = new QGridLayout;
    fields->addWidget(w.Z_Select[0], 0, 0, 1, 4);
    fields->addWidget(new QLabel(ServiceLineDialogTexts::Description, &w), 1, 0);
    fields->addWidget(w.TxT[DescriptionBox], 1, 1, 1, 3);
    fields->addWidget(new QLabel(ServiceLineDialogTexts::Count, &w), 2, 0);
    fields->addWidget(w.TxT[CountBox], 2, 1);
    fields->addWidget(new QLabel(kind.unitLabel, &w), 3, 0);
    fields->addWidget(w.Z_Price[0], 3, 1);
    fields->addWidget(new QLabel(ServiceLineDialogTexts::Total, &w), 3, 2);
    fields->addWidget(w.Z_Price[1], 3, 3);
    fields->addWidget(w.LblPrice, 4, 0, 1, 4);
    return fields;
}

// The steps hold a reference to the dialog and fetch the unit box and cmdSave only when they run;
// description and count are taken at once and must exist already.
QList<EnterStep> enterSteps(ServiceLineDialog& w)
{
    QLineEdit* description = w.TxT[DescriptionBox];
    QLineEdit* count = w.TxT[CountBox];
    return {
        // The kind's name offered as the description, selected as every box is on entry, so that
        // typing replaces it; also when the box has the focus already (Tab out of the kind's code
        // gets there first). Enter raises Selected before the kind's box looks its name up, which
        // it does on being left: the name is looked up here.
        {w.Z_Select[0],
         [&w, description]() -> QWidget* {
             ::Z_Select* kind = w.Z_Select[0];
             kind->setZ_ID(kind->z_ID());
             // A description already there is kept, so going through an edited line with Enter
             // does not replace its text with the catalogue name.
             if (description->text().isEmpty())
                 description->setText(kind->Text());
             description->selectAll();
             return description;
         }},
        {description, [count] { return count; }, [description] { return !description->text().isEmpty(); }},
        {count, [&w] { return w.Z_Price[0]; }, [count] { return MDL_Box_Number(count) != 0; }},
        {w.Z_Price[0], [&w] { return w.cmdSave; }},
    };
}
}

ServiceLineDialog::ServiceLineDialog(const ServiceLineKind& kind, QWidget* parent)
    : LineDialog(parent, kind.name, kind.caption)
{
    // The fields come first: the layout and the Enter steps below take the control pointers out of
    // the arrays.
    createFields(*this, kind);
    createLineButtons();
    layOutLine(fieldsLayout(*this, kind), QSize(530, 190));
    m_enter.setSteps(enterSteps(*this));
    Form_Load();
}

// Cell 1, the kind's name, is not read, since the kind is set by its code from cell 0. A list
// shorter than six cells yields empty strings for the rest.
void ServiceLineDialog::fill(const QStringList& cells)
{
    Z_Select[0]->setZ_ID(qint32(MDL_Cell_Number(cells.value(0))));
    TxT[DescriptionBox]->setText(cells.value(2));
    Z_Price[0]->setPrice(MDL_To_Currency(cells.value(3)));
    TxT[CountBox]->setText(QString::number(MDL_Cell_Number(cells.value(4))));
    // The total goes in last: a count that changes its box's text has just recomputed it, and the
    // line's own total is to stand.
    Z_Price[1]->setPrice(MDL_To_Currency(cells.value(5)));
}

// The kind is required here, not left to the database: a line without one would be refused only
// when the document is saved. A count the column cannot hold is refused here as well.
std::optional<QStringList> ServiceLineDialog::entered()
{
    QLineEdit* count = TxT[CountBox];
    // The checks stop at the first that fails, and no line is returned then. A count of 40000 fits
    // the box but ends here, as it is above 32767.
    if (!MDL_Check_Required(TxT[DescriptionBox], CheckRule::NotEmpty) || !MDL_Check_Required(count, CheckRule::Positive)
        || !MDL_Check_At_Most(count, MDL_Box_Number(count), LargestCount)
        || !MDL_Check_Required(Z_Price[0], CheckRule::Positive) || !MDL_Check_Required(Z_Select[0], CheckRule::NotEmpty))
        return std::nullopt;
    // The total is multiplied anew instead of being read from its box, so the last cell agrees
    // with the unit value and count beside it.
    const qint64 unit = Z_Price[0]->Price();
    const qint64 number = MDL_Box_Number(count);
    return QStringList{QString::number(Z_Select[0]->z_ID()),
                       Z_Select[0]->Text(),
                       MDL_Stored_Letters(TxT[DescriptionBox]->text()),
                       MDL_Format_Number(unit),
                       QString::number(number),
                       MDL_Format_Number(unit * number)};
}

// The focus returns to the kind, where the Enter steps begin, ready for the next line.
void ServiceLineDialog::clearEntries()
{
    LblPrice->clear();
    Z_Select[0]->setFocus(Qt::OtherFocusReason);
}
