// The goods finder: the first goods of the catalogue in code order (50 at first, up to 999),
// narrowed by a part of the name and by store, from which one is chosen. Typing a letter in the
// list searches by name; typing digits (and "/") moves to the goods whose code is what was typed
// within 700 ms of each other. While no accounting year is set the chosen goods can be deleted
// (goods that note lines name are kept) and edited in the goods editor.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"

class QComboBox;
class QLineEdit;
class QTableView;
class QTimer;

class frm_A_Find_Kala : public Form {
    Q_OBJECT
public:
    explicit frm_A_Find_Kala(QWidget* parent = nullptr);

    static constexpr int TypeAheadMilliseconds = 700;

    ControlArray<QLineEdit> TxT{"TxT"};        // 0 part of the name, 1 how many goods
    ControlArray<QComboBox> Combox{"Combox"};  // 0 store, "همه موارد" first
    QTableView* MSH = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    QTimer* Timer1 = nullptr;

    // Goods listed; the key and code of list row `row` (from 0).
    int goodsCount() const;
    qint64 goodsKey(int row) const;
    QString goodsCode(int row) const;
    int currentRow() const;

    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    void SMA();
    void cmdSelect_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdExit_Click();
    void Timer1_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOut();
    void fillStores();
    bool listKey(QKeyEvent* event);
    void typeAhead(const QString& character);
    qint32 count() const;

    QString m_typed;
    bool m_skipNextCharacter = false;
};
