/*
 * Shows the groups of G_Groh as a tree and edits them through a small dialog. The two windows pass
 * values through static members: the tree clears g_Is_Save and sets Code_G and Code_GB before it
 * creates the dialog, whose constructor already reads Code_G, and looks at g_Is_Save once the
 * dialog has been shown. A new group, or a deletion that did not fail, rebuilds the tree from the
 * table, while a rename touches the selected node alone. m_nodes maps group numbers to nodes the
 * tree widget owns, so both are emptied together.
 */
#include "controls/group_tree.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/read_stamp.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

namespace GroupTreeTexts {
const QString TreeCaption = QStringLiteral("گروهبندي");
const QString Exit = QStringLiteral("خروج");
const QString NewGroup = QStringLiteral("تعريف گروه جديد");
const QString RenameGroup = QStringLiteral("اصلاح نام گروه");
const QString DeleteGroup = QStringLiteral("حذف گروه");
const QString DialogCaption = QStringLiteral("گروه جديد");
}

constexpr qint32 RootGroup = 1;
constexpr int GroupRole = Qt::UserRole;
// The title as stored when the node was made (the node shows a renamed title as typed).
constexpr int StoredTitleRole = Qt::UserRole + 1;
// The window's size in the twips of its design: 8400 wide, the main window's height less 2500.
constexpr int TwipsPerPixel = 15;
constexpr int TreeWidth = 8400 / TwipsPerPixel;
// Whole-number division cuts 2500 / 15 down to 166 pixels.
constexpr int HeightBelowMain = 2500 / TwipsPerPixel;
constexpr int HeightWithoutMain = 600;

QString rowStatement()
{
    return QStringLiteral("Select * from G_Groh Where ID_G_Groh = ?");
}

}

qint32 frm_G_Tree::groupOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, GroupRole).toInt() : 0;
}

QTreeWidgetItem* frm_G_Tree::selectedNode() const
{
    const QList<QTreeWidgetItem*> selected = TrV->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

frm_G_Tree::frm_G_Tree(QWidget* parent)
    : ExitForm(parent, QStringLiteral("frm_G_Tree"), GroupTreeTexts::TreeCaption)
{
    TrV = MDL_New_Control<QTreeWidget>(this, QStringLiteral("TrV"));
    TrV->setHeaderHidden(true);
    TrV->setRootIsDecorated(true);
    TrV->setContextMenuPolicy(Qt::CustomContextMenu);
    TrV->setProperty("handlesEnter", true);
    TrV->installEventFilter(this);
    connect(TrV, &QTreeWidget::itemDoubleClicked, this, &frm_G_Tree::pick);
    connect(TrV, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        Mnu_right->exec(TrV->viewport()->mapToGlobal(at));
        // exec returns after the chosen entry's handler has run, so this takes back the focus
        // Mnu_right_Tree_Click gave to cmdExit.
        TrV->setFocus(Qt::OtherFocusReason);
    });
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), GroupTreeTexts::Exit);

    Mnu_right = MDL_New_Control<QMenu>(this, QStringLiteral("Mnu_right"));
    for (const auto& [index, caption] : {std::pair{NewGroup, GroupTreeTexts::NewGroup}, std::pair{RenameGroup, GroupTreeTexts::RenameGroup},
                                         std::pair{DeleteGroup, GroupTreeTexts::DeleteGroup}}) {
        QAction* entry = Mnu_right_Tree.create(Mnu_right, index, caption);
        Mnu_right->addAction(entry);
        // The capture copies the number under its own name, because a structured binding cannot be
        // captured directly before C++20.
        connect(entry, &QAction::triggered, this, [this, index = index] { Mnu_right_Tree_Click(index); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdExit);
    buttons->addStretch();
    auto* page = new QVBoxLayout(this);
    page->addWidget(TrV, 1);
    page->addLayout(buttons);
    const QWidget* main = MDL_Main_Form();
    // A main window 900 high gives 900 - 166 = 734; a very low one still gives 200.
    resize(TreeWidth, main ? qMax(main->height() - HeightBelowMain, 200) : HeightWithoutMain);

    Form_Load(3);
    L_Data();
}

void frm_G_Tree::L_Data()
{
    auto* root = new QTreeWidgetItem(TrV, {g_Name_Company});
    const QIcon picture = style()->standardIcon(QStyle::SP_DirIcon);
    root->setIcon(0, picture);
    root->setData(0, GroupRole, RootGroup);
    m_nodes.insert(RootGroup, root);

    Recordset rs;
    // The ascending order lets one pass build the tree: with 5 under 1 and 12 under 5, node 5 is
    // in m_nodes by the time 12 looks for it.
    if (MDL_Open_Recordset(rs, Con_H, QStringLiteral("Select * From G_Groh Where ID_G_Groh > 1  Order By ID_G_Groh "),
                           RecordsetMode::Read)) {
        const int number = rs.fieldIndex(QStringLiteral("ID_G_Groh"));
        const int parent = rs.fieldIndex(QStringLiteral("Code_GB"));
        const int title = rs.fieldIndex(QStringLiteral("Name_G"));
        for (; !rs.eof(); rs.moveNext()) {
            const qint32 group = rs.value(number).toInt();
            // An unknown parent gives a null pointer, and so does an empty Code_GB, which reads as
            // 0. A number that already has a node is passed over too.
            QTreeWidgetItem* above = m_nodes.value(rs.value(parent).toInt());
            // A group whose parent is not shown yet (a higher number) is left out, and with it
            // everything below it.
            if (!above || m_nodes.contains(group))
                continue;
            auto* item = new QTreeWidgetItem(above, {rs.value(title).toString()});
            item->setIcon(0, picture);
            item->setData(0, GroupRole, group);
            // Kept as the database gave it, because deleteGroup compares this value with the row,
            // not the text on the node.
            item->setData(0, StoredTitleRole, rs.value(title));
            m_nodes.insert(group, item);
            if (G_Code_G >= 1 && G_Code_G == group)
                TrV->setCurrentItem(item);
            item->setExpanded(true);
        }
    }
    root->setExpanded(true);
}

void frm_G_Tree::reload()
{
    // This deletes the nodes, so pointers left in m_nodes would dangle, and L_Data would skip
    // their numbers as already shown.
    TrV->clear();
    m_nodes.clear();
    L_Data();
}

bool frm_G_Tree::event(QEvent* event)
{
    const bool handled = Form::event(event);
    if (event->type() == QEvent::WindowActivate)
        TrV->setFocus(Qt::ActiveWindowFocusReason);
    return handled;
}

bool frm_G_Tree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TrV && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frm_G_Tree::pick()
{
    QTreeWidgetItem* item = selectedNode();
    if (!item)
        return;
    G_Code_G = groupOf(item);
    close();
}

void frm_G_Tree::Mnu_right_Tree_Click(int Index)
{
    QTreeWidgetItem* item = selectedNode();
    if (!item)
        return;
    cmdExit->setFocus(Qt::OtherFocusReason);
    const qint32 group = groupOf(item);
    switch (Index) {
    case NewGroup:
        newGroup(group);
        break;
    case RenameGroup:
        renameGroup(group);
        break;
    case DeleteGroup:
        deleteGroup(group);
        break;
    default:
        break;
    }
}

void frm_G_Tree::newGroup(qint32 parent)
{
    // Cleared first, so that a save made earlier is not taken for one made in this dialog.
    g_Is_Save = false;
    frm_G_New::Code_G = 0;
    frm_G_New::Code_GB = parent;
    // The dialog is a child of this window and could be destroyed while it is shown; the QPointer
    // then turns null and the delete does nothing.
    QPointer<frm_G_New> dialog = new frm_G_New(this);
    MDL_Show_Child(dialog);
    delete dialog.data();
    if (g_Is_Save)
        reload();
}

void frm_G_Tree::renameGroup(qint32 group)
{
    if (group == RootGroup)
        return;
    g_Is_Save = false;
    frm_G_New::Code_G = group;
    // 0 makes S_Data leave the row's parent as it is; a number left over from newGroup would move
    // the group.
    frm_G_New::Code_GB = 0;
    QPointer<frm_G_New> dialog = new frm_G_New(this);
    MDL_Show_Child(dialog);
    delete dialog.data();
    if (!g_Is_Save)
        return;
    // The selection is asked again after the dialog, instead of keeping a node pointer across it.
    // Changing the node in place spares a reload, which would lose the selection.
    if (QTreeWidgetItem* item = selectedNode()) {
        item->setText(0, frm_G_New::Name_G);
        // The two texts can differ: a name typed with a blank at its end shows that blank, while
        // the stored one is trimmed. deleteGroup needs the stored one to match the row.
        item->setData(0, StoredTitleRole, frm_G_New::Stored_Name_G);
    }
}

// The question names the group as its node shows it, and the group goes only while it is still
// that group: the title and the parent the tree read. A group another workstation renamed or
// removed meanwhile is left as it is, and the tree is read again.
void frm_G_Tree::deleteGroup(qint32 group)
{
    QTreeWidgetItem* item = node(group);
    if (group == RootGroup || !item)
        return;
    ReadStamp shown;
    shown.take({QStringLiteral("Name_G"), QStringLiteral("Code_GB")},
                {item->data(0, StoredTitleRole), groupOf(item->parent())});
    // A result of Changed rebuilds the tree as well, so the user sees the row as it is now.
    if (MDL_Delete_As_Read(this, Con_H, item->text(0), QStringLiteral("Delete From G_Groh Where ID_G_Groh = ?"), {group},
                           shown)
        != WriteResult::Failed)
        reload();
}

frm_G_New::frm_G_New(QWidget* parent)
    : CodeNameDialog(parent)
{
    setObjectName(QStringLiteral("frm_G_New"));
    setWindowTitle(GroupTreeTexts::DialogCaption);
    Form_Load();
    // Code_G chooses the mode: 0 proposes a number for a new group, above 0 loads that group.
    // Without a valid answer the number box stays empty.
    if (Code_G <= 0) {
        const QVariant next = MDL_Max_Data(Con_H, QStringLiteral("ID_G_Groh"), QStringLiteral("G_Groh"), 1);
        TxT_0->setText(next.isValid() ? QString::number(next.toLongLong()) : QString());
    } else {
        L_Data(Code_G);
    }
}

void frm_G_New::L_Data(qint32 code)
{
    MDL_Form_Clear(this);
    m_read.forget();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, rowStatement(), RecordsetMode::Read, {code}) || rs.eof())
        return;
    // Stamp and boxes come from the same row, so S_Data later checks against what the user was
    // shown.
    m_read.takeRow(rs);
    TxT_0->setText(rs.value(QStringLiteral("ID_G_Groh")).toString());
    TxT_1->setText(rs.value(QStringLiteral("Name_G")).toString());
}

bool frm_G_New::S_Data(qint32 code)
{
    const qint32 number = qint32(MDL_Val(TxT_0->text()));
    const QString title = MDL_Stored_Letters(TxT_1->text().trimmed());
    // The row and its path are written together: the parent's path read in the same unit. A group
    // renamed is written only while it still holds what was shown (its path and parent too).
    bool changed = false;
    const bool saved = MDL_Run_In_Transaction(Con_H, QStringLiteral("frm_G_New.S_Data"), [&] {
        if (code > 0) {
            // A rename first checks the row against m_read. Anything but Written ends the unit
            // before a value is set, and changed carries the reason out of the lambda.
            const WriteResult held = MDL_Hold_As_Read(Con_H, QStringLiteral("G_Groh"), QStringLiteral("ID_G_Groh"),
                                                      QStringLiteral(" Where ID_G_Groh = ?"), {code}, m_read);
            changed = held == WriteResult::Changed;
            if (held != WriteResult::Written)
                return false;
        }
        Recordset rs;
        if (!MDL_Open_Recordset(rs, Con_H, rowStatement(), RecordsetMode::Update, {code}))
            return false;
        if (rs.eof())
            rs.addNew();
        rs.setValue(QStringLiteral("ID_G_Groh"), number);
        rs.setValue(QStringLiteral("Name_G"), title);
        if (Code_GB > 0)
            rs.setValue(QStringLiteral("Code_GB"), Code_GB);
        // Must follow the Code_GB assignment above: the parent is taken from the row being
        // written, which holds the new parent on an insert and the kept one on a rename.
        const QVariant parentPath = MDL_Find_Data(Con_H, QStringLiteral("Select Code_GC From G_Groh Where ID_G_Groh = ?"),
                                                  {rs.value(QStringLiteral("Code_GB"))});
        // With a parent path of "1-5" and number 12 this gives "1-5-12".
        rs.setValue(QStringLiteral("Code_GC"), parentPath.toString() + QLatin1Char('-') + QString::number(number));
        return MDL_Update_Recordset(rs, SaveRows::Current);
    });
    // The message waits until the unit has ended. L_Data then shows the row as it now stands and
    // takes a fresh stamp for the next save.
    if (changed) {
        MDL_Tell_Changed_Meanwhile(this);
        L_Data(code);
    }
    if (!saved)
        return false;
    MDL_Service_Log(OperationKind::SaveNew, code, GroupTreeTexts::DialogCaption);
    // Kept in statics because the tree reads them after it has deleted the dialog.
    Name_G = TxT_1->text();
    Stored_Name_G = title;
    Code_G = 0;
    g_Is_Save = true;
    return true;
}

void MDL_Reset_Group_Tree_State()
{
    frm_G_Tree::G_Code_G = 0;
    frm_G_New::Code_G = 0;
    frm_G_New::Code_GB = 0;
    frm_G_New::Name_G.clear();
    frm_G_New::Stored_Name_G.clear();
}
