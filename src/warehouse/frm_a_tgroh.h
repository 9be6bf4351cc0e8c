// The goods-group editor: one group of a level under a fixed prefix (the store's code on the
// first level, the parent group's code below), its own code of exactly the level's digits and its
// name. New groups need the add right and changes the edit right; the own code of a group that
// has subgroups or goods stays, since their codes begin with it. After a save the editor stays
// open for the next sibling, with the next own code proposed at the same width.
#pragma once

#include "core/named_controls.h"
#include "forms_common/dialog_form.h"

#include <functional>

class QLineEdit;

// What the browser hands the editor: the level, the prefix and caption, and for a change the group.
struct GroupHandOver {
    int level = 0;            // g_Def_Level
    QString parent;           // g_Def_Parent
    QString caption;          // g_Def_Caption
    qint64 storeKey = 0;      // g_Def_ID_AN, first level only
    qint64 groupKey = 0;      // g_Def_Groh_ID, 0 for a new group
    QString groupCode;        // g_Def_Groh_Code
    QString groupName;        // g_Def_Groh_Name
};

// The next own code among a parent's children: the largest one plus 1 at the same width ("05"
// gives "06"); empty for the first child and past the width's largest number.
QString MDL_Next_Own_Code(const QString& largest, int width);

class frm_A_TGroh : public DialogForm {
    Q_OBJECT
public:
    frm_A_TGroh(const GroupHandOver& handOver, QWidget* parent);

    QLineEdit* TxTHM = nullptr;           // the prefix
    ControlArray<QLineEdit> TxT{"TxT"};   // 0 own code, 1 name
    QPushButton* cmdSave = nullptr;

    qint64 currentKey() const { return m_key; }
    // Called after every save, so the browser lists the level again.
    std::function<void()> saved;

public Q_SLOTS:
    void CmdSave_Click();

private:
    void createControls();
    void layOut();
    void L_Data();
    QString Max_Code() const;
    bool S_Data();
    bool ownCodeLocked() const;

    GroupHandOver m_handOver;
    int m_length = 0;
    qint64 m_key = 0;
};
