/*
 * Holds the checks shared by the catalogue editors and the save cycle of a row under a fixed
 * prefix. The derived editor supplies reading, checking and writing through virtual methods, and
 * the base decides when they run. createCodeBoxes has to come before openOn, which fills the
 * boxes. CmdSave_Click then begins the next sibling, shows the stored row again, or leaves the
 * input for another try.
 */
#include "warehouse/catalogue_editor.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/msgbox.h"
#include "forms_common/form_controls.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"
#include "shell/users.h"

#include <QLineEdit>
#include <QPushButton>

namespace CatalogueTexts {
const QString TooShort = QStringLiteral("تعداد حروف كمتر از حد مجاز است");
const QString InUse = QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد");
const QString Locked = QStringLiteral("اين گروه داراي زير گروه يا كالا است و كد آن قابل تغيير نمي باشد");
}

bool MDL_Catalogue_In_Use(CatalogueRow row, qint64 key, const QString& code)
{
    // The question marks are filled in order, so a group binds its code first, by which subgroups
    // name it, and its key second, by which goods name it. Goods are looked up by key alone and
    // their code is ignored.
    switch (row) {
    case CatalogueRow::Store:
        return MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM A_Groh WHERE ID_AN = ? OR Code_AN = ?"), {key, code})
                   .toLongLong()
               > 0;
    case CatalogueRow::Group:
        return MDL_Find_Data(Con_H,
                             QStringLiteral("SELECT (SELECT COUNT(*) FROM A_Groh WHERE Code_GG = ?) + "
                                            "(SELECT COUNT(*) FROM A_Kala WHERE ID_G = ?)"),
                             {code, key})
                   .toLongLong()
               > 0;
    case CatalogueRow::Goods:
        return MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM A_FFaktor WHERE ID_K = ?"), {key}).toLongLong() > 0;
    }
    return false;
}

bool MDL_Catalogue_May_Save(qint64 key)
{
    return key > 0 ? MDL_Can_Edit() : MDL_Can_Add();
}

bool MDL_Check_Code_Length(QLineEdit* box, int length)
{
    if (box->text().trimmed().size() == length)
        return true;
    MDL_Msgbox(CatalogueTexts::TooShort, MsgKind::Notice);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

QString MDL_Next_Own_Code(const QString& largest, int width)
{
    bool number = false;
    const qint64 value = largest.trimmed().toLongLong(&number);
    if (largest.trimmed().isEmpty() || !number || width <= 0)
        return {};
    // With width 2, "09" gives "10", while "99" gives "100", which is too long and yields an empty
    // code. rightJustified pads but does not cut, so the size test can see the overflow.
    const QString next = QString::number(value + 1).rightJustified(width, QLatin1Char('0'));
    return next.size() > width ? QString() : next;
}

CatalogueChildEditor::CatalogueChildEditor(QWidget* parent, const QString& name, int ownLength)
    : DialogForm(parent, name)
    , m_ownLength(ownLength)
{
}

void CatalogueChildEditor::createCodeBoxes()
{
    TxTHM = MDL_New_Control<QLineEdit>(this, QStringLiteral("TxTHM"));
    TxTHM->setEnabled(false);
    TxTHM->setProperty("keepsState", true);
    QLineEdit* code = TxT.create(this, 0);
    MDL_Digits_Only(code);
    code->setMaxLength(qMax(1, m_ownLength));
}

void CatalogueChildEditor::openOn(const QString& caption, const QString& prefix, qint64 key)
{
    setWindowTitle(caption);
    TxTHM->setText(prefix);
    m_key = key;
    if (m_key <= 0)
        TxT[0]->setText(Max_Code());
}

void CatalogueChildEditor::placeFields(QLayout* fields, int width, int height)
{
    layOutSaveExit(fields, cmdSave, QSize(width, height));
}

QString CatalogueChildEditor::prefix() const
{
    return TxTHM->text();
}

QString CatalogueChildEditor::ownCode() const
{
    return TxT[0]->text().trimmed();
}

// largestSibling is pure virtual in this class, so neither this nor openOn for a new row may be
// called from the base constructor.
QString CatalogueChildEditor::Max_Code() const
{
    return MDL_Next_Own_Code(largestSibling(), m_ownLength);
}

void CatalogueChildEditor::CmdSave_Click()
{
    if (!MDL_Catalogue_May_Save(m_key))
        return;
    QLineEdit* code = TxT[0];
    if (!MDL_Check_Code_Length(code, m_ownLength) || !checkInput())
        return;
    if (ownCodeLocked()) {
        MDL_Msgbox(CatalogueTexts::Locked, MsgKind::Stop);
        code->setFocus(Qt::OtherFocusReason);
        return;
    }
    const WriteResult written = writeRow(m_key);
    if (written == WriteResult::Written) {
        // The log entry reads m_key to tell a new row from a change, so it has to come before
        // m_key returns to 0.
        MDL_Service_Log(m_key > 0 ? OperationKind::SaveExisting : OperationKind::SaveNew, m_key, windowTitle());
        MDL_Form_Clear(this);
        if (saved)
            saved();
        m_key = 0;
        m_read.forget();
        // Asked for after the write, so the row just saved counts: once "05" is saved as the
        // largest, the box proposes "06".
        code->setText(Max_Code());
    } else if (written == WriteResult::Changed) {
        MDL_Tell_Changed_Meanwhile(this);
        showStored();
    }
    code->setFocus(Qt::OtherFocusReason);
}
