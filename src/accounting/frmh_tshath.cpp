/*
 * Maintains the ready-made description texts in H_TSHarh over ConH and lets the user pick one for
 * another form. L_Data shows a row's text and keeps the row as it was read in m_read, which the
 * update and the delete use to notice a change made in the meantime. Choosing a text stores it in
 * m_chosen and closes the window. MDL_Pick_Ready_Description runs the window and returns that
 * text.
 */
#include "accounting/frmh_tshath.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/prompter.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "shell/usage_log.h"
#include "shell/users.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
namespace FrmhTshathTexts {
const QString Caption = QStringLiteral("شرحهاي آماده");
const QString Text = QStringLiteral(":شرح");
const QString Select = QStringLiteral("انتخاب");
}
constexpr int TextLength = 250;
// The three columns correspond to the widths given in the constructor: the key ID_HSH comes second
// and gets width 0, and the text gets nearly all the room.
const char* const TextsSelect = "SELECT 1 AS \"رديف\", ID_HSH AS \"كد\", SHarh AS \"شرح\" FROM H_TSHarh ORDER BY ID_HSH";
}

frmH_TShath::frmH_TShath(QWidget* parent)
    : TableRowsEditor(parent, QStringLiteral("frmH_TShath"), FrmhTshathTexts::Caption,
                      {.connection = &ConH, .select = QString::fromUtf8(TextsSelect), .widths = {500, 0, 6500}})
{
    TxT.create(this, 0)->setMaxLength(TextLength);
    cmdSelect = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSelect"), FrmhTshathTexts::Select);
    auto* text = new QHBoxLayout;
    text->addWidget(new QLabel(FrmhTshathTexts::Text, this));
    text->addWidget(TxT[0], 1);
    connect(MSH, &QTableView::doubleClicked, this, [this] {
        if (textCount() > 0)
            cmdSelect_Click();
    });
    finishBuilding(text, {cmdSelect, cmdNew, cmdEdit, cmdDelete, cmdSave, cmdCancel, cmdExit}, QSize(640, 420));
}

bool frmH_TShath::mayAdd() const
{
    return MDL_Can_Add();
}

bool frmH_TShath::mayEdit() const
{
    return MDL_Can_Edit();
}

void frmH_TShath::L_Data(qint64 key)
{
    // The box and the remembered row are emptied first, so that after a failed read or for a row
    // that is gone nothing of the previous text remains to be saved or deleted.
    TxT[0]->clear();
    m_read.forget();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, ConH, QStringLiteral("SELECT SHarh FROM H_TSHarh WHERE ID_HSH = ?"), RecordsetMode::Read, {key})
        || rs.eof())
        return;
    m_read.take(rs, {QStringLiteral("SHarh")});
    TxT[0]->setText(rs.value(0).toString());
}

bool frmH_TShath::S_Data(qint64 key)
{
    const QString text = TxT[0]->text();
    // Key 0 stands for a text not stored yet and leads to an insert. Any other key updates that
    // row against m_read, which can also come back as Changed.
    const WriteResult saved =
        key == 0 ? (MDL_Command_Recordset(ConH, QStringLiteral("INSERT INTO H_TSHarh (SHarh) VALUES (?)"), true, {text})
                        ? WriteResult::Written
                        : WriteResult::Failed)
                 : MDL_Write_As_Read(ConH, QStringLiteral("UPDATE H_TSHarh SET SHarh = ? WHERE ID_HSH = ?"), {text, key}, m_read);
    // The stored text is loaded again, replacing what was typed and renewing m_read, so a further
    // save starts from the current row. The method still returns false.
    if (saved == WriteResult::Changed) {
        MDL_Tell_Changed_Meanwhile(this);
        L_Data(key);
    }
    if (saved != WriteResult::Written)
        return false;
    MDL_Log_Operation(4, key, windowTitle());
    afterSave();
    return true;
}

void frmH_TShath::cmdSelect_Click()
{
    m_chosen = TxT[0]->text();
    MDL_Form_Close(this);
}

void frmH_TShath::CmdSave_Click()
{
    cmdSave->setFocus(Qt::OtherFocusReason);
    // S_Data does not check for an empty text itself, so it is stopped here.
    if (!MDL_Check_Required(TxT[0], CheckRule::NotEmpty))
        return;
    S_Data(m_key);
}

void frmH_TShath::cmdDelete_Click()
{
    // The right to delete is asked for last, so it does not come up when there is nothing to
    // delete: an empty list, or key 0 for a text not stored yet.
    if (textCount() <= 0 || m_key == 0 || !MDL_Can_Delete())
        return;
    const WriteResult removed =
        MDL_Delete_As_Read(this, ConH, TxT[0]->text(), QStringLiteral("DELETE FROM H_TSHarh WHERE ID_HSH = ?"), {m_key}, m_read);
    if (removed == WriteResult::Written)
        MDL_Log_Operation(3, m_key, windowTitle());
    // The list is also reloaded when the row had changed, because what it shows is then out of
    // date. Only a failed delete leaves it as it is.
    if (removed != WriteResult::Failed)
        SMA();
}

bool frmH_TShath::Form_KeyDown(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        // In the grid Enter acts like a double click and chooses the text; with no texts it moves
        // to the New button instead.
        if (focusWidget() == MSH) {
            if (textCount() > 0)
                cmdSelect_Click();
            else
                cmdNew->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // A filled box sends Enter on to the Save button. An empty one is left to the base class,
        // like every other key not handled here.
        if (focusWidget() == TxT[0] && !TxT[0]->text().isEmpty()) {
            cmdSave->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return Form::Form_KeyDown(event);
}

QString MDL_Pick_Ready_Description(QWidget* form)
{
    frmH_TShath picker(form);
    prompter().exec(&picker);
    // The picker lives on the stack, so the text is fetched before it is destroyed on return. Only
    // cmdSelect_Click sets m_chosen here; leaving by another way returns no newly chosen text.
    return picker.chosen();
}
