#include "warehouse/frm_a_tanbar.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/msgbox.h"
#include "core/recordset.h"
#include "forms_common/enter_chain.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"
#include "shell/users.h"
#include "warehouse/catalogue_editor.h"
#include "warehouse/goods_levels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
namespace FrmATanbarTexts {
const QString Caption = QStringLiteral("تعريف انبار");
const QString Code = QStringLiteral(":كد انبار");
const QString Name = QStringLiteral(":نام انبار");
const QString Locked = QStringLiteral("اين انبار داراي گروه است و كد آن قابل تغيير نمي باشد");
}

constexpr int CodeBox = 0;
constexpr int NameBox = 1;
constexpr int NameLength = 50;

const char* const StoresSelect = "SELECT 0 AS \"رديف\", ID_AN AS \"كد\", Code_AN AS \"كد انبار\", Name_AN AS \"نام انبار\" "
                                 "FROM A_TAnbar ORDER BY ID_AN";
}

frm_A_TAnbar::frm_A_TAnbar(QWidget* parent)
    : TableRowsEditor(parent, QStringLiteral("frm_A_TAnbar"), FrmATanbarTexts::Caption,
                      {.connection = &Con_H, .select = QString::fromUtf8(StoresSelect), .widths = {600, 0, 1000, 5000}})
{
    QLineEdit* code = TxT.create(this, CodeBox);
    code->setMaxLength(CodeLength);
    MDL_Digits_Only(code);
    TxT.create(this, NameBox)->setMaxLength(NameLength);
    m_enter.setSteps({
        MDL_Filled_Step(code, TxT[NameBox]),
        {TxT[NameBox], [this] { return cmdSave; }, [this] { return !TxT[NameBox]->text().isEmpty(); }},
    });
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(FrmATanbarTexts::Code, this), 0, 0);
    fields->addWidget(TxT[CodeBox], 0, 1);
    fields->addWidget(new QLabel(FrmATanbarTexts::Name, this), 1, 0);
    fields->addWidget(TxT[NameBox], 1, 1);
    finishBuilding(fields, {cmdNew, cmdEdit, cmdDelete, cmdSave, cmdCancel, cmdExit}, QSize(560, 360));
}

// A store deleted meanwhile on another workstation shows empty boxes.
void frm_A_TAnbar::L_Data(qint64 key)
{
    m_key = key;
    m_shownCode.clear();
    m_read.forget();
    MDL_Form_Clear(this);
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT Code_AN, Name_AN FROM A_TAnbar WHERE ID_AN = ?"), RecordsetMode::Read,
                            {key})
        || rs.eof())
        return;
    m_read.take(rs, {QStringLiteral("Code_AN"), QStringLiteral("Name_AN")});
    m_shownCode = MDL_Null_To_Empty(rs.value(0)).toString();
    TxT[CodeBox]->setText(m_shownCode);
    TxT[NameBox]->setText(MDL_Null_To_Empty(rs.value(1)).toString());
}

void frm_A_TAnbar::CmdSave_Click()
{
    if (!editing() || !MDL_Catalogue_May_Save(m_key))
        return;
    cmdSave->setFocus(Qt::OtherFocusReason);
    if (!MDL_Check_Code_Length(TxT[CodeBox], CodeLength) || !MDL_Check_Required(TxT[CodeBox], CheckRule::Positive)
        || !MDL_Check_Required(TxT[NameBox], CheckRule::NotEmpty))
        return;
    // The codes of its groups and goods begin with the store's code.
    if (m_key > 0 && TxT[CodeBox]->text().trimmed() != m_shownCode
        && MDL_Catalogue_In_Use(CatalogueRow::Store, m_key, m_shownCode)) {
        MDL_Msgbox(FrmATanbarTexts::Locked, MsgKind::Stop);
        TxT[CodeBox]->setFocus(Qt::OtherFocusReason);
        return;
    }
    S_Data(m_key);
}

bool frm_A_TAnbar::S_Data(qint64 key)
{
    const QString code = TxT[CodeBox]->text().trimmed();
    const QString name = MDL_Stored_Letters(TxT[NameBox]->text().trimmed());
    const WriteResult written =
        key > 0 ? MDL_Write_As_Read(Con_H, QStringLiteral("UPDATE A_TAnbar SET Code_AN = ?, Name_AN = ? WHERE ID_AN = ?"),
                                    {code, name, key}, m_read)
        : MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO A_TAnbar (Code_AN, Name_AN, BGN) VALUES (?, ?, 0)"), true,
                                {code, name})
            ? WriteResult::Written
            : WriteResult::Failed;
    if (written == WriteResult::Changed) {
        MDL_Tell_Changed_Meanwhile(this);
        L_Data(key);
    }
    if (written != WriteResult::Written)
        return false;
    MDL_Service_Log(key > 0 ? OperationKind::SaveExisting : OperationKind::SaveNew, key, windowTitle());
    MDL_Fill_Levels();
    afterSave();
    return true;
}

void frm_A_TAnbar::cmdDelete_Click()
{
    if (!cmdDelete->isEnabled() || storeCount() == 0 || !MDL_Can_Delete())
        return;
    if (MDL_Catalogue_In_Use(CatalogueRow::Store, m_key, m_shownCode)) {
        MDL_Msgbox(CatalogueTexts::InUse, MsgKind::Stop);
        return;
    }
    const WriteResult removed =
        MDL_Delete_As_Read(this, Con_H, TxT[CodeBox]->text(), QStringLiteral("DELETE FROM A_TAnbar WHERE ID_AN = ?"), {m_key}, m_read);
    if (removed == WriteResult::Written)
        MDL_Service_Log(OperationKind::Delete, m_key, windowTitle());
    if (removed != WriteResult::Failed)
        SMA();
}

bool frm_A_TAnbar::Form_KeyDown(QKeyEvent* event)
{
    return m_enter.keyPressed(event) || Form::Form_KeyDown(event);
}
