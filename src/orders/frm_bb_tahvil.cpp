/*
 * Builds the window that records the delivery of a sacrifice order's meat and maps its boxes to
 * the order's Tahvil_ columns in both directions. The constructor creates the boxes, lays them
 * out, sets the path of the Enter key and opens the order last. readStep fills the boxes from a
 * row; assignments turns them back into column changes with one bound value per placeholder. Both
 * take the parts' columns from MDL_Delivered_Parts, so the two must stay in step.
 */
#include "orders/frm_bb_tahvil.h"

#include "controls/z_date.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/recordset.h"
#include "forms_common/edit_keys.h"
#include "forms_common/input_helpers.h"
#include "orders/order_controls.h"
#include "orders/orders_texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace FrmBbTahvilTexts {
const QString Caption = QStringLiteral("تحويل گوشت قرباني");
const QString Receiver = QStringLiteral(":تحويل گيرنده");
const QString Date = QStringLiteral(":تاريخ تحويل");
const QString Parts = QStringLiteral("قطعات تحويلي");
}
// These are indexes into TxT of this form only: WeightBox is 1 here but 0 in the slaughter form.
enum Box { ReceiverBox, WeightBox, DescriptionBox };
}

frm_BB_Tahvil::frm_BB_Tahvil(QWidget* parent)
    : OrderStepForm(FrmBbTahvilTexts::Caption, QStringLiteral("Tahvil_Date"), &g_Edit_BB_Tahvil, parent)
{
    setObjectName(QStringLiteral("frm_BB_Tahvil"));
    createCommonControls(FrmBbTahvilTexts::Date);
    QLineEdit* receiver = TxT.create(this, ReceiverBox);
    receiver->setMaxLength(50);
    QLineEdit* weight = TxT.create(this, WeightBox);
    weight->setMaxLength(9);
    MDL_Digits_Only(weight, true);
    QLineEdit* description = TxT.create(this, DescriptionBox);
    description->setMaxLength(50);
    // Nothing else in this constructor touches CheBox and TxTL before the Enter steps, which read
    // CheBox[0] to CheBox[3] at once, so this line must stay above them.
    m_parts = new PartCounts(this, CheBox, TxTL);

    auto* grid = new QGridLayout;
    grid->addWidget(Z_SH[0], 0, 0, 1, 3);
    grid->addWidget(new QLabel(OrderTexts::Pelak, this), 1, 0);
    grid->addWidget(TxT_Pelak, 1, 1);
    grid->addWidget(new QLabel(FrmBbTahvilTexts::Receiver, this), 2, 0);
    grid->addWidget(receiver, 2, 1, 1, 2);
    grid->addWidget(new QLabel(FrmBbTahvilTexts::Date, this), 3, 0);
    grid->addWidget(Z_Date[0], 3, 1);
    grid->setColumnStretch(2, 1);
    QWidget* parts = m_parts->frame(FrmBbTahvilTexts::Parts);
    // The cast is unchecked: it holds only while the frame's layout is a QGridLayout. The weight
    // takes row 2, so the parts must leave that row free.
    auto* partsGrid = static_cast<QGridLayout*>(parts->layout());
    partsGrid->addWidget(new QLabel(OrderTexts::MeatWeight, parts), 2, 0);
    partsGrid->addWidget(weight, 2, 1);
    partsGrid->addWidget(new QLabel(OrderTexts::Kilogram, parts), 2, 2);
    auto* notes = new QHBoxLayout;
    notes->addWidget(new QLabel(OrderTexts::Description, this));
    notes->addWidget(description, 1);
    auto* window = new QVBoxLayout(this);
    window->addLayout(grid);
    window->addWidget(parts);
    window->addLayout(notes);
    window->addLayout(entryButtonRow(ButtonOrder::SaveFirst));
    resize(480, 380);

    // From the last part Enter goes straight to the description; the weight has its own step for a
    // cursor placed there by hand.
    setEnterSteps({
        {Z_SH[0], [receiver] { return receiver; }},
        {receiver, [this] { return Z_Date[0]; }, [receiver] { return !receiver->text().isEmpty(); }},
        {Z_Date[0], [this] { return CheBox[0]; }},
        {CheBox[0], [this] { return CheBox[1]; }},
        {CheBox[1], [this] { return CheBox[2]; }},
        {CheBox[2], [this] { return CheBox[3]; }},
        {CheBox[3], [description] { return description; }},
        {weight, [description] { return description; }, [weight] { return !weight->text().isEmpty(); }},
        descriptionStep(description),
    });
    openOrder();
}

void frm_BB_Tahvil::readStep(const Recordset& rs)
{
    TxT[ReceiverBox]->setText(MDL_Null_To_Empty(rs.value(QStringLiteral("Tahvil_Name"))).toString());
    m_parts->load(rs, MDL_Delivered_Parts());
    TxT[WeightBox]->setText(MDL_Weight_Text(rs.value(QStringLiteral("Tahvil_Vazn"))));
    TxT[DescriptionBox]->setText(MDL_Null_To_Empty(rs.value(QStringLiteral("Tahvil_Matn"))).toString());
}

// The placeholders are positional, so each value is appended in the order its column enters the
// text. With four parts that makes seven: the receiver, four counts, the weight, the description.
// MDL_Delivered_Parts must give at least PartCounts::Parts names, as columns[part] is read without
// a check.
QString frm_BB_Tahvil::assignments(QVariantList& values) const
{
    const QStringList columns = MDL_Delivered_Parts();
    QString sql = QStringLiteral("Tahvil_Name = ?");
    values << MDL_Column_Text(MDL_Stored_Letters(TxT[ReceiverBox]->text()));
    for (int part = 0; part < PartCounts::Parts; ++part) {
        sql += QStringLiteral(", ") + columns[part] + QStringLiteral(" = ?");
        values << m_parts->count(part);
    }
    sql += QStringLiteral(", Tahvil_Vazn = ?, Tahvil_Matn = ?");
    values << MDL_Weight_Value(TxT[WeightBox]->text()) << MDL_Column_Text(MDL_Stored_Letters(TxT[DescriptionBox]->text().trimmed()));
    return sql;
}
