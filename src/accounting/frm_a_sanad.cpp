/*
 * Previews the goods notes of a selection as invoice lines, sends them to accounting and archives
 * them. PostingPreview carries the window; invoiceShape() gives it texts and sizes, and the
 * overrides here do the work. SMA fills the grid, readyToSend checks the header boxes and the
 * lines shown, and S_Data asks, sends and fills the grid anew. The grid is only a view: sending
 * and archiving both work from m_selection.
 */
#include "accounting/frm_a_sanad.h"

#include "accounting/accounting_database.h"
#include "controls/z_date.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/recordset.h"
#include "forms_common/grid.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
namespace FrmASanadTexts {
const QString Caption = QStringLiteral("صدور حواله ها به انبار");
const QString Send = QStringLiteral("ارسال سند انبار");
const QString Archive = QStringLiteral("بايگاني حواله ها");
const QString DefaultDescription = QStringLiteral("حواله كالا از ولمارين تا مورخ ");
// Twelve titles, split at the bar, in the order of Column.
const QString Headers = QStringLiteral("هزينه|پروژه|حساب|حساب|تاريخ|جمع كل|مبلغ|تعداد|واحد|نام كالا|كد كالا|رديف");
const QString MissingGoods = QStringLiteral("كالاي انتخابي در انبار وجود ندارد");
const QString MissingParty = QStringLiteral("ارتباط حساب به مشتريان در حسابداري اشتباه است");
const QString SendQuestion = QStringLiteral("آيا مايل به ارسال سند به حسابداري هستيد؟");
const QString Sent = QStringLiteral("سند حسابداري و فاكتور با موفقيت صادر شد، لطفا براي تائيد به نرم افزار حسابداري مراجع كنيد");
const QString ArchiveQuestion = QStringLiteral("آيا مايل به بايگاني حواله ها هستيد؟  با اين كار اسناد قابليت حذف و اصلاح و صدور فاكتور نخواهند داشت");
// Our own: the refusals of input the accounting side cannot take, and of a send it cannot post.
const QString BadNumber = QStringLiteral("شماره سند بايد عدد باشد");
// The 50 is written into the text and does not follow InvoiceDescriptionLength, the limit
// readyToSend applies.
const QString BadDescription = QStringLiteral("شرح سند نبايد علامت ' داشته باشد و بيش از 50 حرف باشد");
const QString NoDatabase = QStringLiteral("بانك اطلاعاتي حسابداري سال مالي %1 وجود ندارد؛ فاكتوري ارسال نشد");
const QString Codes = QStringLiteral("%1: %2");
const QString NothingSent = QStringLiteral("فاكتوري ارسال نشد");
}

// The box takes 100 characters; the accounting side's invoice header takes 50.
constexpr int DescriptionBox = 100;
// Grid positions from 0 to 11. The titles, the width shares and the columns of the preview query
// follow the same order, so a change here has to be made in all of them.
enum Column { CostCentre, Project, PartyName, Kind, Date, Total, Price, Quantity, Unit, GoodsName, GoodsCode, RowNumber };

PreviewShape invoiceShape()
{
    return {.caption = FrmASanadTexts::Caption,
            .sendCaption = FrmASanadTexts::Send,
            .archiveCaption = FrmASanadTexts::Archive,
            .archiveQuestion = FrmASanadTexts::ArchiveQuestion,
            .defaultDescription = FrmASanadTexts::DefaultDescription,
            .nothingSent = FrmASanadTexts::NothingSent,
            .descriptionMaxLength = DescriptionBox,
            .shares = {0.05, 0.05, 0.1, 0.1, 0.1, 0.1, 0.1, 0.05, 0.07, 0.1, 0.09, 0.06},
            .todayOnly = true};
}

// Every line names goods and a party account the accounting database holds; the first line
// that does not is told, goods first.
bool linesAreKnown(const frm_A_Sanad& w)
{
    for (int row = 1; row <= w.lineCount(); ++row) {
        const auto empty = [&](int column) { return MDL_Grid_Value(w.MSH, row, column).toString().isEmpty(); };
        // An empty name is the sign that the code was not matched. A grid without lines passes
        // this check; S_Data has an outcome for nothing to send.
        if (empty(GoodsName) || empty(PartyName)) {
            MDL_Msgbox(empty(GoodsName) ? FrmASanadTexts::MissingGoods : FrmASanadTexts::MissingParty, MsgKind::Warning, w.windowTitle());
            return false;
        }
    }
    return true;
}
}

frm_A_Sanad::frm_A_Sanad(const GoodsNoteSelection& selection, QWidget* parent)
    : PostingPreview(QStringLiteral("frm_A_Sanad"), invoiceShape(), parent)
    , m_selection(selection)
{
    // Called here and not by the base constructor: only now is m_selection set, and only now do
    // virtual calls reach this class.
    finishLoad();
}

void frm_A_Sanad::SMA()
{
    // Without the period's database the goods are shown as the program knows them.
    const QString database = MDL_Accounting_Reachable(Con_H, g_DBName_Hesab) ? g_DBName_Hesab : g_DBName_H;
    const BoundSql preview = MDL_Goods_Invoice_Preview(m_selection, database);
    Recordset rs;
    // On a failed read the grid keeps what it showed.
    if (!MDL_Open_Recordset(rs, Con_H, preview.sql, RecordsetMode::Read, preview.params))
        return;
    GridLook look;
    look.firstAmountColumn = Price;
    look.secondAmountColumn = Total;
    for (int column : {CostCentre, Project, Quantity, Date})
        look.columnStyles[column].gridFont = true;
    look.columnStyles[GoodsName].bold = true;
    showLines(FrmASanadTexts::Headers.split(QLatin1Char('|')), rs.takeRows(), look);
}

bool frm_A_Sanad::readyToSend()
{
    // The lines are looked at only once the header is valid, so the user gets one complaint at a
    // time.
    return headerIsValid(InvoiceDescriptionLength, FrmASanadTexts::BadNumber, FrmASanadTexts::BadDescription) && linesAreKnown(*this);
}

bool frm_A_Sanad::S_Data()
{
    if (MDL_Msgbox(FrmASanadTexts::SendQuestion, MsgKind::WarningQuestion, cmdSave->text()) != MsgAnswer::Yes)
        return false;
    // An empty number box turns into 0, which asks the accounting side for its next free number;
    // the period and number are converted without a check here, as readyToSend goes before.
    const GoodsInvoiceHeader header{.period = TxT[0]->text().toInt(),
                                    .number = TxT[1]->text().toLongLong(),
                                    .date = Z_Date[0]->Text(),
                                    .description = TxT[2]->text(),
                                    .user = g_Code_U,
                                    .suffix = MDL_Invoice_Procedure_Suffix()};
    const GoodsInvoiceSend sent = Send_Faktor(g_ID_Sys, m_selection, header);
    const QString codes = sent.missing.join(QStringLiteral("، "));
    // Has no default, so a compiler can point out a result added later without a case.
    switch (sent.result) {
    case GoodsInvoiceSend::Result::Sent:
        tellSent(FrmASanadTexts::Sent, sent.number);
        break;
    case GoodsInvoiceSend::Result::NumberTaken:
        tellNumberTaken(header.number);
        break;
    case GoodsInvoiceSend::Result::NoDatabase:
        tell(FrmASanadTexts::NoDatabase.arg(TxT[0]->text()));
        break;
    case GoodsInvoiceSend::Result::MissingGoods:
        tell(FrmASanadTexts::Codes.arg(FrmASanadTexts::MissingGoods, codes));
        break;
    case GoodsInvoiceSend::Result::MissingPartyAccounts:
        tell(FrmASanadTexts::Codes.arg(FrmASanadTexts::MissingParty, codes));
        break;
    case GoodsInvoiceSend::Result::BadDescription:
        tell(FrmASanadTexts::BadDescription);
        break;
    case GoodsInvoiceSend::Result::Nothing:
        tellNothingToSend();
        break;
    case GoodsInvoiceSend::Result::Failed:
        break;
    }
    // Filled anew after refusals and failures too, so the grid shows the notes as they now stand.
    // Answering no to the question returns earlier and leaves it alone.
    SMA();
    return sent.result == GoodsInvoiceSend::Result::Sent;
}

bool frm_A_Sanad::archive()
{
    // Any value counts as success, whatever it holds; only its absence means failure.
    return MDL_Archive_Goods_Notes(m_selection).has_value();
}
