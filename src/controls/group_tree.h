// The benefactor groups: a tree of any depth in G_Groh, each group with the path of numbers from
// the root down ("1-5-12"). frm_G_Tree shows the whole tree, hands back the group picked and
// keeps the tree through its right-click menu (new group, rename, delete); frm_G_New adds a
// group under a parent or renames one. Both are opened only through the group box Z_Groh.
#pragma once

#include "core/named_controls.h"
#include "core/read_stamp.h"
#include "forms_common/code_row_editor.h"

#include <QHash>

class QAction;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frm_G_Tree : public ExitForm {
    Q_OBJECT
public:
    // In: the group to preselect (below 1: none). Out: the group picked; unchanged when the
    // window closes without a pick. Kept for the whole run, as the box reads it after closing.
    static inline qint32 G_Code_G = 0;

    // Menu entries by their index: 0 new group, 10 rename, 20 delete.
    enum MenuEntry { NewGroup = 0, RenameGroup = 10, DeleteGroup = 20 };

    explicit frm_G_Tree(QWidget* parent = nullptr);

    QTreeWidget* TrV = nullptr;
    QMenu* Mnu_right = nullptr;
    ControlArray<QAction> Mnu_right_Tree{"Mnu_right_Tree"};

    // The node of a group; nullptr when the tree does not show it. The root is group 1.
    QTreeWidgetItem* node(qint32 group) const { return m_nodes.value(group); }
    // The group a node stands for.
    static qint32 groupOf(const QTreeWidgetItem* item);
    // The node the pick and the menu act on; nullptr while none is selected.
    QTreeWidgetItem* selectedNode() const;

public Q_SLOTS:
    // Adds the tree to the view (which a reload clears first): the root with the organisation's
    // name, then every group whose parent is already shown, in ascending number.
    void L_Data();
    void Mnu_right_Tree_Click(int Index);
    // Hands back the selected group and closes.
    void pick();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    void newGroup(qint32 parent);
    void renameGroup(qint32 group);
    void deleteGroup(qint32 group);

    QHash<qint32, QTreeWidgetItem*> m_nodes;
};

class frm_G_New : public CodeNameDialog {
    Q_OBJECT
public:
    // 0: add a group; above 0: the group to rename. Back to 0 after a save.
    static inline qint32 Code_G = 0;
    // The parent a save writes: above 0 into the row's parent; 0 keeps the row's parent.
    static inline qint32 Code_GB = 0;
    // After a save: the title as typed, untrimmed, and as stored.
    static inline QString Name_G;
    static inline QString Stored_Name_G;

    explicit frm_G_New(QWidget* parent = nullptr);

    void L_Data(qint32 code) override;
    // Writes the row with its path (the parent's path, "-", its own number) in one transaction,
    // logs the save and sets g_Is_Save.
    bool S_Data(qint32 code) override;

protected:
    qint32 openedCode() const override { return Code_G; }

private:
    ReadStamp m_read;  // the group as read
};

// The two windows' kept values as a new run holds them.
void MDL_Reset_Group_Tree_State();
