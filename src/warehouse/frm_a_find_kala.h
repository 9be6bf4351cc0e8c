// The goods finder: the first goods of the catalogue in code order (50 at first, up to 999),
// narrowed by a part of the name and by store, from which one is chosen. Typing a letter in the
// list searches by name; typing digits (and "/") moves to the goods whose code is what was typed
// within 700 ms of each other. While no accounting year is set the chosen goods can be deleted
// (goods that note lines name are kept) and edited in the goods editor.
#pragma once

#include "core/named_controls.h"
#include "warehouse/goods_list_form.h"

class QComboBox;
class QLineEdit;

class frm_A_Find_Kala : public GoodsListForm {
    Q_OBJECT
public:
    explicit frm_A_Find_Kala(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};        // 0 part of the name, 1 how many goods
    ControlArray<QComboBox> Combox{"Combox"};  // 0 store, "همه موارد" first
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;

    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    void SMA();
    void cmdSelect_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOut();
    void fillStores();
    bool listKey(QKeyEvent* event);
    qint32 count() const;

    bool m_skipNextCharacter = false;
};
