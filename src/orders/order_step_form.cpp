#include "orders/order_step_form.h"

#include "controls/z_date.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/recordset.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/posted_record.h"
#include "forms_common/standard_controls.h"
#include "orders/order_controls.h"
#include "orders/orders_texts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString OrderStepSender = QStringLiteral("BB_Pardakht_Save");
enum class StepWrite { Written, Posted, Gone, Changed, Failed };

bool within(const QWidget* widget, const QWidget* control)
{
    for (; widget; widget = widget->parentWidget())
        if (widget == control)
            return true;
    return false;
}
}

OrderStepForm::OrderStepForm(const QString& caption, const QString& dateColumn, qint32* handOver, QWidget* parent)
    : EntryForm(parent, {}, caption, handOver)
    , m_dateColumn(dateColumn)
    , m_handOver(handOver)
{
}

// The dialog hides itself while its base is destroyed, which moves the focus: the watch on the
// order box must not outlive this part of the window, whose controls are gone by then.
OrderStepForm::~OrderStepForm()
{
    disconnect(qApp, &QApplication::focusChanged, this, &OrderStepForm::orderBoxLeft);
}

void OrderStepForm::createCommonControls(const QString& dateLabel)
{
    MDL_Bind_Sacrifice_Order(Z_SH.create(this, 0), OrderTexts::OrderBox);
    Z_Date.create(this, 0)->setToolTip(dateLabel);
    TxT_Pelak = MDL_New_Control<QLineEdit>(this, QStringLiteral("TxT_Pelak"));
    TxT_Pelak->setEnabled(false);
    createEntryButtons(ButtonOrder::SaveFirst);
    connect(qApp, &QApplication::focusChanged, this, &OrderStepForm::orderBoxLeft);
}

void OrderStepForm::openOrder()
{
    openHandedOver(*m_handOver);
}

EnterStep OrderStepForm::descriptionStep(QLineEdit* description)
{
    return {description, [this, description]() -> QWidget* {
                if (!description->text().isEmpty())
                    return cmdSave;
                MDL_Offer_Description(this, description);
                return nullptr;
            }};
}

qint32 OrderStepForm::orderCode() const
{
    return MDL_Whole_Int32(Z_SH[0]->z_ID()).value_or(0);
}

// Leaving the order box for another control of the window loads the order it names.
void OrderStepForm::orderBoxLeft(QWidget* old, QWidget* now)
{
    if (!old || !now || !within(old, Z_SH[0]) || within(now, Z_SH[0]) || now->window() != this)
        return;
    L_Data(orderCode());
}

void OrderStepForm::L_Data(qint32 code)
{
    m_code = 0;
    m_read.forget();
    MDL_Form_Clear(this);
    TxT_Pelak->clear();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT * FROM BB_Sefartvk WHERE Code_BB = ?"), RecordsetMode::Read,
                            {code})
        || rs.eof())
        return;
    m_code = code;
    m_read.takeRow(rs);
    Z_SH[0]->setZ_ID(code);
    TxT_Pelak->setText(MDL_Null_To_Empty(rs.value(QStringLiteral("Zebh_Pelak"))).toString());
    const QString date = MDL_Null_To_Empty(rs.value(m_dateColumn)).toString();
    Z_Date[0]->setText(date.isEmpty() ? g_Today : date);
    readStep(rs);
}

void OrderStepForm::cmdNew_Click()
{
    m_code = 0;
    MDL_Form_Mode(this);
    MDL_Form_Clear(this);
    TxT_Pelak->clear();
    // The order the window was opened for comes back once, for a second step of the same order.
    if (*m_handOver > 0) {
        Z_SH[0]->setZ_ID(*m_handOver);
        *m_handOver = 0;
    }
    if (Z_SH[0]->isEnabled())
        Z_SH[0]->setFocus(Qt::OtherFocusReason);
}

bool OrderStepForm::saveEntry()
{
    return MDL_Check_Required(Z_SH[0], CheckRule::NotEmpty) && checkStep() && S_Data();
}

bool OrderStepForm::S_Data()
{
    const qint32 order = orderCode();
    QVariantList values{Z_Date[0]->Text()};
    const QString sql = QStringLiteral("UPDATE BB_Sefartvk SET ") + m_dateColumn + QStringLiteral(" = ?, ")
                        + assignments(values) + QStringLiteral(" WHERE Code_BB = ? AND BGN <> ?");
    values << order << RecordStatus::Posted;
    // The order shown is written only as it was read; one typed without being read as it stands.
    const ReadStamp read = order == m_code ? m_read : ReadStamp();
    StepWrite written = StepWrite::Failed;
    ReadStamp stored;
    const bool ok = MDL_Run_In_Transaction(Con_H, OrderStepSender, [&] {
        written = StepWrite::Failed;
        const WriteResult result = MDL_Write_As_Read(Con_H, sql, values, read);
        if (result == WriteResult::Failed)
            return false;
        if (result == WriteResult::Written) {
            // What this save stored is what the next save of the order names.
            Recordset rs;
            if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT * FROM BB_Sefartvk WHERE Code_BB = ?"),
                                    RecordsetMode::Read, {order}))
                return false;
            stored.takeRow(rs);
            written = StepWrite::Written;
            return true;
        }
        // No row: the order went meanwhile, accounting took it, or another workstation changed it.
        Recordset rs;
        if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT BGN FROM BB_Sefartvk WHERE Code_BB = ?"),
                                RecordsetMode::Read, {order}))
            return false;
        if (rs.eof())
            written = StepWrite::Gone;
        else
            written = rs.value(0).toInt() == RecordStatus::Posted ? StepWrite::Posted : StepWrite::Changed;
        return false;
    });
    if (!ok) {
        if (written == StepWrite::Posted)
            MDL_Tell_Posted(this);
        else if (written == StepWrite::Gone)
            MDL_Tell_Record_Gone(this);
        else if (written == StepWrite::Changed)
            showChangedMeanwhile();
        return false;
    }
    if (order == m_code)
        m_read = stored;
    g_Is_Save = true;
    saved(order);
    MDL_Form_Mode(this);
    return true;
}

void OrderStepForm::showStored()
{
    if (m_code > 0) {
        L_Data(qint32(m_code));
        return;
    }
    MDL_Form_Clear(this);
    TxT_Pelak->clear();
}
