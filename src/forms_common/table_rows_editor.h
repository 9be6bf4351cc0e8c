// A window that edits the rows of one small table: the current row in boxes (TxT) above a grid of
// every row (a row number, the key in a hidden column, then what the rows show), and New, Edit,
// Delete, Save, Cancel and Exit below. It opens browsing (the boxes, Save and Cancel off), shows
// the grid's current row while browsing, and switches between browsing and editing as every
// entry window does. A window of this shape adds its boxes, its statements and its checks.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"

#include <QList>
#include <QSize>
#include <QString>

class Connection;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;

class TableRowsEditor : public ExitForm {
    Q_OBJECT
public:
    ControlArray<QLineEdit> TxT{"TxT"};
    QTableView* MSH = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The row shown; 0 for a new one.
    qint64 currentKey() const { return m_key; }
    // The rows in the grid.
    int rowCount() const;
    void selectRow(int row);

    // Shows the row of the key in the boxes.
    virtual void L_Data(qint64 key) = 0;

public Q_SLOTS:
    // Every row in key order; the first becomes current.
    void SMA();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();
    void cmdExit_Click() override;

protected:
    // What the grid shows: the statement (its first column the row number, its second the key)
    // on `connection`, and each column's width in twips (0 hides it).
    struct Rows {
        Connection* connection = nullptr;
        QString select;
        QList<int> widths;
    };

    TableRowsEditor(QWidget* parent, const QString& name, const QString& caption, Rows rows);

    // Lays the window out: `fields` above the grid, `buttons` in a row below it; then loads the
    // form, opens browsing and fills the grid. Call once the window's own controls exist.
    void finishBuilding(QLayout* fields, const QList<QPushButton*>& buttons, QSize size);

    bool editing() const;
    qint64 rowKey(int row) const;
    // Whether New and Edit may start; by default whether their buttons are usable.
    virtual bool mayAdd() const;
    virtual bool mayEdit() const;
    // Saved: back to browsing, the grid filled again.
    void afterSave();

    qint64 m_key = 0;

private:
    Rows m_rows;
};
