#include "warehouse/frm_a_tgroh.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "warehouse/goods_levels.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace FrmATgrohTexts {
const QString Code = QStringLiteral(":كد");
const QString Name = QStringLiteral(":نام گروه");
}

constexpr int CodeBox = 0;
constexpr int NameBox = 1;
constexpr int NameLength = 50;
}

frm_A_TGroh::frm_A_TGroh(const GroupHandOver& handOver, QWidget* parent)
    : CatalogueChildEditor(parent, QStringLiteral("frm_A_TGroh"), MDL_Level_Length(handOver.level))
    , m_handOver(handOver)
{
    createControls();
    layOut();
    Form_Load(0);
    openOn(m_handOver.caption, m_handOver.parent, m_handOver.groupKey);
    if (m_handOver.groupKey > 0) {
        TxT[CodeBox]->setText(m_handOver.groupCode);
        TxT[NameBox]->setText(m_handOver.groupName);
        // Nothing read, nothing to write over: the window enters a new group.
        Recordset rs;
        if (!readStored(rs))
            openOn(m_handOver.caption, m_handOver.parent, 0);
    }
}

bool frm_A_TGroh::readStored(Recordset& rs)
{
    m_read.forget();
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT * FROM A_Groh WHERE ID_G = ?"), RecordsetMode::Read,
                            {currentKey()})
        || rs.eof())
        return false;
    m_read.takeRow(rs);
    return true;
}

// The group as stored now, or a new one under the same prefix when it went.
void frm_A_TGroh::showStored()
{
    Recordset rs;
    if (!readStored(rs)) {
        MDL_Form_Clear(this);
        openOn(m_handOver.caption, m_handOver.parent, 0);
        return;
    }
    TxT[CodeBox]->setText(MDL_Null_To_Empty(rs.value(QStringLiteral("Code_GT"))).toString());
    TxT[NameBox]->setText(MDL_Null_To_Empty(rs.value(QStringLiteral("Name_G"))).toString());
}

void frm_A_TGroh::createControls()
{
    createCodeBoxes();
    QLineEdit* code = TxT[CodeBox];
    TxT.create(this, NameBox)->setMaxLength(NameLength);
    cmdSave = createSaveButton();
    createExitButton();
    m_enter.setSteps({
        MDL_Filled_Step(code, TxT[NameBox]),
        {TxT[NameBox], [this] { return cmdSave; }, [this] { return !TxT[NameBox]->text().isEmpty(); }},
    });
}

void frm_A_TGroh::layOut()
{
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(FrmATgrohTexts::Code, this), 0, 0);
    fields->addWidget(TxT[CodeBox], 0, 1);
    fields->addWidget(TxTHM, 0, 2);
    fields->addWidget(new QLabel(FrmATgrohTexts::Name, this), 1, 0);
    fields->addWidget(TxT[NameBox], 1, 1, 1, 2);
    placeFields(fields, 420, 120);
}

// The children of the prefix, by the prefix as bound text.
QString frm_A_TGroh::largestSibling() const
{
    if (m_handOver.level < 1)
        return {};
    const QString sql = m_handOver.level == 1 ? QStringLiteral("SELECT MAX(Code_GT) FROM AN_G_Sath WHERE Code_AN = ? AND ID_SG = 1")
                                              : QStringLiteral("SELECT MAX(Code_GT) FROM A_Groh WHERE Code_GG = ?");
    return MDL_Find_Data(Con_H, sql, {m_handOver.parent}).toString();
}

bool frm_A_TGroh::checkInput()
{
    return MDL_Check_Required(TxT[NameBox], CheckRule::NotEmpty);
}

bool frm_A_TGroh::ownCodeLocked() const
{
    if (currentKey() <= 0 || ownCode() == m_handOver.groupCode)
        return false;
    return MDL_Catalogue_In_Use(CatalogueRow::Group, currentKey(), m_handOver.parent + m_handOver.groupCode);
}

WriteResult frm_A_TGroh::writeRow(qint64 key)
{
    const QString own = ownCode();
    const QString name = MDL_Stored_Letters(TxT[NameBox]->text().trimmed());
    const bool first = m_handOver.level == 1;
    const QString full = m_handOver.parent + own;
    const QVariant parentCode = first ? QStringLiteral("") : m_handOver.parent;
    const QVariant storeKey = first ? QVariant(m_handOver.storeKey) : QVariant(QMetaType::fromType<qint64>());
    const QVariant storeCode = first ? QVariant(m_handOver.parent) : QVariant(QMetaType::fromType<QString>());
    if (key > 0) {
        return MDL_Write_As_Read(
            Con_H,
            first ? QStringLiteral("UPDATE A_Groh SET Code_G = ?, Code_GT = ?, Name_G = ?, Code_GG = ?, ID_SG = ?, ID_AN = ?, "
                                   "Code_AN = ? WHERE ID_G = ?")
                  : QStringLiteral("UPDATE A_Groh SET Code_G = ?, Code_GT = ?, Name_G = ?, Code_GG = ?, ID_SG = ? WHERE ID_G = ?"),
            first ? QVariantList{full, own, name, parentCode, m_handOver.level, storeKey, storeCode, key}
                  : QVariantList{full, own, name, parentCode, m_handOver.level, key},
            m_read);
    }
    return MDL_Command_Recordset(Con_H,
                                 QStringLiteral("INSERT INTO A_Groh (Code_G, Code_GT, Name_G, Code_GG, ID_SG, ID_AN, "
                                                "Code_AN) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                 true, {full, own, name, parentCode, m_handOver.level, storeKey, storeCode})
               ? WriteResult::Written
               : WriteResult::Failed;
}
