// A window of a document with lines: a header row (number, date, benefactor, ...) and its lines,
// edited on screen through a line dialog and written only by Save, header and lines in one unit:
// a save that fails, or a workstation that dies half-way, leaves the document as it was, and two
// workstations saving one document leave exactly one of their two line sets. The cheque receipt,
// the goods note and the service documents derive from it.
//
// The current code is 0 while a new document is entered, else the number of the document shown;
// Save finds the header by it, so a changed number renumbers the document. A header another
// workstation deleted meanwhile is not made anew, one accounting holds is not saved over, and a
// number another workstation took first asks for the next free one.
#pragma once

#include "core/named_controls.h"
#include "documents/document_lines.h"
#include "documents/row_write.h"
#include "forms_common/entry_form.h"

#include <functional>
#include <memory>
#include <optional>

class LineDialog;
class LinesPanel;
class PayerChoice;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QRadioButton;
class Z_Date;
class Z_Price;
class Z_Select;
class Z_SH;

// Where a document is stored and what a failed save asks.
struct DocumentStore {
    const char* table;      // the header table
    const char* key;        // its number column
    LinesTable lines;       // the lines, named by the header's number
    QString sender;         // the error handler's sender of a failed save
    QString takenQuestion;  // asked when another workstation took the number first
};

// The header columns every document shows, besides its number and benefactors.
struct HeaderColumns {
    const char* date;
    const char* choice;       // the key of Z_Select 0
    const char* description;
};

// A header row shown as read, or as the window's own save just left it: the boxes then hold what
// it wrote, their names read when they were chosen.
enum class HeaderShown { Read, Saved };

// Where the focus goes when a line command has ended, with lines and without.
enum class AfterLineCommand { NumberElseNewLine, NewLineElseGrid };

class DocumentForm : public EntryForm {
    Q_OBJECT
public:
    ControlArray<QLineEdit> TxT{"TxT"};             // 0 number, 1 description
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 date
    ControlArray<QRadioButton> ChBox{"ChBox"};      // 0 general, 1 participating benefactor
    ControlArray<::Z_SH> Z_SH{"Z_SH"};              // 0 general, 1 participating benefactor
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 the header's own choice (account, kind, ...)
    ::Z_Price* TxTJame = nullptr;                   // the total of the lines

    LinesPanel& lines() const { return *m_lines; }
    PayerChoice& payer() const { return *m_payer; }

public Q_SLOTS:
    // Clears the window and shows the current number's document, header and lines.
    virtual void SMA() = 0;
    // Header and lines in one unit, the header found by `code`; the window shows what was saved.
    bool S_Data(qint64 code);
    virtual void Jame();
    void cmdSNew_Click();
    virtual void cmdSEdit_Click();
    virtual void cmdSDelete_Click();

protected:
    DocumentForm(QWidget* parent, const QString& name, const QString& caption, DocumentStore store,
                 qint32* handOver = nullptr);

    // The number box, digits only.
    void createNumberBox(int digits);
    // The benefactor options and boxes (ChBox and Z_SH 0 and 1) in their frame.
    void createPayer();
    // The grid and the line buttons; Delete names a line by `deleteColumn`, between `deleteWhat`
    // and `deleteAfter`.
    void createLines(const QList<LineColumn>& columns, int amountColumn, int countColumn, const QStringList& buttons,
                     AfterLineCommand after, int deleteColumn, const QString& deleteWhat = QString(),
                     const QString& deleteAfter = QString());
    void createTotal();
    // Made last: the line dialog, a window of its own.
    void attachLineDialog(LineDialog* dialog);
    // The line dialog made by `make` when a line command first needs it.
    void attachLineDialogLater(std::function<LineDialog*()> make);
    QHBoxLayout* lineButtonRow() const;
    // The number and the date in a row, the header's own choice (Z_Select 0) under them.
    QGridLayout* numberDateHead(const QString& numberCaption);
    // The description (TxT 1) and the total in a row.
    QGridLayout* descriptionTotalFoot(const QString& descriptionCaption);
    // The window from top to bottom: `head`, the benefactors, `extra` (may be null), the line
    // buttons over the grid, `foot` and the entry buttons.
    void layOutDocument(QLayout* head, QWidget* extra, QLayout* foot, QSize size);

    // True (after telling the user) when the document `code` was handed over but another
    // workstation deleted it meanwhile. The header row it read is kept for showFound().
    bool handedOverGone(qint64 code);
    // SMA() of the document handedOverGone found, its header shown from the row read there.
    void showFound();
    // Opening, once the window is loaded and at rest: the document `key` shown and browsed, or
    // the empty window SMA() gives for none (0); one deleted meanwhile leaves the window cleared.
    void showHandedOver(qint64 key);
    // The window emptied for a new document, its number the next free one. Save's visibility is
    // the window's own affair.
    void newDocument();
    // Lines read from the stored document, the first one selected.
    void showLines(const QList<QStringList>& lines);
    // The same for lines kept as their values, one line after another in one list
    // (DocumentLines::setLineValuesFlat).
    void showLineValuesFlat(QVariantList values);
    // The window cleared (its own fields by `clearOwn`); for a current document then its header
    // row, read once, by `header`, its lines by `lines`, and the total. `lines` shows the lines
    // and gives back, from the same statement, each line's stored key and columns as
    // `DocumentStore::lines` names them (none when they could not be read): the next save names
    // exactly the header and lines shown.
    using StoredLines = std::optional<QList<QVariantList>>;
    void showCurrent(const std::function<void()>& clearOwn, const std::function<void(const Recordset&)>& header,
                     const std::function<StoredLines(qint64)>& lines);
    // After a save, the document shown again without emptying the window first: `header` shows
    // the row the save left in boxes that showHeaderRow sets whatever the row holds (the benefactor
    // boxes, of which the row names one, emptied as showing empties them), `lines` reads the lines
    // anew and shows them as for showCurrent, and the total follows. For a window whose header
    // shows nothing else that a showing empties.
    void showSavedOver(const Recordset& header, const std::function<void(const Recordset&)>& show,
                       const std::function<StoredLines(qint64)>& lines);
    // The same for a window whose lines statement does not read what a save names: those are read
    // apart, before the lines are shown.
    void showCurrentLinesApart(const std::function<void()>& clearOwn, const std::function<void(const Recordset&)>& header,
                               const std::function<void(qint64)>& lines);
    // The stored header row in the number, date, choice, benefactor and description boxes; `more`
    // reads the window's own columns of the row. A choice or benefactor the boxes hold already is
    // not read again after a save.
    void showHeaderRow(const Recordset& rs, const HeaderColumns& columns, const std::function<void(const Recordset&)>& more,
                       HeaderShown shown = HeaderShown::Read);
    // The same for the stored header of `code`; nothing when there is no such header.
    void showHeaderRow(qint64 code, const HeaderColumns& columns, const std::function<void(const Recordset&)>& more);

    // Saved only with lines and after the window's checks.
    bool saveEntry() override;
    // Not while the line dialog is open; a new document with lines asks first.
    bool mayCancel() override;

    virtual bool checkInput() = 0;
    // The header's columns but its number, on the row opened for writing.
    virtual void writeHeader(Recordset& rs) = 0;
    // The lines as the columns of `DocumentStore::lines` take them.
    virtual QList<QVariantList> lineValues() const = 0;
    // Inside the save's unit, before the lines are rewritten under the number `to`.
    virtual bool beforeLines(qint64 from, qint64 to)
    {
        Q_UNUSED(from);
        Q_UNUSED(to);
        return true;
    }
    // Inside the save's unit once header and lines are written; false undoes the save.
    virtual bool writeDetails(qint64 code)
    {
        Q_UNUSED(code);
        return true;
    }
    // The saved document shown as stored, `header` the row as the save left it: read again whole
    // unless a window knows its lines are stored as shown (linesShownAsSaved).
    virtual void showSaved(const Recordset& header)
    {
        Q_UNUSED(header);
        SMA();
    }
    // The grid's lines stay as they are after a save (showSaved does not read them again): the
    // save then reads back, in its unit, the stored lines the next save names.
    virtual bool linesShownAsSaved() const { return false; }
    // The statement with which showSaved reads the lines back, the document's number its one
    // value: sent ahead once the save is in, the server reads them while the window changes its
    // mode. Empty where nothing is read back that way.
    virtual QString linesReadBack() const { return {}; }
    // After a save, the document shown again; `was` is the number it was found by.
    virtual void documentSaved(qint64 was) { Q_UNUSED(was); }
    // Called as the window is emptied for a new document (New, and SMA of a window kept apart).
    virtual void clearOwnFields() {}

    const DocumentStore& store() const { return m_store; }

    PayerChoice* m_payer = nullptr;
    LinesPanel* m_lines = nullptr;

private:
    // The window cleared and what the next save names forgotten; false for no current document.
    bool clearForShowing(const std::function<void()>& clearOwn);
    // `rs` opened for writing on the header row, then written.
    RowWrite writeRow(Recordset& rs, qint64 code, qint64 typed);
    bool writeLines(qint64 code, qint64 typed, const QList<QVariantList>& values, RowWrite& written, StoredLines& stored);
    QString storedLinesQuery() const;
    // The header row of `code`: the one handedOverGone kept, else read now; null when there is none.
    std::unique_ptr<Recordset> headerRow(qint64 code);

    // Read by handedOverGone and shown by the SMA() right after it, never later.
    std::unique_ptr<Recordset> m_found;
    qint64 m_foundCode = 0;
    // The lines as read with the header in m_read.
    QList<QVariantList> m_readLines;

    const DocumentStore m_store;
    int m_deleteColumn = 0;
    QString m_deleteWhat;
    QString m_deleteAfter;
};
