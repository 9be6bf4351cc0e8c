// Every receipt a benefactor is handed, from its shipped layout, with the print settings filled,
// written to PDF and read back page by page: one line with short settings on one page; a receipt
// of many lines, or with every text of its column's full length, on as many pages as it needs, each
// naming the receipt's number and payer, nothing of it off the page or left out.
#include "report_support.h"

#include "forms_common/grid.h"
#include "report_engine/report_document.h"
#include "report_engine/report_layout.h"
#include "sql/amount_words.h"

#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <string>

using namespace report_test;

// Named, as the test binary is compiled several files at a time as one.
namespace receipt_pages_test {

struct Receipt {
    const char* layout;
    const char* number;  // the column of its number
    // Of a receipt of lines, which may run over a page: the column of its payer's name and of the
    // amount of a line it totals. A receipt of one band is never cut, so it has neither.
    const char* payer;
    const char* amount;
};

const Receipt Receipts[] = {
    {"K_R_Naghd", "Code_N", nullptr, nullptr},
    {"K_R_Check", "Code_Ch", "Name_Party", "Price"},
    {"K_Faktor", "Code_F", "Name_Party", "Jam"},
    {"K_Faktor1", "Code_F", "Name_Party", "Jam"},
    {"K_Faktor2", "Code_F", "Name_Party", "Jam"},
    {"KH_Faktor", "Code_KH", "Name_Party", "Jam"},
    {"KTH_Faktor", "Code_KTH", "Name_Party", "Jam"},
    {"KTH_Faktor1", "Code_KTH", "Name_Party", "Jam"},
    {"KTH_Faktor2", "Code_KTH", "Name_Party", "Jam"},
    {"KTH_Faktor3", "Code_KTH", "Name_Party", "Jam"},
    {"KT_R_Print", "Code_TJ", nullptr, nullptr},
    {"KT_R_Taj", "Code_TJ", nullptr, nullptr},
    {"K_BB_R1", "Code_BB", nullptr, nullptr},
    {"K_BB_R2", "Code_BB", nullptr, nullptr},
    {"K_BB_R3", "Code_BB", nullptr, nullptr},
    {"KT_R_Naghd", "Code_TP", nullptr, nullptr},
    {"K_BP_R3", "Code_BBP", nullptr, nullptr},
};

// The receipts of lines whose group names the receipt again on each later page: a column only
// their lines print, and a caption of the head over their lines.
const struct {
    const char* layout;
    const char* line;
    const char* caption;
} ContinuedReceipts[] = {{"K_R_Check", "SN_Ch", "شماره چك"},
                         {"KTH_Faktor", "Name_Kind", "نام خدمات"},
                         {"KTH_Faktor2", "Name_Kind", "نام خدمات"},
                         {"KTH_Faktor3", "Name_Kind", "نام خدمات"}};

const QString Number = QStringLiteral("7351");
const QString Payer = QStringLiteral("علي رضايي");

// The receipts' texts of the print settings, and the longest each column holds.
const struct {
    const char* column;
    int length;
} ReceiptTexts[] = {{"Add_Company", 250},    {"Matn_R_Hadis", 100}, {"Matn_R_Tazakor", 100},
                    {"Matn_R_Emza1", 50},    {"Matn_R_Emza2", 50},  {"Matn_R_Emza3", 50}};

// A few words of each text, as a clerk writes them.
QHash<QString, QString> shortTexts()
{
    return {{QStringLiteral("add_company"), QStringLiteral("نشاني خيابان آزادي پلاك دوازده")},
            {QStringLiteral("matn_r_hadis"), QStringLiteral("هر كه نيكي كند نيكي بيند")},
            {QStringLiteral("matn_r_tazakor"), QStringLiteral("اين رسيد را نگاه داريد")},
            {QStringLiteral("matn_r_emza1"), QStringLiteral("گواه يكم")},
            {QStringLiteral("matn_r_emza2"), QStringLiteral("گواه دوم")},
            {QStringLiteral("matn_r_emza3"), QStringLiteral("گواه سوم")}};
}

// Each text of its column's full length, in words of its own letter and a number: "a001 a002 ...".
QHash<QString, QStringList> fullLengthWords()
{
    QHash<QString, QStringList> words;
    for (const auto& text : ReceiptTexts) {
        const QChar letter(u'a' + int(&text - ReceiptTexts));
        QStringList own;
        for (int word = 1; word * 5 - 1 <= text.length; ++word)
            own << letter + QStringLiteral("%1").arg(word, 3, 10, QLatin1Char('0'));
        words.insert(QString::fromLatin1(text.column).toLower(), own);
    }
    return words;
}

// Every text of its column's full length.
QHash<QString, QString> fullLengthTexts()
{
    const QHash<QString, QStringList> words = fullLengthWords();
    QHash<QString, QString> texts;
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        texts.insert(it.key(), it.value().join(QLatin1Char(' ')));
    return texts;
}

// The value of every other column of the rows: a number of its own, which no other column prints.
int columnValue(const QStringList& columns, const QString& column)
{
    return 1001 + int(columns.indexOf(column));
}

// The receipt printed with these settings and the logo, over `lines` rows of one receipt: its
// number and payer in their columns, every other column a number of its own.
std::unique_ptr<ReportDocument> printed(const Receipt& receipt, const QHash<QString, QString>& texts, int lines)
{
    ReportSettings settings;
    settings.texts = texts;
    QImage logo(64, 48, QImage::Format_RGB32);
    logo.fill(QColor(210, 30, 30));
    settings.pictures.insert(QStringLiteral("pic_logo"), logo);
    return shippedReport(QLatin1String(receipt.layout), settings, lines, [&receipt](const QStringList& columns, const QString& column) {
        if (column == QLatin1String(receipt.number))
            return QVariant(Number);
        if (receipt.payer && column == QLatin1String(receipt.payer))
            return QVariant(Payer);
        return QVariant(columnValue(columns, column));
    });
}

// The document written to a PDF in `folder`; its path, empty with the test failed when it was not.
QString pdfOf(ReportDocument& document, const QTemporaryDir& folder)
{
    const QString pdf = folder.filePath(document.layoutName() + QStringLiteral(".pdf"));
    QString error;
    if (!document.writePdf(pdf, {}, &error)) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    return pdf;
}

// The receipt printed as above and written to a PDF in `folder`: the document and the PDF's path,
// no document with the test failed when either step failed.
struct PrintedReceipt {
    std::unique_ptr<ReportDocument> document;
    QString pdf;
};

PrintedReceipt printedToPdf(const Receipt& receipt, const QHash<QString, QString>& texts, int lines, const QTemporaryDir& folder)
{
    PrintedReceipt printout{printed(receipt, texts, lines), {}};
    if (printout.document)
        printout.pdf = pdfOf(*printout.document, folder);
    if (printout.pdf.isEmpty())
        printout.document.reset();
    return printout;
}

// Each page names the receipt: its number, and the payer of a receipt of lines.
void expectEveryPageNamesTheReceipt(const Receipt& receipt, const QStringList& pages)
{
    for (qsizetype page = 0; page < pages.size(); ++page) {
        const QString text = squeezed(pages[page]);
        EXPECT_TRUE(text.contains(Number)) << "page " << page + 1 << " has no number\n" << text.toStdString();
        if (receipt.payer)
            EXPECT_TRUE(text.contains(squeezed(Payer))) << "page " << page + 1 << " has no payer\n" << text.toStdString();
    }
}

// One line, with the settings' texts of a few words each and the logo: the receipt on one page,
// with its number, payer and every text.
TEST(ReceiptPages, OneLineWithTheSettingsFilledFitsOnePage)
{
    QTemporaryDir folder;
    const QHash<QString, QString> texts = shortTexts();
    for (const Receipt& receipt : Receipts) {
        SCOPED_TRACE(receipt.layout);
        const auto [document, pdf] = printedToPdf(receipt, texts, 1, folder);
        if (!document)
            continue;
        const QStringList pages = pdfPages(pdf);
        EXPECT_EQ(pages.size(), 1) << pages.join(QStringLiteral("\n---- next page ----\n")).toStdString();
        expectEveryPageNamesTheReceipt(receipt, pages);
        for (const QString& setting : texts)
            EXPECT_TRUE(squeezed(pages.value(0)).contains(squeezed(setting))) << setting.toStdString();
    }
}

// Sixty lines run over several pages: each names the receipt, every line is printed once, and the
// total in words closes the last page.
TEST(ReceiptPages, ManyLinesNameTheReceiptOnEveryPage)
{
    constexpr int Lines = 60;
    QTemporaryDir folder;
    for (const Receipt& receipt : Receipts) {
        if (!receipt.amount)
            continue;
        SCOPED_TRACE(receipt.layout);
        const auto [document, pdf] = printedToPdf(receipt, shortTexts(), Lines, folder);
        if (!document)
            continue;
        const QStringList pages = pdfPages(pdf);
        EXPECT_GE(pages.size(), 2);
        expectEveryPageNamesTheReceipt(receipt, pages);
        const qint64 line = columnValue(document->rows().columns, QLatin1String(receipt.amount));
        const QString all = squeezed(pages.join(QString()));
        EXPECT_EQ(all.count(MDL_Format_Amount(line)), Lines) << all.toStdString();
        const QString total = squeezed(MDL_Amount_Words(line * Lines));
        EXPECT_TRUE(squeezed(pages.last()).contains(total)) << pages.last().toStdString();
    }
}

// Every text of its column's full length: each word of it printed, inside the page's margins,
// and every page the receipt takes names it.
TEST(ReceiptPages, FullLengthTextsAreAllOnThePagesAndEachNamesTheReceipt)
{
    const QHash<QString, QStringList> words = fullLengthWords();
    const QHash<QString, QString> texts = fullLengthTexts();
    QTemporaryDir folder;
    for (const Receipt& receipt : Receipts) {
        SCOPED_TRACE(receipt.layout);
        const auto [document, pdf] = printedToPdf(receipt, texts, 1, folder);
        if (!document)
            continue;
        expectEveryPageNamesTheReceipt(receipt, pdfPages(pdf));
        const QRectF printable = document->pageLayout().paintRect(QPageLayout::Point).adjusted(-1, -1, 1, 1);
        QStringList found;
        for (const PlacedWord& word : wordsOf(placedPages(pdf))) {
            found << word.text;
            EXPECT_TRUE(printable.contains(word.box)) << word.text.toStdString() << " stands off the page";
        }
        for (auto it = words.cbegin(); it != words.cend(); ++it) {
            for (const QString& word : it.value())
                EXPECT_TRUE(found.contains(word)) << it.key().toStdString() << ": " << word.toStdString() << " missing";
        }
    }
}

// Whether the page of the document carries a line: the value of the column only lines print.
bool carriesLines(const ReportDocument& document, int page, const char* lineColumn)
{
    const QString line = QString::number(columnValue(document.rows().columns, QLatin1String(lineColumn)));
    return document.pageHtml(page).join(QString()).contains(line);
}

// The fewest lines, up to `most`, with which the receipt's total and signatures go over to a page
// of their own, without a line; 0 when they never do.
int linesLeavingTheTotalAlone(const Receipt& receipt, const QHash<QString, QString>& texts, const char* lineColumn, int most)
{
    for (int lines = 1; lines <= most; ++lines) {
        const std::unique_ptr<ReportDocument> document = printed(receipt, texts, lines);
        if (!document || !document->paginate())
            return 0;
        if (!carriesLines(*document, document->pageCount() - 1, lineColumn))
            return lines;
    }
    return 0;
}

// With every text of its column's full length, the receipt's total and signatures go over to a
// page of their own after one line, or after a few; with many lines the lines go on over pages.
// Each later page names the receipt, and carries the head of the lines only above lines of its
// own: a page left with the total alone starts with no empty head.
TEST(ReceiptPages, ALaterPageHeadsOnlyTheLinesItCarries)
{
    constexpr int ManyLines = 60;
    const QHash<QString, QString> texts = fullLengthTexts();
    QTemporaryDir folder;
    for (const auto& continued : ContinuedReceipts) {
        const Receipt& receipt = *std::find_if(std::begin(Receipts), std::end(Receipts), [&continued](const Receipt& r) {
            return QLatin1String(r.layout) == QLatin1String(continued.layout);
        });
        const int totalAlone = linesLeavingTheTotalAlone(receipt, texts, continued.line, ManyLines);
        EXPECT_GT(totalAlone, 0) << receipt.layout << ": the total never goes over alone";
        for (const int lines : {totalAlone, ManyLines}) {
            SCOPED_TRACE(std::string(receipt.layout) + ", lines: " + std::to_string(lines));
            const auto [document, pdf] = lines > 0 ? printedToPdf(receipt, texts, lines, folder) : PrintedReceipt{};
            if (!document)
                continue;
            const QStringList pages = pdfPages(pdf);
            ASSERT_EQ(pages.size(), document->pageCount());
            EXPECT_GE(pages.size(), 2);
            expectEveryPageNamesTheReceipt(receipt, pages);
            for (int page = 1; page < pages.size(); ++page) {
                const bool lined = carriesLines(*document, page, continued.line);
                EXPECT_EQ(squeezed(pages[page]).contains(squeezed(QString::fromUtf8(continued.caption))), lined)
                    << "page " << page + 1 << (lined ? " has lines" : " has no line") << "\n" << pages[page].toStdString();
            }
        }
    }
}

}  // namespace receipt_pages_test
