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
namespace Texts {
const QString Caption = QStringLiteral("تعريف انبار");
const QString Code = QStringLiteral(":كد انبار");
const QString Name = QStringLiteral(":نام انبار");
const QString New = QStringLiteral("جديد");
const QString Edit = QStringLiteral("اصلاح");
const QString Delete = QStringLiteral("حذف");
const QString Save = QStringLiteral("ذخيره");
const QString Cancel = QStringLiteral("انصراف");
const QString Exit = QStringLiteral("خروج");
const QString Locked = QStringLiteral("اين انبار داراي گروه است و كد آن قابل تغيير نمي باشد");
}

constexpr int CodeBox = 0;
constexpr int NameBox = 1;
constexpr int NameLength = 50;
constexpr int KeyColumn = 1;
constexpr int TwipsPerPixel = 15;
constexpr int Widths[] = {600, 0, 1000, 5000};

const char* const StoresSelect = "SELECT 0 AS \"رديف\", ID_AN AS \"كد\", Code_AN AS \"كد انبار\", Name_AN AS \"نام انبار\" "
                                 "FROM A_TAnbar ORDER BY ID_AN";
}

frm_A_TAnbar::frm_A_TAnbar(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frm_A_TAnbar"));
    setWindowTitle(Texts::Caption);
    createControls();
    layOut();
    Form_Load();
    SMA();
}

void frm_A_TAnbar::createControls()
{
    QLineEdit* code = TxT.create(this, CodeBox);
    code->setMaxLength(CodeLength);
    MDL_Digits_Only(code);
    TxT.create(this, NameBox)->setMaxLength(NameLength);
    MSH = MDL_New_Control<QTableView>(this, QStringLiteral("MSH"));
    MSH->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdNew = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdNew"), Texts::New);
    cmdEdit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdEdit"), Texts::Edit);
    cmdDelete = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdDelete"), Texts::Delete);
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), Texts::Save);
    cmdCancel = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdCancel"), Texts::Cancel);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), Texts::Exit);
    m_enter.setSteps({
        MDL_Filled_Step(code, TxT[NameBox]),
        {TxT[NameBox], [this] { return cmdSave; }, [this] { return !TxT[NameBox]->text().isEmpty(); }},
    });
    // Viewing, as the window opens.
    for (QWidget* control : {static_cast<QWidget*>(TxT[CodeBox]), static_cast<QWidget*>(TxT[NameBox]),
                             static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdCancel)})
        control->setEnabled(false);
}

void frm_A_TAnbar::layOut()
{
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(Texts::Code, this), 0, 0);
    fields->addWidget(TxT[CodeBox], 0, 1);
    fields->addWidget(new QLabel(Texts::Name, this), 1, 0);
    fields->addWidget(TxT[NameBox], 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdNew, cmdEdit, cmdDelete, cmdSave, cmdCancel, cmdExit})
        buttons->addWidget(button);
    auto* window = new QVBoxLayout(this);
    window->addLayout(fields);
    window->addWidget(MSH, 1);
    window->addLayout(buttons);
    resize(560, 360);
}

bool frm_A_TAnbar::editing() const
{
    return cmdSave->isEnabled();
}

int frm_A_TAnbar::storeCount() const
{
    return MSH->model() ? MDL_Grid_Row_Count(MSH) - 1 : 0;
}

qint64 frm_A_TAnbar::rowKey(int row) const
{
    return MDL_Grid_Value(MSH, row + 1, KeyColumn).toLongLong();
}

void frm_A_TAnbar::selectRow(int row)
{
    MSH->setCurrentIndex(MSH->model()->index(row, KeyColumn + 1));
}

// Every store in key order; the first becomes current.
void frm_A_TAnbar::SMA()
{
    MDL_Form_Clear(this);
    GridLook look;
    look.rowNumberColumn = 0;
    for (int column = 0; column < int(std::size(Widths)); ++column)
        look.sizedColumns.insert(column);
    if (!MDL_Grid_Fill(MSH, Con_H, QString::fromUtf8(StoresSelect), look))
        return;
    for (int column = 0; column < int(std::size(Widths)); ++column) {
        MSH->setColumnWidth(column, Widths[column] / TwipsPerPixel);
        MSH->setColumnHidden(column, Widths[column] == 0);
    }
    connect(MSH->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && current.row() < storeCount())
            L_Data(rowKey(current.row()));
    });
    if (storeCount() == 0)
        return;
    L_Data(rowKey(0));
    selectRow(0);
}

// A store deleted meanwhile on another workstation shows empty boxes.
void frm_A_TAnbar::L_Data(qint64 key)
{
    m_key = key;
    m_shownCode.clear();
    MDL_Form_Clear(this);
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT Code_AN, Name_AN FROM A_TAnbar WHERE ID_AN = ?"), RecordsetMode::Read,
                            {key})
        || rs.eof())
        return;
    m_shownCode = MDL_Null_To_Empty(rs.value(0)).toString();
    TxT[CodeBox]->setText(m_shownCode);
    TxT[NameBox]->setText(MDL_Null_To_Empty(rs.value(1)).toString());
}

void frm_A_TAnbar::cmdNew_Click()
{
    if (!cmdNew->isEnabled())
        return;
    m_key = 0;
    m_shownCode.clear();
    MDL_Form_Mode(this);
    MDL_Form_Clear(this);
    TxT[CodeBox]->setFocus(Qt::OtherFocusReason);
}

void frm_A_TAnbar::cmdEdit_Click()
{
    if (!cmdEdit->isEnabled() || storeCount() == 0 || m_key == 0)
        return;
    MDL_Form_Mode(this);
    TxT[CodeBox]->setFocus(Qt::OtherFocusReason);
}

void frm_A_TAnbar::cmdCancel_Click()
{
    if (!editing())
        return;
    MDL_Form_Mode(this);
    if (storeCount() > 0 && m_key == 0)
        m_key = rowKey(0);
    if (m_key > 0)
        L_Data(m_key);
    cmdNew->setFocus(Qt::OtherFocusReason);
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
        MDL_Msgbox(Texts::Locked, MsgKind::Stop);
        TxT[CodeBox]->setFocus(Qt::OtherFocusReason);
        return;
    }
    S_Data(m_key);
}

bool frm_A_TAnbar::S_Data(qint64 key)
{
    const QString code = TxT[CodeBox]->text().trimmed();
    const QString name = MDL_Stored_Letters(TxT[NameBox]->text().trimmed());
    const bool written = key > 0 ? MDL_Command_Recordset(Con_H, QStringLiteral("UPDATE A_TAnbar SET Code_AN = ?, Name_AN = ? WHERE ID_AN = ?"),
                                                         true, {code, name, key})
                                 : MDL_Command_Recordset(Con_H,
                                                         QStringLiteral("INSERT INTO A_TAnbar (Code_AN, Name_AN, BGN) VALUES (?, ?, 0)"),
                                                         true, {code, name});
    if (!written)
        return false;
    MDL_Service_Log(key > 0 ? OperationKind::SaveExisting : OperationKind::SaveNew, key, windowTitle());
    MDL_Fill_Levels();
    MDL_Form_Mode(this);
    SMA();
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
    if (!MDL_Delete_Recordset(Con_H, TxT[CodeBox]->text(), QStringLiteral("DELETE FROM A_TAnbar WHERE ID_AN = ?"), {m_key}))
        return;
    MDL_Service_Log(OperationKind::Delete, m_key, windowTitle());
    SMA();
}

void frm_A_TAnbar::cmdExit_Click()
{
    if (cmdExit->isEnabled())
        MDL_Form_Close(this);
}

bool frm_A_TAnbar::Form_KeyDown(QKeyEvent* event)
{
    return m_enter.keyPressed(event) || Form::Form_KeyDown(event);
}
