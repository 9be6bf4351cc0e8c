/*
 * Builds the window shared by the kinds of posting preview and runs its buttons, while the derived
 * window supplies the lines, the checks, the sending and the archiving. The constructor makes the
 * controls and lays them out; the derived constructor then calls finishLoad, which fills the
 * header and calls SMA for the grid. Send and archive both reread the grid before they act, so
 * they decide on current lines. The column shares are applied again whenever the grid is filled,
 * shown or resized.
 */
#include "accounting/posting_preview.h"

#include "controls/z_date.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/column_widths.h"
#include "forms_common/dialog_layout.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/input_helpers.h"
#include "report_engine/grid_print.h"
#include "shell/users.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
namespace PostingPreviewTexts {
const QString Frame = QStringLiteral("مشخصات سند حسابداري");
const QString Period = QStringLiteral(":سال مالي");
const QString Number = QStringLiteral(":شماره سند");
const QString Description = QStringLiteral(":شرح سند");
const QString Date = QStringLiteral(":تاريخ سند");
const QString Refresh = QStringLiteral("بازخواني");
const QString Print = QStringLiteral("چاپ");
const QString Exit = QStringLiteral("خروج");
const QString NothingToSend = QStringLiteral("سطري براي ارسال باقي نمانده است");
// Our own: the number a send got, and the refusal of a number the accounting database holds.
const QString SentNumber = QStringLiteral("شماره سند: %1");
const QString NumberTaken = QStringLiteral("سند شماره %1 در حسابداري وجود دارد؛ %2");
const QString NextNumber = QStringLiteral("با شماره 0 سند شماره بعدي حسابداري را مي گيرد");
}

constexpr int PreviewNumberDigits = 6;
constexpr int PeriodDigits = 2;
}

PostingPreview::PostingPreview(const QString& objectName, const PreviewShape& shape, QWidget* parent)
    : ExitForm(parent, objectName, shape.caption)
    , m_shape(shape)
{
    QLineEdit* period = TxT.create(this, 0);
    period->setMaxLength(PeriodDigits);
    // The period is only shown here; finishLoad fills it from g_Dore.
    period->setReadOnly(true);
    QLineEdit* number = TxT.create(this, 1);
    number->setMaxLength(PreviewNumberDigits);
    MDL_Digits_Only(number);
    TxT.create(this, 2)->setMaxLength(shape.descriptionMaxLength);
    Z_Date.create(this, 0);
    MSH = MDL_New_Control<QTableView>(this, QStringLiteral("MSH"));
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), shape.sendCaption);
    cmdBGN = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdBGN"), shape.archiveCaption);
    cmdRefresh = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdRefresh"), PostingPreviewTexts::Refresh);
    cmd_MSHPrint = MDL_New_Control<QPushButton>(this, QStringLiteral("cmd_MSHPrint"), PostingPreviewTexts::Print);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), PostingPreviewTexts::Exit);
    // Comes last because it places the controls made above, whose pointers are null until then.
    layOut();
}

void PostingPreview::layOut()
{
    auto* frame = new QGroupBox(PostingPreviewTexts::Frame, this);
    auto* header = new QGridLayout(frame);
    header->addWidget(new QLabel(PostingPreviewTexts::Period, frame), 0, 0);
    header->addWidget(TxT[0], 0, 1);
    header->addWidget(new QLabel(PostingPreviewTexts::Number, frame), 0, 2);
    header->addWidget(TxT[1], 0, 3);
    header->addWidget(new QLabel(PostingPreviewTexts::Date, frame), 0, 4);
    header->addWidget(Z_Date[0], 0, 5);
    header->addWidget(new QLabel(PostingPreviewTexts::Description, frame), 1, 0);
    header->addWidget(TxT[2], 1, 1, 1, 5);
    QHBoxLayout* buttons = MDL_Leading_Button_Row({cmdSave, cmdBGN, cmdRefresh, cmd_MSHPrint, cmdExit});
    // Kept as a member so that a derived window can still insert its own row after the constructor
    // is done.
    m_window = new QVBoxLayout(this);
    m_window->addWidget(frame);
    m_window->addWidget(MSH, 1);
    m_window->addLayout(buttons);
    resize(980, 600);
}

void PostingPreview::addRowUnderGrid(QBoxLayout* row)
{
    // The grid sits at index 1, so the row goes in at 2 and the buttons move to 3. A second call
    // would put its row directly under the grid, above the first one.
    m_window->insertLayout(m_window->indexOf(MSH) + 1, row);
}

void PostingPreview::finishLoad()
{
    Form_Load();
    MDL_Set_Cancel_Button(this, cmdExit);
    Z_Date[0]->setText(g_Today);
    Z_Date[0]->setEnabled(!m_shape.todayOnly);
    TxT[0]->setText(QString::number(g_Dore));
    // 0 asks for the accounting database's next number.
    TxT[1]->setText(QStringLiteral("0"));
    TxT[2]->setText(m_shape.defaultDescription + g_Today);
    // SMA is pure virtual here, so this cannot run from the base constructor; it needs the derived
    // constructor to be under way. The boxes are filled first, so an SMA that reads them finds
    // their values.
    SMA();
    cmdSave->setEnabled(g_Dore != 0);
}

// Changes the caller's `look` as well, since it is taken by reference. The row number goes in the
// last column: with 12 headers that is column 11. Columns that have a share are marked as sized
// here and get their widths from the shares below.
void PostingPreview::showLines(const QStringList& headers, QList<QVariantList> lines, GridLook& look)
{
    look.highlight = true;
    look.fontColumns = 2;
    look.lastColumnFlag = true;
    look.rowNumberColumn = int(headers.size()) - 1;
    for (int column = 0; column < int(m_shape.shares.size()); ++column)
        look.sizedColumns.insert(column);
    MDL_Grid_Show(MSH, new GridModel(headers, std::move(lines), look, MSH), look);
    MDL_Share_Columns(MSH, m_shape.shares);
}

// The columns keep their shares of the grid as the window changes size.
void PostingPreview::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // The grid takes its new size from the layout first.
    if (layout())
        layout()->activate();
    MDL_Share_Columns(MSH, m_shape.shares);
}

// The grid has its width only once the window is on the screen.
void PostingPreview::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    // A zero timer runs once control is back in the event loop, after the pending show has been
    // handled. Giving `this` as context cancels the call if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { MDL_Share_Columns(MSH, m_shape.shares); });
}

int PostingPreview::lineCount() const
{
    // One row of the grid's count is not a line, so 13 rows mean 12 lines. The callers test for <=
    // 0, which also covers a count of 0 rows giving -1.
    return MDL_Grid_Row_Count(MSH) - 1;
}

void PostingPreview::tell(const QString& text)
{
    MDL_Msgbox(text, MsgKind::Warning, windowTitle());
}

// What the accounting side cannot take is refused here, before anything is asked.
bool PostingPreview::headerIsValid(int descriptionLength, const QString& numberRefusal, const QString& descriptionRefusal)
{
    if (!MDL_Check_Required(TxT[0], CheckRule::Positive) || !MDL_Check_Required(TxT[2], CheckRule::NotEmpty))
        return false;
    // Returns false in every case, so a check can tell the user, move the focus and leave in one
    // statement.
    const auto refuse = [this](const QString& text, QWidget* box) {
        tell(text);
        box->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Only whether the text converts matters; the value is dropped. An empty box fails here, while
    // 0 passes and stands for the next number.
    bool digits = false;
    TxT[1]->text().toLongLong(&digits);
    if (!digits)
        return refuse(numberRefusal, TxT[1]);
    // The limit is the caller's own and may be tighter than the length the box accepts. With a
    // limit of 50, a text of exactly 50 characters passes.
    if (TxT[2]->text().contains(QLatin1Char('\'')) || TxT[2]->text().size() > descriptionLength)
        return refuse(descriptionRefusal, TxT[2]);
    return true;
}

void PostingPreview::tellNothingToSend()
{
    tell(PostingPreviewTexts::NothingToSend);
}

void PostingPreview::tellSent(const QString& sent, qint64 number)
{
    MDL_Msgbox(sent + QLatin1Char('\n') + PostingPreviewTexts::SentNumber.arg(number), MsgKind::Notice, windowTitle());
}

void PostingPreview::tellNumberTaken(qint64 number)
{
    tell(PostingPreviewTexts::NumberTaken.arg(QString::number(number), m_shape.nothingSent) + QLatin1Char('\n')
         + PostingPreviewTexts::NextNumber);
    TxT[1]->setFocus(Qt::OtherFocusReason);
}

// The reread comes first, so that lines archived or changed since the window opened are not
// counted. Emptiness is tested before readyToSend, so the user hears that nothing is left before
// any complaint about the header. The result of S_Data is not used, so the grid is not reread here
// after a send.
void PostingPreview::CmdSave_Click()
{
    SMA();
    if (lineCount() <= 0) {
        tellNothingToSend();
        return;
    }
    if (readyToSend())
        S_Data();
}

void PostingPreview::cmdBGN_Click()
{
    SMA();
    // Unlike sending, an empty grid ends this without a message, and the archive right is asked
    // about only when there are lines.
    if (lineCount() <= 0 || !MDL_Can_Archive())
        return;
    if (MDL_Msgbox(m_shape.archiveQuestion, MsgKind::StopQuestion, cmdBGN->text()) != MsgAnswer::Yes)
        return;
    // Rereads only after success; otherwise the grid keeps the lines it showed when the question
    // was asked.
    if (archive())
        SMA();
}

void PostingPreview::cmdRefresh_Click()
{
    SMA();
}

void PostingPreview::cmd_MSHPrint_Click()
{
    QString caption;
    MDL_Grid_Print(MSH, caption, true, 1);
}

