#include "accounting/frmh_tshath.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/prompter.h"
#include "core/recordset.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "shell/usage_log.h"
#include "shell/users.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
namespace Texts {
const QString Caption = QStringLiteral("شرحهاي آماده");
const QString Text = QStringLiteral(":شرح");
const QString Headers = QStringLiteral("رديف|كد|شرح");
const QString Select = QStringLiteral("انتخاب");
const QString New = QStringLiteral("جديد");
const QString Edit = QStringLiteral("اصلاح");
const QString Delete = QStringLiteral("حذف");
const QString Save = QStringLiteral("ذخيره");
const QString Cancel = QStringLiteral("انصراف");
const QString Exit = QStringLiteral("خروج");
}
constexpr int KeyColumn = 1;
constexpr int TextColumn = 2;
constexpr int TextLength = 250;
constexpr int TwipsPerPixel = 15;
}

frmH_TShath::frmH_TShath(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmH_TShath"));
    setWindowTitle(Texts::Caption);
    TxT.create(this, 0)->setMaxLength(TextLength);
    MSH = MDL_New_Control<QTableView>(this, QStringLiteral("MSH"));
    cmdSelect = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSelect"), Texts::Select);
    cmdNew = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdNew"), Texts::New);
    cmdEdit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdEdit"), Texts::Edit);
    cmdDelete = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdDelete"), Texts::Delete);
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), Texts::Save);
    cmdCancel = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdCancel"), Texts::Cancel);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), Texts::Exit);
    auto* text = new QHBoxLayout;
    text->addWidget(new QLabel(Texts::Text, this));
    text->addWidget(TxT[0], 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSelect, cmdNew, cmdEdit, cmdDelete, cmdSave, cmdCancel, cmdExit})
        buttons->addWidget(button);
    auto* window = new QVBoxLayout(this);
    window->addLayout(text);
    window->addWidget(MSH, 1);
    window->addLayout(buttons);
    resize(640, 420);
    connect(MSH, &QTableView::doubleClicked, this, [this] {
        if (textCount() > 0)
            cmdSelect_Click();
    });
    Form_Load();
    // The window opens browsing: the box and Save and Cancel wait for New or Edit.
    for (QWidget* control : std::initializer_list<QWidget*>{TxT[0], cmdSave, cmdCancel})
        control->setEnabled(false);
    SMA();
}

bool frmH_TShath::editing() const
{
    return cmdSave->isEnabled();
}

int frmH_TShath::textCount() const
{
    return MDL_Grid_Row_Count(MSH) - 1;
}

void frmH_TShath::SMA()
{
    MDL_Form_Clear(this);
    Recordset rs;
    if (!MDL_Open_Recordset(rs, ConH, QStringLiteral("SELECT ID_HSH, SHarh FROM H_TSHarh ORDER BY ID_HSH"), RecordsetMode::Read))
        return;
    QList<QVariantList> texts;
    for (; !rs.eof(); rs.moveNext())
        texts.append({1, rs.value(0), rs.value(1)});
    GridLook look;
    look.rowNumberColumn = 0;
    look.sizedColumns = {0, KeyColumn, TextColumn};
    const qint64 first = texts.isEmpty() ? 0 : texts.first().value(KeyColumn).toLongLong();
    MDL_Grid_Show(MSH, new GridModel(Texts::Headers.split(QLatin1Char('|')), std::move(texts), look, MSH), look);
    MSH->setColumnWidth(0, 500 / TwipsPerPixel);
    MSH->setColumnHidden(KeyColumn, true);
    MSH->setColumnWidth(TextColumn, 6500 / TwipsPerPixel);
    connect(MSH->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { rowChanged(); });
    m_key = first;
    if (first != 0)
        L_Data(first);
}

void frmH_TShath::rowChanged()
{
    const int row = MSH->currentIndex().row();
    if (row < 0 || row >= textCount() || editing())
        return;
    m_key = MDL_Grid_Value(MSH, row + 1, KeyColumn).toLongLong();
    L_Data(m_key);
}

void frmH_TShath::L_Data(qint64 key)
{
    TxT[0]->clear();
    const QVariant text = MDL_Find_Data(ConH, QStringLiteral("SELECT SHarh FROM H_TSHarh WHERE ID_HSH = ?"), {key});
    TxT[0]->setText(text.toString());
}

bool frmH_TShath::S_Data(qint64 key)
{
    const QString text = TxT[0]->text();
    const bool saved = key == 0
                           ? MDL_Command_Recordset(ConH, QStringLiteral("INSERT INTO H_TSHarh (SHarh) VALUES (?)"), true, {text})
                           : MDL_Command_Changed(ConH, QStringLiteral("UPDATE H_TSHarh SET SHarh = ? WHERE ID_HSH = ?"),
                                                 {text, key})
                                 .has_value();
    if (!saved)
        return false;
    MDL_Log_Operation(4, key, windowTitle());
    MDL_Form_Mode(this);
    SMA();
    return true;
}

void frmH_TShath::cmdSelect_Click()
{
    m_chosen = TxT[0]->text();
    MDL_Form_Close(this);
}

void frmH_TShath::cmdNew_Click()
{
    if (!MDL_Can_Add())
        return;
    m_key = 0;
    MDL_Form_Mode(this);
    TxT[0]->clear();
    TxT[0]->setFocus(Qt::OtherFocusReason);
}

void frmH_TShath::cmdEdit_Click()
{
    if (textCount() <= 0 || m_key == 0 || !MDL_Can_Edit())
        return;
    MDL_Form_Mode(this);
    TxT[0]->setFocus(Qt::OtherFocusReason);
}

void frmH_TShath::CmdSave_Click()
{
    cmdSave->setFocus(Qt::OtherFocusReason);
    if (!MDL_Check_Required(TxT[0], CheckRule::NotEmpty))
        return;
    S_Data(m_key);
}

void frmH_TShath::cmdCancel_Click()
{
    MDL_Form_Mode(this);
    if (textCount() > 0 && m_key == 0)
        m_key = MDL_Grid_Value(MSH, 1, KeyColumn).toLongLong();
    if (m_key > 0)
        L_Data(m_key);
    cmdNew->setFocus(Qt::OtherFocusReason);
}

void frmH_TShath::cmdDelete_Click()
{
    if (textCount() <= 0 || m_key == 0 || !MDL_Can_Delete())
        return;
    if (!MDL_Delete_Recordset(ConH, TxT[0]->text(), QStringLiteral("DELETE FROM H_TSHarh WHERE ID_HSH = ?"), {m_key}))
        return;
    MDL_Log_Operation(3, m_key, windowTitle());
    SMA();
}

void frmH_TShath::cmdExit_Click()
{
    MDL_Form_Close(this);
}

bool frmH_TShath::Form_KeyDown(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        if (focusWidget() == MSH) {
            if (textCount() > 0)
                cmdSelect_Click();
            else
                cmdNew->setFocus(Qt::OtherFocusReason);
            return true;
        }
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
    return picker.chosen();
}
