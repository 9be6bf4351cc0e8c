// The goods-group editor: one group of a level under a fixed prefix (the store's code on the
// first level, the parent group's code below), its own code of exactly the level's digits and its
// name. The own code of a group that has subgroups or goods stays, since their codes begin with it.
#pragma once

#include "core/recordset.h"
#include "warehouse/catalogue_editor.h"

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

class frm_A_TGroh : public CatalogueChildEditor {
    Q_OBJECT
public:
    frm_A_TGroh(const GroupHandOver& handOver, QWidget* parent);

protected:
    QString largestSibling() const override;
    bool checkInput() override;
    bool ownCodeLocked() const override;
    WriteResult writeRow(qint64 key) override;
    void showStored() override;

private:
    void createControls();
    void layOut();
    // The stored row of the current key into m_read; false when there is none or it could not
    // be read (reported).
    bool readStored(Recordset& rs);

    GroupHandOver m_handOver;
};
