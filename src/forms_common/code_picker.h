// frm_Z_Sel_HPS: the one window in which the user browses a small code table (a code and a name
// per row: jobs, regions, streets, income accounts, SMS templates ...), searches it by name,
// jumps to a code by typing its digits, picks a row, and adds, edits or deletes rows. The
// opener names the table and the connection, shows the window modally and reads Sel_OK and
// Sel_ID once it has closed.
#pragma once

#include "forms_common/form.h"

#include <QString>
#include <QVariantList>

class Connection;
class GridModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

// The hand-over values between the pickers, their openers and the row editors.
extern bool Sel_OK;          // a row was chosen in the picker's last opening
extern qint32 Sel_ID;        // the chosen code (also the record chosen in a list in pick mode)
extern bool Sel_Saved;       // a row editor saved a row
extern qint32 Sel_Edit_ID;   // the SMS template the template editor opens; 0 = a new one
// All four as a new run holds them.
void MDL_Reset_Picker_Values();

// A connection that is never open: a picker or input control given no connection reads and
// writes through it, and every statement fails through the data-access error report.
Connection& MDL_Unbound_Connection();

// A code table as the picker and its row editors are given it. The table's first column is
// its code and its second its name; the names below come from code, never from typing.
struct CodeTableRow {
    QString Name_Fild;   // table or view
    QString Name_ID;     // key column: listed above 0, sorted on, deleted by
    QString me_Caption;  // the picker's title; the editor's subject word
    qint32 Code_Data = 0;  // the row an editor opens; 0 = a new row
    QString Name_Name;   // name column, searched
    QString SQL_Plus;    // empty, or a condition beginning " And "; values as "?" placeholders
    QVariantList SQL_Plus_Params;  // the values of SQL_Plus's placeholders, in order
    qint32 ID_AM = 0;    // the region of a street row; 0 = not a street row
    Connection* zCon = nullptr;  // where the table is read and written; none = nothing is found
};

// The table's connection; the unbound one when it names none.
Connection& MDL_Table_Connection(const CodeTableRow& table);

// Opens a new picker on the table modally over `owner` and releases it once closed; Sel_OK and
// Sel_ID tell what was chosen. The result is Sel_OK.
bool MDL_Pick_Code(const CodeTableRow& table, QWidget* owner);

class frm_Z_Sel_HPS : public ExitForm {
    Q_OBJECT
public:
    // The time a burst of typed digits has to form one code.
    static constexpr int TypeAheadMilliseconds = 700;

    explicit frm_Z_Sel_HPS(const CodeTableRow& table, QWidget* parent = nullptr);

    const CodeTableRow& table() const { return m_table; }
    // Rows of the grid, the header row included, as the list counts them.
    int Rows() const;
    // The code and name columns of a data row (1 .. Rows() - 1), as shown.
    QString codeAt(int row) const;
    QString nameAt(int row) const;
    // The current data row; 0 when none.
    int currentRow() const;

    QLineEdit* TxT_0 = nullptr;
    QLabel* SkinLabel1 = nullptr;
    QTableView* MSH = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSelect = nullptr;
    QTimer* Timer1 = nullptr;

public Q_SLOTS:
    void cmdSelect_Click();
    void cmdDelete_Click();
    void cmdEdit_Click();
    void cmdNew_Click();
    // Refills the grid; the search condition set by the search box is used once.
    void SMA();
    void Timer1_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOut();
    void search();
    bool typeAhead(int KeyAscii);
    void jumpTo(const QString& code);
    void showRow(int row);
    bool editorAvailable() const;
    void openEditor(qint32 code);

    CodeTableRow m_table;
    GridModel* m_model = nullptr;
    QString m_searchCondition;
    QVariantList m_searchParams;
    QString m_typed;
};
