#include "warehouse/frm_a_tgroh.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/msgbox.h"
#include "forms_common/form_controls.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"
#include "shell/users.h"
#include "warehouse/goods_levels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace Texts {
const QString Code = QStringLiteral(":كد");
const QString Name = QStringLiteral(":نام گروه");
const QString TooShort = QStringLiteral("تعداد حروف كمتر از حد مجاز است");
const QString Locked = QStringLiteral("اين گروه داراي زير گروه يا كالا است و كد آن قابل تغيير نمي باشد");
}

constexpr int CodeBox = 0;
constexpr int NameBox = 1;
constexpr int NameLength = 50;
}

QString MDL_Next_Own_Code(const QString& largest, int width)
{
    bool number = false;
    const qint64 value = largest.trimmed().toLongLong(&number);
    if (largest.trimmed().isEmpty() || !number || width <= 0)
        return {};
    const QString next = QString::number(value + 1).rightJustified(width, QLatin1Char('0'));
    return next.size() > width ? QString() : next;
}

frm_A_TGroh::frm_A_TGroh(const GroupHandOver& handOver, QWidget* parent)
    : DialogForm(parent, QStringLiteral("frm_A_TGroh"))
    , m_handOver(handOver)
{
    createControls();
    layOut();
    Form_Load(0);
    L_Data();
}

void frm_A_TGroh::createControls()
{
    TxTHM = MDL_New_Control<QLineEdit>(this, QStringLiteral("TxTHM"));
    TxTHM->setEnabled(false);
    TxTHM->setProperty("keepsState", true);
    QLineEdit* code = TxT.create(this, CodeBox);
    MDL_Digits_Only(code);
    TxT.create(this, NameBox)->setMaxLength(NameLength);
    cmdSave = createSaveButton();
    createExitButton();
    m_enter.setSteps({
        {code, [this] { return TxT[NameBox]; }, [code] { return !code->text().isEmpty(); }},
        {TxT[NameBox], [this] { return cmdSave; }, [this] { return !TxT[NameBox]->text().isEmpty(); }},
    });
}

void frm_A_TGroh::layOut()
{
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(Texts::Code, this), 0, 0);
    fields->addWidget(TxT[CodeBox], 0, 1);
    fields->addWidget(TxTHM, 0, 2);
    fields->addWidget(new QLabel(Texts::Name, this), 1, 0);
    fields->addWidget(TxT[NameBox], 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    buttons->addStretch(1);
    auto* window = new QVBoxLayout(this);
    window->addLayout(fields);
    window->addLayout(buttons);
    resize(420, 120);
}

void frm_A_TGroh::L_Data()
{
    setWindowTitle(m_handOver.caption);
    TxTHM->setText(m_handOver.parent);
    m_length = MDL_Level_Length(m_handOver.level);
    TxT[CodeBox]->setMaxLength(qMax(1, m_length));
    m_key = m_handOver.groupKey;
    if (m_key > 0) {
        TxT[CodeBox]->setText(m_handOver.groupCode);
        TxT[NameBox]->setText(m_handOver.groupName);
    } else {
        TxT[CodeBox]->setText(Max_Code());
    }
}

// The children of the prefix, by the prefix as bound text.
QString frm_A_TGroh::Max_Code() const
{
    if (m_handOver.level < 1)
        return {};
    const QString sql = m_handOver.level == 1 ? QStringLiteral("SELECT MAX(Code_GT) FROM AN_G_Sath WHERE Code_AN = ? AND ID_SG = 1")
                                              : QStringLiteral("SELECT MAX(Code_GT) FROM A_Groh WHERE Code_GG = ?");
    return MDL_Next_Own_Code(MDL_Find_Data(Con_H, sql, {m_handOver.parent}).toString(), m_length);
}

bool frm_A_TGroh::ownCodeLocked() const
{
    if (m_key <= 0 || TxT[CodeBox]->text().trimmed() == m_handOver.groupCode)
        return false;
    const QString code = m_handOver.parent + m_handOver.groupCode;
    return MDL_Find_Data(Con_H,
                         QStringLiteral("SELECT (SELECT COUNT(*) FROM A_Groh WHERE Code_GG = ?) + "
                                        "(SELECT COUNT(*) FROM A_Kala WHERE ID_G = ?)"),
                         {code, m_key})
               .toLongLong()
           > 0;
}

void frm_A_TGroh::CmdSave_Click()
{
    if (!(m_key > 0 ? MDL_Can_Edit() : MDL_Can_Add()))
        return;
    QLineEdit* code = TxT[CodeBox];
    if (code->text().trimmed().size() != m_length) {
        MDL_Msgbox(Texts::TooShort, MsgKind::Notice);
        code->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!MDL_Check_Required(TxT[NameBox], CheckRule::NotEmpty))
        return;
    if (ownCodeLocked()) {
        MDL_Msgbox(Texts::Locked, MsgKind::Stop);
        code->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (S_Data()) {
        MDL_Form_Clear(this);
        if (saved)
            saved();
        m_key = 0;
        m_handOver.groupKey = 0;
        code->setText(Max_Code());
    }
    code->setFocus(Qt::OtherFocusReason);
}

bool frm_A_TGroh::S_Data()
{
    const QString own = TxT[CodeBox]->text().trimmed();
    const QString name = MDL_Stored_Letters(TxT[NameBox]->text().trimmed());
    const bool first = m_handOver.level == 1;
    const QString full = m_handOver.parent + own;
    const QVariant parentCode = first ? QStringLiteral("") : m_handOver.parent;
    const QVariant storeKey = first ? QVariant(m_handOver.storeKey) : QVariant(QMetaType::fromType<qint64>());
    const QVariant storeCode = first ? QVariant(m_handOver.parent) : QVariant(QMetaType::fromType<QString>());
    bool written = false;
    if (m_key > 0) {
        written = MDL_Command_Recordset(
            Con_H,
            first ? QStringLiteral("UPDATE A_Groh SET Code_G = ?, Code_GT = ?, Name_G = ?, Code_GG = ?, ID_SG = ?, ID_AN = ?, "
                                   "Code_AN = ? WHERE ID_G = ?")
                  : QStringLiteral("UPDATE A_Groh SET Code_G = ?, Code_GT = ?, Name_G = ?, Code_GG = ?, ID_SG = ? WHERE ID_G = ?"),
            true,
            first ? QVariantList{full, own, name, parentCode, m_handOver.level, storeKey, storeCode, m_key}
                  : QVariantList{full, own, name, parentCode, m_handOver.level, m_key});
    } else {
        written = MDL_Command_Recordset(Con_H,
                                        QStringLiteral("INSERT INTO A_Groh (Code_G, Code_GT, Name_G, Code_GG, ID_SG, ID_AN, "
                                                       "Code_AN) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                        true, {full, own, name, parentCode, m_handOver.level, storeKey, storeCode});
    }
    if (!written)
        return false;
    MDL_Service_Log(m_key > 0 ? OperationKind::SaveExisting : OperationKind::SaveNew, m_key, windowTitle());
    return true;
}
