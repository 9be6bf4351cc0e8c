// The preview of what goes to the accounting database (a voucher, or the goods invoices of a
// selection of notes): the period, the number, date and description the user gives, the lines
// on a grid, and the buttons to send, archive, reread, print and close. The window of each kind
// says what its grid shows and what sending and archiving do.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"

#include <QList>

class GridLook;
class QBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class Z_Date;

// What a kind of preview shows and asks.
struct PreviewShape {
    QString caption;
    QString sendCaption;
    QString archiveCaption;
    QString archiveQuestion;
    QString defaultDescription;  // followed by today's date
    QString nothingSent;         // closes a refusal of the send
    int descriptionMaxLength = 0;
    QList<double> shares;        // of the grid's width, per column
    // The documents go out under today's date, which the user cannot change here.
    bool todayOnly = false;
};

class PostingPreview : public ExitForm {
    Q_OBJECT
public:
    ControlArray<QLineEdit> TxT{"TxT"};       // 0 period, 1 number, 2 description
    ControlArray<::Z_Date> Z_Date{"Z_Date"};  // 0 date
    QTableView* MSH = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdBGN = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmd_MSHPrint = nullptr;

    // Refills the grid.
    virtual void SMA() = 0;
    // The lines on the grid.
    int lineCount() const;
    // Asks and sends; true when sent.
    virtual bool S_Data() = 0;

public Q_SLOTS:
    // Send: the grid reread, then, with lines that are fit to send, S_Data; an empty grid is
    // told that nothing is to be sent.
    void CmdSave_Click();
    // Archive: with lines on the grid and the archive right, once the user says Yes to the
    // shape's question, archives and rereads the grid when it did.
    void cmdBGN_Click();
    void cmdRefresh_Click();
    void cmd_MSHPrint_Click();

protected:
    PostingPreview(const QString& objectName, const PreviewShape& shape, QWidget* parent);

    // Puts the lines on the grid with the shape's headers and column shares.
    void showLines(const QStringList& headers, QList<QVariantList> lines, GridLook& look);
    // The window's own row under the grid (totals), before the buttons.
    void addRowUnderGrid(QBoxLayout* row);
    // The header's first values and the grid; Send is off without a period. Called last by the
    // constructor of the window of each kind.
    void finishLoad();
    // Period and description given, the number in digits, the description without a quote and
    // within `descriptionLength` characters; otherwise says `refusal` and false.
    bool headerIsValid(int descriptionLength, const QString& numberRefusal, const QString& descriptionRefusal);
    // Tells the user `text` under the window's caption.
    void tell(const QString& text);
    // Tells the user that no line is left to send.
    void tellNothingToSend();
    // Tells the user `sent` and the number the accounting database gave. The number box keeps
    // what the user typed: the number given would be taken by the next send from this window.
    void tellSent(const QString& sent, qint64 number);
    // Tells the user that the accounting database already holds `number`, the one typed, and
    // puts the focus on the number box.
    void tellNumberTaken(qint64 number);
    // The header and the lines may be sent; otherwise the user has been told why.
    virtual bool readyToSend() = 0;
    // Marks the records shown as archived without sending; true when it did.
    virtual bool archive() = 0;

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layOut();

    PreviewShape m_shape;
    QBoxLayout* m_window = nullptr;
};
