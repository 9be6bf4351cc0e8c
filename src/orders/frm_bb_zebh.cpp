/*
 * Builds the window that records the slaughter of a sacrifice order and, after a save, hands its
 * amount to the transaction message. The constructor makes the boxes before it opens the order,
 * since readStep writes straight into them. checkStep asks for a weight and a butcher, and
 * assignments gives the column changes with their values. saved then reads the price and the
 * weight from the stored row, so it counts on the update having been written.
 */
#include "orders/frm_bb_zebh.h"

#include "controls/z_date.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/recordset.h"
#include "documents/cash_controls.h"
#include "forms_common/edit_keys.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "orders/order_controls.h"
#include "orders/orders_texts.h"
#include "sms/sms_transaction.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {
namespace FrmBbZebhTexts {
const QString Caption = QStringLiteral("ذبح گوسفند قرباني");
const QString Date = QStringLiteral(":تاريخ ذبح");
const QString Butcher = QStringLiteral(":قصاب");
const QString Weight = QStringLiteral(":وزن گوشت");
}
enum Box { WeightBox, DescriptionBox };
}

frm_BB_Zebh::frm_BB_Zebh(QWidget* parent)
    : OrderStepForm(FrmBbZebhTexts::Caption, QStringLiteral("Zebh_Date"), &g_Edit_BB_Zebh, parent)
{
    setObjectName(QStringLiteral("frm_BB_Zebh"));
    createCommonControls(FrmBbZebhTexts::Date);
    MDL_Bind_Code_Table(Z_Select.create(this, 0), "BB_Ghasab", "ID_BB_Ghasab", "Name_BB_Ghasab", FrmBbZebhTexts::Butcher);
    QLineEdit* weight = TxT.create(this, WeightBox);
    weight->setMaxLength(8);
    MDL_Digits_Only(weight, true);
    QLineEdit* description = TxT.create(this, DescriptionBox);
    description->setMaxLength(50);

    auto* grid = new QGridLayout;
    grid->addWidget(Z_SH[0], 0, 0, 1, 3);
    grid->addWidget(new QLabel(OrderTexts::Pelak, this), 1, 0);
    grid->addWidget(TxT_Pelak, 1, 1);
    grid->addWidget(new QLabel(FrmBbZebhTexts::Date, this), 2, 0);
    grid->addWidget(Z_Date[0], 2, 1);
    grid->addWidget(Z_Select[0], 3, 0, 1, 3);
    grid->addWidget(new QLabel(FrmBbZebhTexts::Weight, this), 4, 0);
    grid->addWidget(weight, 4, 1);
    grid->addWidget(new QLabel(OrderTexts::Description, this), 5, 0);
    grid->addWidget(description, 5, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    auto* window = new QVBoxLayout(this);
    window->addLayout(grid);
    window->addLayout(entryButtonRow(ButtonOrder::SaveFirst));
    resize(480, 300);

    // From the order's own box Enter goes directly to the description. The date, the butcher and
    // the weight form a second path, which starts when the cursor is put in the date and ends in
    // the same description.
    setEnterSteps({
        {Z_SH[0], [description] { return description; }},
        {Z_Date[0], [this] { return Z_Select[0]; }},
        {Z_Select[0], [weight] { return weight; }},
        {weight, [description] { return description; }, [weight] { return !weight->text().isEmpty(); }},
        descriptionStep(description),
    });
    openOrder();
}

void frm_BB_Zebh::readStep(const Recordset& rs)
{
    // A null butcher converts to 0, so an order not yet slaughtered sets the list to 0.
    Z_Select[0]->setZ_ID(rs.value(QStringLiteral("ID_BB_Ghasab")).toInt());
    TxT[WeightBox]->setText(MDL_Weight_Text(rs.value(QStringLiteral("Zebh_Vazn"))));
    TxT[DescriptionBox]->setText(MDL_Null_To_Empty(rs.value(QStringLiteral("Zebh_Matn"))).toString());
}

bool frm_BB_Zebh::checkStep()
{
    // The weight is tested first, and a failure there ends the check, so the butcher is looked at
    // only once the weight has passed. The date is not tested here.
    return MDL_Check_Required(TxT[WeightBox], CheckRule::Positive) && MDL_Check_Required(Z_Select[0], CheckRule::NotEmpty);
}

QString frm_BB_Zebh::assignments(QVariantList& values) const
{
    // The values are appended in the order of the three placeholders below; a column added to the
    // text needs its value at the same position.
    values << Z_Select[0]->z_ID() << MDL_Weight_Value(TxT[WeightBox]->text())
           << MDL_Column_Text(MDL_Stored_Letters(TxT[DescriptionBox]->text().trimmed()));
    return QStringLiteral("ID_BB_Ghasab = ?, Zebh_Vazn = ?, Zebh_Matn = ?");
}

// The amount of a slaughtered order rests on the weight just recorded; a weight's fraction stays
// in it, as in the order's total the same message shows.
void frm_BB_Zebh::saved(qint32 order)
{
    // The database multiplies and the result stays a double: a price of 150001 and a weight of
    // 18.5 give 2775018.5, with the half kept. A null product converts to 0.
    const double amount =
        MDL_Find_Data(Con_H, QStringLiteral("SELECT Price * Zebh_Vazn FROM BB_Sefartvk WHERE Code_BB = ?"), {order}).toDouble();
    // The description and the date come from the window, the amount from the stored row.
    MDL_Service_Send_Transaction_Sms(this, order, TxT[DescriptionBox]->text(), amount, Z_Date[0]->Text(),
                                     order, SmsTransaction::Slaughter);
}
