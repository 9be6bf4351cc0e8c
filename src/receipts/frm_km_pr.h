// frm_KM_Pr: the receipt list window. It lists the rows of the workstation's table that its
// opener filled (g_KM_Pr_Mode): in the issue mode the benefactors due for a receipt, whose
// ticked rows Save hands to the issue dialog; in the collection mode the open receipts, which the
// collection mode's actions work on. A tick column, a running count and sum of the ticked rows,
// a search over one column and the grid's print serve both modes.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QHBoxLayout;
class TickListModel;
class Z_Date;

class frm_KM_Pr : public ExitForm {
    Q_OBJECT
public:
    explicit frm_KM_Pr(QWidget* parent = nullptr);

    QTableView* MSH = nullptr;
    ControlArray<QPushButton> cmdSel{"cmdSel"};  // 0: untick all, 1: tick all
    QLineEdit* txtNUM = nullptr;                  // the ticked rows' count and sum; property "Tag": the count
    ControlArray<QComboBox> Combox{"Combox"};     // 0: the search column
    ControlArray<QLineEdit> TxT{"TxT"};           // 0: the search text
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdSave = nullptr;               // issue mode
    ControlArray<::Z_Date> Z_Date{"Z_Date"};      // 0: the action date (collection mode)
    // Collection mode: 0 collected, 1 to be revisited, 2 not paid.
    ControlArray<QPushButton> cmdVosol{"cmdVosol"};
    QPushButton* cmdEdit = nullptr;    // collection mode
    QPushButton* cmdDelete = nullptr;  // collection mode
    QPushButton* cmdPrint = nullptr;   // collection mode: reprint
    QPushButton* cmd_MSHPrint = nullptr;

    qint32 mode() const { return m_mode; }
    TickListModel* model() const { return m_model; }
    // The search filter's SQL and values, as the last search left them.
    const QString& searchFilter() const { return m_filter; }

    // Recounts the ticked rows into txtNUM and gives their keys (column 0), in the list's order.
    QList<qint64> frm_KM_Pr_SelectedList();
    // Recounts; false, with "nothing chosen" told, when no row is ticked.
    bool tickedReceipts(QList<qint64>& chosen);

    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    void cmdFind_Click();
    // Fills the list of the current mode; every fill unticks every row.
    bool SMA();
    bool SMA_KM_Sodor();
    bool SMA_KM_Vosol();
    // Issue mode: hands the ticked benefactors to the issue dialog.
    void CmdSave_Click();
    void cmdSel_Click(int Index);
    void cmd_MSHPrint_Click();
    // The collection mode's actions (receipt_actions.h).
    void cmdVosol_Click(int Index);
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();

private:
    void createControls();
    // The collection mode's own controls; its actions on the ticked receipts belong here too.
    void createCollectionControls(QHBoxLayout* actions);
    void layOut(QHBoxLayout* actions);
    void applyMode();
    bool fill(const QString& select, const QString& order);
    // Shows the rows, all unticked, with the mode's look.
    void showRows(const QStringList& headers, QList<QVariantList> rows);
    void fillSearchItems();
    void applyWidths();
    void showCount();
    bool eventFilter(QObject* watched, QEvent* event) override;

    qint32 m_mode;
    TickListModel* m_model = nullptr;
    QString m_filter;
    QVariantList m_filterValues;
};
