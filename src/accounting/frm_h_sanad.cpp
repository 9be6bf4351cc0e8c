/*
 * Shows the voucher lines that a selection of records yields, and sends or archives them once the
 * user agrees. SMA reads the lines over Con_H, fills the grid and writes the column sums to TxtBed
 * and TxtBes, from which showBalance derives TxtJame. readyToSend looks at that difference and
 * checks the header, while S_Data asks for a last confirmation, sends, and reports the outcome.
 * Preview, send and archive each start from the same m_selection, so the lines in the grid are
 * never themselves passed on.
 */
#include "accounting/frm_h_sanad.h"

#include "controls/z_date.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/recordset.h"
#include "forms_common/grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace FrmHSanadTexts {
const QString Caption = QStringLiteral("صدور سند حسابداري");
const QString Debit = QStringLiteral("بدهكار");
const QString Credit = QStringLiteral("بستانكار");
const QString Difference = QStringLiteral("مغايرت");
const QString Send = QStringLiteral("ارسال سند حسابداري");
const QString Archive = QStringLiteral("بايگاني اسناد");
const QString DefaultDescription = QStringLiteral("كمكهاي نقدي از ولمارين تا مورخ ");
// Split at the bar in SMA into eight headings, which have to stay in the order of Column.
const QString Headers = QStringLiteral("هزينه|پروژه|شرح|بستانكار|بدهكار|سرفصل|كد حساب|رديف");
const QString DifferenceQuestion = QStringLiteral("سند داراي مغايرت مي باشد آيا مايل به ادامه كار هستيد؟");
const QString SendQuestion = QStringLiteral("آيا مايل به ارسال سند به حسابداري هستيد؟");
const QString Sent = QStringLiteral("سند حسابداري با موفقيت صادر شد، لطفا براي تائيد به نرم افزار حسابداري مراجع كنيد");
const QString ArchiveQuestion = QStringLiteral("آيا مايل به بايگاني اسناد نقدي هستيد؟  با اين كار اسناد قابليت حذف و اصلاح و صدور سند حسابداري نخواهند داشت");
// Our own: the refusals of input the accounting side cannot take, and of a send it cannot post.
const QString BadNumber = QStringLiteral("شماره سند بايد عدد باشد");
const QString BadDescription = QStringLiteral("شرح سند نبايد علامت ' داشته باشد و بيش از 150 حرف باشد");
const QString NoDatabase = QStringLiteral("بانك اطلاعاتي حسابداري سال مالي %1 وجود ندارد؛ سندي ارسال نشد");
const QString MissingAccounts = QStringLiteral("اين حسابها در حسابداري وجود ندارد؛ سندي ارسال نشد:");
const QString Heading = QStringLiteral("حساب «%1»");
const QString Line = QStringLiteral("سطر «%1»");
const QString WithCode = QStringLiteral("%1: كد حساب %2");
const QString WithoutCode = QStringLiteral("%1: بدون كد حساب");
const QString More = QStringLiteral("و %1 مورد ديگر");
const QString NothingSent = QStringLiteral("سندي ارسال نشد");
}

// The message names this many headings and lines; the rest are counted.
constexpr int NamedUnposted = 10;

// The accounting side takes the description in 150 characters.
constexpr int DescriptionLength = 150;
// Positions in a preview row, counted from 0, so credit is 3 and debit is 4. SMA picks the amounts
// by these indexes, so a change to the column order of the preview query has to be matched here,
// in Headers and in the shares of voucherShape.
enum Column { CostCentre, Project, Line, CreditColumn, DebitColumn, Heading, Account, RowNumber };
const QColor DebitColour(0, 0, 0xC0);
const QColor CreditColour(0xC0, 0, 0);

PreviewShape voucherShape()
{
    // The shares follow Column, one for each of its eight entries: the line text has the largest
    // at 0.4, and the row number comes last with 0.07.
    return {.caption = FrmHSanadTexts::Caption,
            .sendCaption = FrmHSanadTexts::Send,
            .archiveCaption = FrmHSanadTexts::Archive,
            .archiveQuestion = FrmHSanadTexts::ArchiveQuestion,
            .defaultDescription = FrmHSanadTexts::DefaultDescription,
            .nothingSent = FrmHSanadTexts::NothingSent,
            .descriptionMaxLength = DescriptionLength,
            .shares = {0.05, 0.05, 0.4, 0.1, 0.1, 0.05, 0.15, 0.07}};
}

void setTextColour(QLineEdit* box, const QColor& colour)
{
    // Changes a copy of the box's own palette, so that colours other than the text keep their
    // present values.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

// The refusal of a send: each heading or line whose account the accounting side lacks, one a
// line, so that the clerk knows what to mend.
QString missingAccountsText(const QList<UnpostedLine>& unposted)
{
    QStringList lines{FrmHSanadTexts::MissingAccounts};
    // The limit is capped at the list's size because first() must not be asked for more entries
    // than there are. With 13 unposted entries ten are named and the closing line counts the other
    // 3; with ten or fewer there is no closing line.
    for (const UnpostedLine& line : unposted.first(std::min<qsizetype>(unposted.size(), NamedUnposted))) {
        // An entry is named by its heading if it has one, otherwise by its line. Whether it has an
        // account code is a separate question, so both kinds can appear with or without a code.
        const QString what = line.heading.isEmpty() ? FrmHSanadTexts::Line.arg(line.line) : FrmHSanadTexts::Heading.arg(line.heading);
        lines << (line.account.isEmpty() ? FrmHSanadTexts::WithoutCode.arg(what) : FrmHSanadTexts::WithCode.arg(what, line.account));
    }
    if (unposted.size() > NamedUnposted)
        lines << FrmHSanadTexts::More.arg(unposted.size() - NamedUnposted);
    return lines.join(QLatin1Char('\n'));
}

// Shows the size of the difference without a sign and leaves the direction to the colour. Debit
// 500 and credit 300 give 200 in the blue of the debit box; the reverse gives 200 in the red of
// the credit box. A zero difference is written in white.
void showBalance(frm_H_Sanad& w)
{
    const qint64 difference = w.TxtBed->text().toLongLong() - w.TxtBes->text().toLongLong();
    setTextColour(w.TxtJame, difference > 0 ? DebitColour : difference < 0 ? CreditColour : QColor(Qt::white));
    w.TxtJame->setText(QString::number(std::abs(difference)));
}

// The debit, credit and difference boxes in a row.
QHBoxLayout* createTotals(frm_H_Sanad& w)
{
    auto* totals = new QHBoxLayout;
    // Each tuple carries the address of the form's pointer, so that the loop can create the box
    // and store it in the form in one pass.
    for (auto [box, name, label] : {std::tuple{&w.TxtBed, "TxtBed", FrmHSanadTexts::Debit},
                                    std::tuple{&w.TxtBes, "TxtBes", FrmHSanadTexts::Credit},
                                    std::tuple{&w.TxtJame, "TxtJame", FrmHSanadTexts::Difference}}) {
        *box = new QLineEdit(QStringLiteral("0"), &w);
        (*box)->setReadOnly(true);
        (*box)->setObjectName(QLatin1String(name));
        totals->addWidget(new QLabel(label, &w));
        totals->addWidget(*box);
    }
    setTextColour(w.TxtBed, DebitColour);
    setTextColour(w.TxtBes, CreditColour);
    // The two sums drive the difference box, so code that sets either of them need not work out
    // the balance itself.
    QObject::connect(w.TxtBed, &QLineEdit::textChanged, &w, [&w] { showBalance(w); });
    QObject::connect(w.TxtBes, &QLineEdit::textChanged, &w, [&w] { showBalance(w); });
    return totals;
}
}

frm_H_Sanad::frm_H_Sanad(const VoucherSelection& selection, QWidget* parent)
    : PostingPreview(QStringLiteral("frm_H_Sanad"), voucherShape(), parent)
    , m_selection(selection)
{
    // SMA and readyToSend use the three total boxes without a null check, so the boxes must exist
    // before either can run.
    addRowUnderGrid(createTotals(*this));
    finishLoad();
}

void frm_H_Sanad::SMA()
{
    const BoundSql preview = MDL_Voucher_Preview(m_selection);
    Recordset rs;
    // A failed read returns before anything is touched, so the grid and the totals keep their
    // earlier contents.
    if (!MDL_Open_Recordset(rs, Con_H, preview.sql, RecordsetMode::Read, preview.params))
        return;
    GridLook look;
    look.firstAmountColumn = DebitColumn;
    look.secondAmountColumn = CreditColumn;
    for (int column : {CostCentre, Project, Heading, Account})
        look.columnStyles[column].gridFont = true;
    qint64 debit = 0;
    qint64 credit = 0;
    // The sums are taken before the rows are moved into showLines, because lines must not be read
    // after that. A null amount counts as 0.
    QList<QVariantList> lines = rs.takeRows();
    for (const QVariantList& line : lines) {
        debit += line.value(DebitColumn).toLongLong();
        credit += line.value(CreditColumn).toLongLong();
    }
    showLines(FrmHSanadTexts::Headers.split(QLatin1Char('|')), std::move(lines), look);
    TxtBed->setText(QString::number(debit));
    TxtBes->setText(QString::number(credit));
    // Called directly as well, because QLineEdit signals textChanged only when the text really
    // differs. With totals of 0 and 0 on the first load the boxes already hold "0", so neither
    // connection would fire and the difference box would miss its colour.
    showBalance(*this);
}

// An unbalanced voucher goes only once the user says so.
bool frm_H_Sanad::readyToSend()
{
    // The difference box holds no sign, so comparing it with zero catches an excess on either
    // side. Any answer but Yes ends here, before the header is checked; a balanced voucher goes to
    // that check without a question.
    if (TxtJame->text().toLongLong() != 0
        && MDL_Msgbox(FrmHSanadTexts::DifferenceQuestion, MsgKind::StopQuestion, windowTitle()) != MsgAnswer::Yes)
        return false;
    return headerIsValid(DescriptionLength, FrmHSanadTexts::BadNumber, FrmHSanadTexts::BadDescription);
}

bool frm_H_Sanad::S_Data()
{
    // Nothing has been sent up to this point, so declining leaves everything as it was and skips
    // the reload too.
    if (MDL_Msgbox(FrmHSanadTexts::SendQuestion, MsgKind::WarningQuestion, cmdSave->text()) != MsgAnswer::Yes)
        return false;
    // TxT[0] is the period, TxT[1] the voucher number and TxT[2] the description. The conversions
    // give 0 for text that is not a number.
    const VoucherHeader header{.period = TxT[0]->text().toInt(),
                               .number = TxT[1]->text().toLongLong(),
                               .date = Z_Date[0]->Text(),
                               .description = TxT[2]->text(),
                               .user = g_Code_U};
    const VoucherSend sent = Send_Sanad(g_ID_Sys, m_selection, header);
    switch (sent.result) {
    case VoucherSend::Result::Sent:
        // The number told to the user is the one Send_Sanad returned, not the one read from the
        // box.
        tellSent(FrmHSanadTexts::Sent, sent.number);
        break;
    case VoucherSend::Result::NumberTaken:
        tellNumberTaken(header.number);
        break;
    case VoucherSend::Result::NoDatabase:
        tell(FrmHSanadTexts::NoDatabase.arg(TxT[0]->text()));
        break;
    case VoucherSend::Result::MissingAccounts:
        tell(missingAccountsText(sent.unposted));
        break;
    case VoucherSend::Result::Nothing:
        tellNothingToSend();
        break;
    // This outcome adds no message of its own here, but it goes through the reload below and
    // returns false like the other refusals.
    case VoucherSend::Result::Failed:
        break;
    }
    // The reload follows every outcome, not just a successful send, so the grid shows what the
    // selection yields now. Only Sent counts as success for the caller.
    SMA();
    return sent.result == VoucherSend::Result::Sent;
}

bool frm_H_Sanad::archive()
{
    // Success means that a value came back at all, whatever it is; only an empty optional is
    // reported as a failure.
    return MDL_Archive_Voucher_Records(m_selection).has_value();
}
