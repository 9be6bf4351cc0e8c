/*
 * Takes in one goods line of a document and hands it back as cells for the lines grid. Signals tie
 * the fields together: loaded goods bring their unit, and a change of count or price works out the
 * total again. A caller fills the dialog from a line's cells and reads the checked entry back
 * through entered(). The free functions build the same seven columns as text or as plain values,
 * so entered lines and lines read from the database get their total by one formula.
 */
#include "warehouse/frm_a_nkala.h"

#include "controls/z_kala.h"
#include "controls/z_price.h"
#include "forms_common/form_controls.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
namespace FrmANkalaTexts {
const QString Caption = QStringLiteral("ثبت كالا");
const QString Count = QStringLiteral(":تعداد");
const QString UnitPrice = QStringLiteral(":مبلغ جزء");
const QString Rial = QStringLiteral("ريال");
}

constexpr int CountBox = 0;
constexpr int CountLength = 12;
// Beyond this a line total no longer fits the money columns.
constexpr double LargestTotal = 9.0e15;

// Columns of a line, from 1 on, less one.
enum Cell { Code, Name, Unit, Quantity, Price, Total, Key };
}

QStringList MDL_Goods_Line(const QString& code, const QString& name, const QString& unit, double quantity,
                           qint64 unitPrice, qint64 goodsKey)
{
    // The order must stay that of the Cell positions, since fill() picks goods key, quantity and
    // price out of such a list by index. The total is derived: 2.5 at 1000 gives 2500.
    return {code,
            name,
            unit,
            MDL_Count_Cell(quantity),
            MDL_Amount_Cell(unitPrice),
            MDL_Amount_Cell(MDL_Round_Rials(double(unitPrice) * quantity)),
            QString::number(goodsKey)};
}

QVariantList MDL_Goods_Line_Values(const QString& code, const QString& name, const QString& unit, double quantity,
                                   qint64 unitPrice, qint64 goodsKey)
{
    QVariantList values;
    values.reserve(7);
    MDL_Append_Goods_Line_Values(values, code, name, unit, quantity, unitPrice, goodsKey);
    return values;
}

// Made in place: a note's lines are read by the thousand, into a list the caller has reserved.
void MDL_Append_Goods_Line_Values(QVariantList& values, const QString& code, const QString& name, const QString& unit,
                                  double quantity, qint64 unitPrice, qint64 goodsKey)
{
    // The list is flat, with nothing marking where a line ends, so each call must add exactly
    // seven values in column order, or the cells of every later line shift.
    values.emplaceBack(code);
    values.emplaceBack(name);
    values.emplaceBack(unit);
    values.emplaceBack(quantity);
    values.emplaceBack(unitPrice);
    values.emplaceBack(MDL_Round_Rials(double(unitPrice) * quantity));
    values.emplaceBack(goodsKey);
}

namespace {
void showTotal(frm_A_NKala& w)
{
    const double total = double(w.Z_Price[0]->Price()) * MDL_Val(w.TxT[CountBox]->text());
    // Tested before rounding, so a product that is infinite or too large never reaches the total
    // box.
    if (!std::isfinite(total) || std::abs(total) > LargestTotal)
        return;
    w.txtHesab->setPrice(MDL_Round_Rials(total));
    // The words come from the total box, so they are read only after the new price is set there.
    w.lblHorof[0]->setText(w.txtHesab->Horof());
}

void createFields(frm_A_NKala& w)
{
    ::Z_Kala* goods = w.Z_Kala.create(&w, 0);
    QLineEdit* count = w.TxT.create(&w, CountBox);
    count->setMaxLength(CountLength);
    MDL_Digits_Only(count, true);
    w.Z_Price.create(&w, 0)->setEnabled(true);
    w.txtHesab = MDL_New_Control<::Z_Price>(&w, QStringLiteral("txtHesab"));
    w.txtHesab->setLocked(true);
    w.lblHorof.create(&w, 0)->setWordWrap(true);
    w.SkinLabel2 = MDL_New_Control<QLabel>(&w, QStringLiteral("SkinLabel2"), QString());
    // These connections come last because their handlers write to the total box and labels made
    // above.
    QObject::connect(goods, &::Z_Kala::Loaded, &w, [&w] { w.SkinLabel2->setText(w.Z_Kala[0]->Vahed()); });
    QObject::connect(count, &QLineEdit::textChanged, &w, [&w] { showTotal(w); });
    QObject::connect(w.Z_Price[0], &::Z_Price::Change, &w, [&w] { showTotal(w); });
}

QGridLayout* fieldsLayout(frm_A_NKala& w)
{
    auto* fields = new QGridLayout;
    fields->addWidget(w.Z_Kala[0], 0, 0, 1, 4);
    fields->addWidget(new QLabel(FrmANkalaTexts::Count, &w), 1, 0);
    fields->addWidget(w.TxT[CountBox], 1, 1);
    fields->addWidget(w.SkinLabel2, 1, 2);
    fields->addWidget(new QLabel(FrmANkalaTexts::UnitPrice, &w), 2, 0);
    fields->addWidget(w.Z_Price[0], 2, 1);
    fields->addWidget(new QLabel(FrmANkalaTexts::Rial, &w), 2, 2);
    fields->addWidget(w.txtHesab, 3, 1);
    fields->addWidget(w.lblHorof[0], 4, 0, 1, 4);
    return fields;
}

// The goods and the unit price go on by their own events; the count by Enter.
QList<EnterStep> enterSteps(frm_A_NKala& w)
{
    QLineEdit* count = w.TxT[CountBox];
    QObject::connect(w.Z_Kala[0], &::Z_Kala::Selected, &w, [count] { count->setFocus(Qt::OtherFocusReason); });
    // cmdSave is looked up when the signal arrives, not when the connection is made.
    QObject::connect(w.Z_Price[0], &::Z_Price::Accepted, &w, [&w] { w.cmdSave->setFocus(Qt::OtherFocusReason); });
    // Enter leaves the count only when something is typed; whether it is positive is left to
    // entered().
    return {
        {count, [&w] { return w.Z_Price[0]; }, [count] { return !count->text().isEmpty(); }},
    };
}
}

// The fields must exist before the layout and the Enter steps, which both use their pointers.
frm_A_NKala::frm_A_NKala(QWidget* parent)
    : LineDialog(parent, QStringLiteral("frm_A_NKala"), FrmANkalaTexts::Caption)
{
    createFields(*this);
    createLineButtons();
    layOutLine(fieldsLayout(*this), QSize(560, 210));
    m_enter.setSteps(enterSteps(*this));
    Form_Load();
}

void frm_A_NKala::fill(const QStringList& cells)
{
    MDL_Form_Clear(this);
    // value() yields an empty string for a cell the list lacks, so a short list is not read out of
    // range. The total cell is not used; showTotal() derives it from count and price.
    Z_Kala[0]->setID_K(MDL_Cell_Number(cells.value(Key)));
    TxT[CountBox]->setText(cells.value(Quantity));
    Z_Price[0]->setPrice(MDL_To_Currency(cells.value(Price)));
}

std::optional<QStringList> frm_A_NKala::entered()
{
    QLineEdit* count = TxT[CountBox];
    ::Z_Kala* goods = Z_Kala[0];
    // The first failed check ends the test, so missing goods are reported before a bad count.
    if (!MDL_Check_Required(goods, CheckRule::NotEmpty) || !MDL_Check_Required(count, CheckRule::Positive))
        return std::nullopt;
    const double quantity = MDL_Val(count->text());
    const qint64 unit = Z_Price[0]->Price();
    if (!MDL_Check_At_Most(count, qint64(std::abs(double(unit) * quantity)), qint64(LargestTotal)))
        return std::nullopt;
    const qint64 key = goods->ID_K().toLongLong();
    // Text may stand in the goods box without a key behind it. Such an entry is refused: the box
    // is emptied and the required check runs again for its report, its result unused.
    if (key == 0) {
        goods->Claer();
        MDL_Check_Required(goods, CheckRule::NotEmpty);
        return std::nullopt;
    }
    return MDL_Goods_Line(goods->Code_K().toString(), goods->Text(), goods->Vahed(), quantity, unit, key);
}

void frm_A_NKala::clearEntries()
{
    // Both labels are filled by signal handlers, so they are emptied here by hand.
    lblHorof[0]->clear();
    SkinLabel2->clear();
    Z_Kala[0]->setFocus(Qt::OtherFocusReason);
}
