#include "warehouse/frm_a_selkala.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/read_stamp.h"
#include "core/recordset.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/service_hooks.h"
#include "shell/users.h"
#include "warehouse/anbar_entry.h"
#include "warehouse/catalogue_editor.h"
#include "warehouse/frm_a_tanbar.h"
#include "warehouse/frm_a_tgroh.h"
#include "warehouse/frm_a_tkala.h"
#include "warehouse/goods_levels.h"

#include <QPointer>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
namespace FrmASelkalaTexts {
const QString Caption = QStringLiteral("انتخاب كالا");
const QString Stores = QStringLiteral("انبارها");
const QString New = QStringLiteral("جديد");
const QString Edit = QStringLiteral("اصلاح");
const QString Delete = QStringLiteral("حذف");
const QString Next = QStringLiteral("بعدي");
const QString Previous = QStringLiteral("قبلي");
const QString Exit = QStringLiteral("خروج");
}

constexpr int TwipsPerPixel = 15;

struct LevelList {
    const char* select;
    QList<int> widths;
};

const LevelList StoreList{"SELECT 0 AS \"رديف\", ID_AN AS \" \", Code_AN AS \"كد انبار\", Name_AN AS \"نام انبار\" "
                          "FROM A_TAnbar WHERE BGN = 0",
                          {600, 0, 1000, 5450}};
const LevelList GroupList{"SELECT 0 AS \"رديف\", ID_G AS \"كد\", Code_G AS \"كد گروه\", Name_G AS \"نام گروه\", "
                          "Code_GT AS \"كد \" FROM AN_G_Sath WHERE ID_SG = ?",
                          {600, 0, 1000, 5450, 0}};
const LevelList GoodsList{"SELECT 0 AS \"رديف\", ID_K AS \" \", Code_K AS \"كد كالا\", Name_K AS \"نام كالا\", "
                          "Num_K AS \"موجودي فعلي\", Name_VH AS \"واحد كالا\" FROM AN_Kala WHERE BGN = 0",
                          {600, 0, 1000, 3450, 1000, 1000}};
}

frm_A_SelKala::frm_A_SelKala(QWidget* parent)
    : GoodsListForm(parent)
{
    setObjectName(QStringLiteral("frm_A_SelKala"));
    setWindowTitle(FrmASelkalaTexts::Caption);
    MDL_Fill_Levels();
    createControls();
    layOut();
    Form_Load();
    m_catalogueOwned = g_Dore == 0;
    for (QPushButton* button : {cmdNew, cmdEdit, cmdDelete})
        button->setVisible(m_catalogueOwned);
    if (!g_Kala_Search.isEmpty() && g_Kala_Search_On)
        FIND_H_IN();
    else
        SMA();
}

void frm_A_SelKala::createControls()
{
    createList();
    connect(MSH, &QTableView::doubleClicked, this, &frm_A_SelKala::cmdNext_Click);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), FrmASelkalaTexts::Exit);
    cmdNext = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdNext"), FrmASelkalaTexts::Next);
    cmdPer = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdPer"), FrmASelkalaTexts::Previous);
    cmdDelete = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdDelete"), FrmASelkalaTexts::Delete);
    cmdEdit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdEdit"), FrmASelkalaTexts::Edit);
    cmdNew = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdNew"), FrmASelkalaTexts::New);
}

void frm_A_SelKala::layOut()
{
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdExit, cmdNext, cmdPer, cmdDelete, cmdEdit, cmdNew})
        buttons->addWidget(button);
    auto* window = new QVBoxLayout(this);
    window->addWidget(MSH, 1);
    window->addLayout(buttons);
    resize(7710 / TwipsPerPixel, 7065 / TwipsPerPixel);
}

bool frm_A_SelKala::goodsLevel() const
{
    return K_Sath > g_Level_Count;
}

// The level's rows in code order, its parent chosen by a bound value: the store's key on the
// first group level, the parent group's code (as text) further down and for the goods.
void frm_A_SelKala::SMA()
{
    const LevelList* list = &StoreList;
    QString sql;
    QVariantList params;
    if (K_Sath == 0) {
        sql = QString::fromUtf8(StoreList.select) + QStringLiteral(" ORDER BY Code_AN");
    } else if (goodsLevel()) {
        list = &GoodsList;
        sql = QString::fromUtf8(GoodsList.select) + QStringLiteral(" AND Code_G = ? ORDER BY Code_K");
        params << m_path.value(K_Sath - 1).code;
    } else {
        list = &GroupList;
        sql = QString::fromUtf8(GroupList.select);
        params << K_Sath;
        if (K_Sath == 1) {
            sql += QStringLiteral(" AND ID_An = ?");
            params << m_path.value(0).key;
        } else {
            sql += QStringLiteral(" AND Code_GG = ?");
            params << m_path.value(K_Sath - 1).code;
        }
        sql += QStringLiteral(" ORDER BY Code_G");
    }
    // A level's codes are longer than its parent's (ten digits for goods) and are never cut.
    fillList(sql, params, list->widths);
}

void frm_A_SelKala::cmdNext_Click()
{
    const int row = currentRow();
    if (goodsLevel() || row < 0)
        return;
    const Step chosen{key(row), code(row), name(row), row};
    m_path = m_path.mid(0, K_Sath);
    m_path.append(chosen);
    if (K_Sath == 0) {
        g_Sel_ID_AN = qint32(chosen.key);
        g_Sel_Code_AN = chosen.code;
    }
    setWindowTitle(chosen.name);
    ++K_Sath;
    SMA();
    MSH->setFocus(Qt::OtherFocusReason);
}

void frm_A_SelKala::cmdPer_Click()
{
    if (K_Sath == 0)
        return;
    --K_Sath;
    const Step back = m_path.value(K_Sath);
    setWindowTitle(K_Sath == 0 ? FrmASelkalaTexts::Stores : m_path.value(K_Sath - 1).name);
    SMA();
    // A level the jump passed was never listed: its row is found by its code.
    if (!selectCode(back.code) && back.row >= 0 && back.row < rowCount())
        selectRow(back.row);
    MSH->setFocus(Qt::OtherFocusReason);
}

bool frm_A_SelKala::selectCode(const QString& wanted)
{
    for (int row = 0; row < rowCount(); ++row) {
        if (code(row) == wanted) {
            selectRow(row);
            return true;
        }
    }
    return false;
}

// The store and the group of every level the code begins with, in one statement; the first
// level the code does not reach (or the goods, every level found) is listed.
QList<frm_A_SelKala::Step> frm_A_SelKala::pathTo(const QString& wanted) const
{
    QString sql = QStringLiteral("SELECT 0 AS Sath, ID_AN, Code_AN, Name_AN FROM A_TAnbar WHERE BGN = 0 AND Code_AN = ?");
    const QString store = wanted.left(2);
    QVariantList params{store};
    QString parent = store;
    int length = 2;
    for (int level = 1; level <= g_Level_Count; ++level) {
        length += MDL_Level_Length(level);
        sql += QStringLiteral(" UNION ALL SELECT ID_SG, ID_G, Code_G, Name_G FROM AN_G_Sath WHERE ID_SG = ? AND Code_G = ? AND ");
        sql += level == 1 ? QStringLiteral("ID_An = (SELECT ID_AN FROM A_TAnbar WHERE BGN = 0 AND Code_AN = ?)")
                          : QStringLiteral("Code_GG = ?");
        params << level << wanted.left(length) << parent;
        parent = wanted.left(length);
    }
    sql += QStringLiteral(" ORDER BY 1, 3");
    QList<Step> path;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, ConH, sql, RecordsetMode::Read, params))
        return path;
    for (; !rs.eof(); rs.moveNext()) {
        const int level = rs.value(0).toInt();
        if (level == path.size())
            path.append({rs.value(1).toLongLong(), rs.value(2).toString(), rs.value(3).toString(), -1});
        else if (level > path.size())
            break;
    }
    return path;
}

void frm_A_SelKala::FIND_H_IN()
{
    const QString wanted = g_Kala_Search;
    m_path = pathTo(wanted);
    K_Sath = int(m_path.size());
    if (!m_path.isEmpty()) {
        g_Sel_ID_AN = qint32(m_path.first().key);
        g_Sel_Code_AN = m_path.first().code;
        setWindowTitle(m_path.last().name);
    }
    SMA();
    if (goodsLevel())
        selectCode(wanted);
}

void frm_A_SelKala::cmdDelete_Click()
{
    if (cmdDelete->isHidden() || !MDL_Can_Delete())
        return;
    const int row = currentRow();
    if (row < 0)
        return;
    const qint64 rowKey = key(row);
    const CatalogueRow kind = K_Sath == 0 ? CatalogueRow::Store : goodsLevel() ? CatalogueRow::Goods : CatalogueRow::Group;
    if (MDL_Catalogue_In_Use(kind, rowKey, code(row))) {
        MDL_Msgbox(CatalogueTexts::InUse, MsgKind::Stop);
        return;
    }
    const QString statement = K_Sath == 0   ? QStringLiteral("DELETE FROM A_TAnbar WHERE ID_AN = ?")
                              : goodsLevel() ? QStringLiteral("DELETE FROM A_Kala WHERE ID_K = ?")
                                             : QStringLiteral("DELETE FROM A_Groh WHERE ID_G = ?");
    const WriteResult removed = MDL_Delete_As_Read(this, Con_H, name(row), statement, {rowKey});
    if (removed == WriteResult::Failed)
        return;
    if (removed == WriteResult::Written)
        MDL_Service_Log(OperationKind::Delete, rowKey, windowTitle());
    SMA();
    MSH->setFocus(Qt::OtherFocusReason);
}

// The editor of the current level: the store window on the stores, the group editor on a group
// level under the store or group chosen one level up, the goods editor in the group chosen last.
// The group and goods editors list the level again after each of their saves; the level is
// listed again when the editor closes.
void frm_A_SelKala::openEditor(bool change)
{
    const int row = currentRow();
    if (change && K_Sath > 0 && row < 0)
        return;
    QPointer<frm_A_SelKala> browser(this);
    const auto relist = [browser] {
        if (browser)
            browser->SMA();
    };
    const int kept = row;
    if (K_Sath == 0) {
        auto* editor = new frm_A_TAnbar(this);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        MDL_Show_Child(editor, Showing::Modal, change ? RightsCheck::Check : RightsCheck::None);
    } else if (goodsLevel()) {
        const Step& group = m_path[K_Sath - 1];
        GoodsHandOver handOver;
        handOver.level = K_Sath;
        handOver.parent = group.code;
        handOver.caption = group.name;
        handOver.groupKey = group.key;
        g_Sel_ID_K = change ? qint32(key(row)) : 0;
        g_Sel_Code_K = change ? code(row) : QString();
        handOver.goodsKey = g_Sel_ID_K;
        auto* editor = new frm_A_Tkala(handOver, this);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->saved = relist;
        MDL_Show_Child(editor);
    } else {
        const Step& parent = m_path[K_Sath - 1];
        GroupHandOver handOver;
        handOver.level = K_Sath;
        handOver.parent = parent.code;
        handOver.caption = parent.name;
        handOver.storeKey = m_path.value(0).key;
        if (change) {
            handOver.groupKey = key(row);
            handOver.groupCode = MDL_Grid_Value(MSH, row + 1, NameColumn + 1).toString();
            handOver.groupName = name(row);
        }
        auto* editor = new frm_A_TGroh(handOver, this);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->saved = relist;
        MDL_Show_Child(editor);
    }
    if (!browser)
        return;
    SMA();
    if (change && kept >= 0 && kept < rowCount())
        selectRow(kept);
    MSH->setFocus(Qt::OtherFocusReason);
}

void frm_A_SelKala::cmdNew_Click()
{
    if (!cmdNew->isHidden())
        openEditor(false);
}

void frm_A_SelKala::cmdEdit_Click()
{
    if (!cmdEdit->isHidden())
        openEditor(true);
}

bool frm_A_SelKala::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MSH && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdNext->setFocus(Qt::OtherFocusReason);
            cmdNext_Click();
            return true;
        }
        const QString text = key->text();
        if (text.size() == 1 && text[0].isPrint() && !key->modifiers().testFlag(Qt::ControlModifier)) {
            typeAhead(text, [](const QString& code, const QString& typed) { return code.endsWith(typed); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

bool frm_A_SelKala::Form_KeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        cmdPer_Click();
        return true;
    }
    return Form::Form_KeyDown(event);
}
