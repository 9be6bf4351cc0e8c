// What the record editors of the benefactor side share: a record of one table found by its code,
// opened by the list (or a window key) through the editor's own hand-over key, and the protocol
// of every such editor: New proposes the next code, Save checks the window's required fields and
// writes the row whole or not at all, Cancel drops back to browsing, each save is logged.
//
// The window keeps its current code: 0 while a new record is entered, else the code of the row
// it shows. After a new record is saved the window holds its code, so a second Save updates the
// row rather than adding a copy. The hand-over key holds the record loaded while the window is
// open (a save does not change it) and is back at 0 once the window closes.
#pragma once

#include "core/named_controls.h"
#include "core/read_stamp.h"
#include "core/recordset.h"
#include "forms_common/dialog_form.h"

#include <QString>
#include <initializer_list>
#include <span>

class QLineEdit;
class QPushButton;

// The table a record editor writes: its name, key column, the largest code the key column holds
// and the window's caption (message titles and the operation log).
struct EditedRecord {
    const char* table;
    const char* key;
    qint64 largestCode;
    QString caption;
    // A row that accounting holds (BGN 3) is refused rather than saved back to BGN 1.
    bool keepPosted = false;
};

// A box after the code as its column stores it: the text as typed, a text of digits only, the
// number typed, or the digits without their leading zeros ("0" for none).
enum class StoredAs { Text, DigitText, Number, Digits };
struct BoxColumn {
    const char* name;
    int maxLength;
    StoredAs kind;
};

class RecordEditor : public DialogForm {
    Q_OBJECT
public:
    ControlArray<QLineEdit> TxT{"TxT"};  // TxT(0): the code
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdCancel = nullptr;

    ~RecordEditor() override;

    qint32 currentCode() const { return m_code; }

    // Clears the window and shows the row of `code` (the hand-over key takes the code); a code
    // without a row leaves the window cleared.
    void L_Data(qint32 code);
    // Writes the window into the row of `code`, adding it when there is none; true when saved.
    bool S_Data(qint32 code);

public Q_SLOTS:
    void cmdNew_Click();
    void CmdSave_Click();
    void cmdCancel_Click();

protected:
    RecordEditor(EditedRecord record, qint32* handOver, QWidget* parent);

    // The buttons every editor has, with their captions, and the code box: six digits.
    void createCommonControls();
    // The last step of building: the window's look and wiring, then New or the handed-over row.
    void openRecord();

    // The required fields, in the window's order; the first that fails has said why.
    virtual bool checkInput() = 0;
    // A last question before writing (the benefactors' look for duplicates); false stops.
    virtual bool confirmSave() { return true; }
    // Fills the controls from the row, and the row from the controls (ID_U, BGN and ID_SH are
    // written by the editor itself). By default the code and the column boxes.
    virtual void readRow(const Recordset& rs);
    virtual void writeRow(Recordset& rs);
    // What New does after clearing, before the code is proposed.
    virtual void newCleared() {}
    // The rows that belong to the record (a book's sheets), written in the record's unit after
    // its row; `code` is the code the save was given (0 for a new record). False undoes the save.
    virtual bool writeDetails(qint32 code)
    {
        Q_UNUSED(code);
        return true;
    }

    void setEnterChain(QList<EnterStep> steps) { m_enter.setSteps(std::move(steps)); }
    void closeEvent(QCloseEvent* event) override;

    // Makes TxT(1) onwards, a box a column, with its typing limit.
    void createColumnBoxes(std::span<const BoxColumn> columns);
    // Enter along the code and the column boxes to Save; in the `required` ones it waits for a
    // text.
    void chainColumnBoxes(std::initializer_list<int> required);

    // The typing limits the stored texts of the last record widened, as designed again.
    void restoreTypingLimits();

    // Refuses a number box whose value the column cannot hold (letters read as 0): the message
    // titled with the caption, the focus on the box. Empty passes.
    bool checkAtMost(QLineEdit* box, qint64 largest);
    // Refuses a changed code that other records still name; false, with the message.
    bool refuseCodeChange();

    const EditedRecord& record() const { return m_record; }

private:
    EditedRecord m_record;
    std::span<const BoxColumn> m_columns;
    qint32* m_handOver;
    qint32 m_code = 0;
    ReadStamp m_read;  // the row as read; a save writes only over it
};

// Shows a stored text whole, also where it is longer than may be typed into the box (a telephone
// of 11 digits in a box of 10): cut, it would change the row at the next save. Clearing the window
// gives the box its typing limit back.
void MDL_Show_Stored(QLineEdit* box, const QString& text);

// Text of a box as stored: without surrounding blanks, with the letters the data is kept in.
QString MDL_Box_Text(const QLineEdit* box);
