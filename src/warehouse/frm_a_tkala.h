// The goods editor: one goods item of a last-level group, its own code of three digits under the
// group's code, serial, name, unit, units per pack and the pack's unit, reorder level, unit
// weight, three prices and a description. Opened by the browser's New and Edit on the goods
// level and by the finder's Edit; it stays open after a save for the next goods item of the group.
#pragma once

#include "warehouse/catalogue_editor.h"

class Z_Price;
class Z_Select;

// What the browser or the finder hands the editor.
struct GoodsHandOver {
    int level = 0;        // g_Def_Level
    QString parent;       // g_Def_Parent: the group's code
    QString caption;      // g_Def_Caption: the group's name
    qint64 groupKey = 0;  // g_Def_ID_G
    qint64 goodsKey = 0;  // g_Sel_ID_K, 0 for a new goods item
};

// The hand-over of the finder's Edit: the goods item's stored group, read on ConH.
GoodsHandOver MDL_Goods_Hand_Over(qint64 goodsKey);

class frm_A_Tkala : public CatalogueChildEditor {
    Q_OBJECT
public:
    static constexpr int OwnCodeLength = 3;

    frm_A_Tkala(const GoodsHandOver& handOver, QWidget* parent);

    // TxT: 0 own code, 1 serial, 2 name, 3 units per pack, 4 reorder level, 5 description, 6 weight.
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 unit, 1 unit of the pack
    ControlArray<::Z_Price> Z_Price{"Z_Price"};     // prices 1 to 3

protected:
    QString largestSibling() const override;
    bool checkInput() override;
    WriteResult writeRow(qint64 key) override;
    void showStored() override { L_Data(false); }

private:
    void createControls();
    void layOut();
    void setEnterSteps();
    // A goods item deleted meanwhile says so when `tellGone`.
    void L_Data(bool tellGone = true);

    GoodsHandOver m_handOver;
};
