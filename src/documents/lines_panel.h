// The lines part of a document window: the grid MSH over the document's lines, the line buttons
// (new, edit, delete line) and the line dialog that hands a line over to the grid. The window
// keeps its header and its own Save; this part answers for what happens to the lines on screen:
//   - New line shows the dialog to append; Edit line fills it from the selected line and shows it
//     to overwrite that line (Is_Edit -1); a second Save line in one opening appends, and closing
//     the dialog in any way drops the overwrite;
//   - the line-command flag is raised while the dialog of a line command is open, and the
//     window's Cancel does nothing meanwhile;
//   - every change of the lines recomputes the window's total through `totalChanged` (Jame).
#pragma once

#include "core/named_controls.h"
#include "documents/document_lines.h"
#include "forms_common/dialog_form.h"

#include <QObject>
#include <functional>
#include <optional>

class LinesPanel;
class QLayout;
class QPushButton;
class QTableView;

// The modal line dialog of a document: its fields, read and filled by the document's own kind.
class LineDialog : public DialogForm {
    Q_OBJECT
public:
    // -1: Save line overwrites the grid's selected line; 0: it appends one.
    qint16 Is_Edit = 0;
    QPushButton* cmdSave = nullptr;

    void attach(LinesPanel* panel) { m_panel = panel; }
    // Shows the line `cells` (columns from 1 on) in the fields.
    virtual void fill(const QStringList& cells) = 0;

public Q_SLOTS:
    void CmdSave_Click();

protected:
    LineDialog(QWidget* parent, const QString& name, const QString& caption);

    // Save line and Exit, made after the fields.
    void createLineButtons();
    // The fields over the row of Save line and Exit, the window `size` large.
    void layOutLine(QLayout* fields, QSize size);

    // The fields as a line (columns from 1 on), once every check has passed; none after a
    // check has told the user what is missing.
    virtual std::optional<QStringList> entered() = 0;
    // The fields that keep their value for the next line (the cheques' due date); every other
    // control of the dialog is emptied once a line is saved.
    virtual QList<QWidget*> keptForNextLine() const { return {}; }
    // What the common emptying leaves: the window's own shown-only labels; then the focus on the
    // first field.
    virtual void clearEntries() = 0;

    void closeEvent(QCloseEvent* event) override;

private:
    // Every control emptied after a saved line, but for those kept.
    void clearForNextLine();

    LinesPanel* m_panel = nullptr;
};

class LinesPanel : public QObject {
    Q_OBJECT
public:
    // Creates the grid "MSH" and the buttons "cmdSNew", "cmdSEdit", "cmdSDelete" on `form`.
    LinesPanel(QWidget* form, QList<LineColumn> columns, int amountColumn, int countColumn,
               const QStringList& buttonCaptions);

    DocumentLines& lines() { return *m_lines; }
    const DocumentLines& lines() const { return *m_lines; }
    QTableView* grid() const { return m_grid; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }
    void setDialog(LineDialog* dialog);
    // The dialog is made by `make` when a line command first needs it: most openings of a
    // document show no dialog, and a note of many lines is opened to be read or saved as it is.
    void setDialogMaker(std::function<LineDialog*()> make);
    // Made now when it is still to be made.
    LineDialog* dialog();

    // True while the dialog of a line command is open.
    bool busy() const { return m_busy; }
    // The selected line, -1 when there is none.
    int selectedLine() const;
    void selectLine(int line);

    void newLine();
    void editLine();
    // Asks "آيا مايل به حذف <what><description><after> هستيد" (description from `textColumn`)
    // and deletes the selected line on Yes.
    void deleteLine(int textColumn, const QString& what = QString(), const QString& after = QString());
    // Empties the grid; the total follows.
    void clear();

    // From the dialog: the line written over the selected one or appended.
    void take(const QStringList& cells, bool overwrite);

    // Cancel of a new document (`currentCode` 0) that has lines asks "بدون ذخيره خارج مي شويد"
    // first; true when Cancel may go on.
    bool mayDrop(qint64 currentCode) const;

    // Called after every change of the lines (Jame), and when a line command has ended.
    std::function<void()> totalChanged;
    std::function<void()> commandEnded;
    // Called when the dialog has written a line into the grid.
    std::function<void()> lineTaken;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDialog();

    DocumentLines* m_lines = nullptr;
    QTableView* m_grid = nullptr;
    // Each column's share of the grid's width.
    QList<double> m_shares;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    LineDialog* m_dialog = nullptr;
    std::function<LineDialog*()> m_makeDialog;
    bool m_busy = false;
};
