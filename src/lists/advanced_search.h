// frm_Z_SH_Find, the advanced search of the record-list window: up to three conditions on the
// list's search fields, joined by AND or OR, handed back as structured terms. One dialog belongs
// to one list window; its buttons only hide it, so the next search shows what the user left.
#pragma once

#include "core/data_helpers.h"
#include "core/named_controls.h"
#include "forms_common/form.h"
#include "lists/list_filter.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frm_Z_SH_Find : public Form {
    Q_OBJECT
public:
    // The columns are taken once, as the dialog loads.
    explicit frm_Z_SH_Find(const QList<Search_Column>& columns, QWidget* parent = nullptr);

    static constexpr int Rows = 3;

    // The result: the terms of the confirmed rows; empty after Exit.
    ListFilter xForm_Find;
    // Confirmed or left with Exit since it was last shown (not closed with F12).
    bool answered() const { return m_answered; }

    ControlArray<QLabel> lblFind{"lblFind"};
    ControlArray<QComboBox> Combox_list{"Combox_list"};
    ControlArray<QComboBox> Combox{"Combox"};
    ControlArray<QLineEdit> TxT_az{"TxT_az"};
    ControlArray<QLabel> lblFind_Ta{"lblFind_Ta"};
    ControlArray<QLineEdit> TxT_Ta{"TxT_Ta"};
    ControlArray<QComboBox> Combox_And{"Combox_And"};
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdExit = nullptr;

    // The condition one row makes with what it holds now (its joiner not applied).
    FilterTerm rowTerm(int row) const;

public Q_SLOTS:
    void cmdExit_Click();
    void cmdSelect_Click();

protected:
    // Every showing starts unanswered: F12 closes without an answer whatever the last showing did.
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void operatorChanged(int row);
    void joinerChanged(int joiner);
    QList<QWidget*> rowControls(int row) const;

    QList<Search_Column> m_columns;
    bool m_answered = false;
};
