// The catalogue browser: one grid that walks down from the stores through every group level to
// the goods of one last-level group (Next, Enter) and back up (Previous, Backspace), opens at the
// goods code it is given, and moves by type-ahead to the first row whose code ends with what was
// typed within 700 ms. Lists are read on ConH in code order, every value bound. While no
// accounting year is set, New and Edit open the store, group or goods editor of the level, and
// Delete removes the selected row unless groups, goods or note lines still name it.
#pragma once

#include "warehouse/goods_list_form.h"

#include <QList>

class frm_A_SelKala : public GoodsListForm {
    Q_OBJECT
public:
    explicit frm_A_SelKala(QWidget* parent = nullptr);

    // The level shown: 0 stores, 1 to g_Level_Count group levels, g_Level_Count + 1 goods.
    int K_Sath = 0;

    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdPer = nullptr;

    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    // Lists the current level again.
    void SMA();
    void FIND_H_IN();
    void cmdNext_Click();
    void cmdPer_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row chosen on a level on the way down: its key, code and name.
    struct Step {
        qint64 key = 0;
        QString code;
        QString name;
        int row = 0;  // -1: reached by a jump, never listed
    };

    void createControls();
    void layOut();
    bool goodsLevel() const;
    void openEditor(bool change);
    bool m_catalogueOwned = false;
    bool selectCode(const QString& wanted);
    QList<Step> pathTo(const QString& wanted) const;

    QList<Step> m_path;  // m_path[k]: the row chosen on level k
};
