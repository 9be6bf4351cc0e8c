// The print settings (K_C_Setting row -10) on the shipped printouts, written to PDF and read back
// on both engines: the organisation's address and logo in the head of forms and report pages,
// each identity card's title, back text and background, and every receipt's saying, note and
// signature captions; nothing of them where they are empty; a stored picture that cannot be read
// left out with one message; texts of their columns' full length and a logo of any proportions
// kept on the page; each card's edge drawn. The printouts are every shipped layout with the head.
#include "report_support.h"

#include "core/globals.h"
#include "forms_common/form_show.h"
#include "report_engine/print_settings.h"
#include "report_engine/report_launch.h"
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

#include <QBuffer>
#include <QtMath>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

using namespace report_test;

// Named, as the test binary is compiled several files at a time as one.
namespace print_settings_test {

// What a printout carries of the settings.
enum Carries { Head = 1, Receipt = 2, Card = 4, CardM = 8 };

struct Printout {
    const char* layout;
    int carries;
};

// Every shipped layout that prints the organisation's head (EveryLayoutWithTheHeadIsAPrintout
// keeps it so), both cards, and the sample layout, which writes the head itself.
const Printout Printouts[] = {
    // lists and report pages over ruled columns
    {"K_Velmar", Head}, {"K_Velmar2", Head}, {"K_Velmar_T", Head}, {"K_Velmar_T2", Head}, {"K_Velmar_T3", Head},
    {"K_Velmar_T4", Head}, {"KM_Velmar", Head}, {"KM_Velmar2", Head}, {"KM_Velmar3", Head}, {"KM_Velmar4", Head},
    {"KM_Velmar5", Head}, {"KM_Velmar6", Head}, {"K_Bedehi", Head}, {"K_Kol_Bedehi", Head}, {"K_P_Ghabz", Head},
    {"KT_Check", Head}, {"KT_Check2", Head}, {"KT_Check_Mah", Head}, {"KM_Ghabz", Head}, {"KM_Ghabz2", Head},
    {"KM_Ghabz_G", Head}, {"KM_Ghabz_GC", Head}, {"K_Kol", Head}, {"K_Kol_G", Head}, {"K_Kol_GG", Head},
    {"K_Kol_Mah", Head}, {"K_Kol_User", Head}, {"KM_Kol", Head}, {"KM_Kol_G", Head}, {"KM_Kol_GG", Head},
    {"KM_Kol_Mah", Head}, {"KM_Kol_User", Head}, {"KT_Kol", Head}, {"KT_Kol_G", Head}, {"KT_Kol_GG", Head},
    {"KT_Kol_GK", Head}, {"KT_Kol_Mah", Head}, {"KT_Kol_User", Head},
    // cash and goods lists, the receipts' handing over, the user activity report, the route
    // totals, names, envelopes, slips and the charts
    {"K_Naghd", Head}, {"K_Naghd2", Head}, {"K_Naghd_Mah", Head}, {"KM_Naghd", Head}, {"KM_Naghd2", Head},
    {"KM_Naghd_Mah", Head}, {"KT_Naghd", Head}, {"KT_Naghd2", Head}, {"KT_Naghd_Fish", Head}, {"KT_Naghd_Mah", Head},
    {"K_Havale", Head}, {"K_Havale2", Head}, {"K_Havale_G", Head}, {"KM_Havale", Head}, {"KM_Havale2", Head},
    {"KM_Havale_G", Head}, {"KT_Havale", Head}, {"KT_Havale2", Head}, {"KT_Havale_G", Head},
    {"KM_Ghabz_ResidT", Head}, {"KM_Ghabz_ResidV", Head}, {"User_Op", Head}, {"KM_GRP", Head}, {"K_Name", Head},
    {"KM_Name", Head}, {"K_Pakat", Head}, {"KT_Ghabz", Head}, {"KM_Ghabz_Fish", Head}, {"Chart", Head},
    {"ChartP", Head}, {"Sample", Head},
    // order lists and their payments, services, forms of the aid and box areas
    {"KT_Sefaresh", Head}, {"KTJ_Khadamat", Head}, {"KTJ_Khadamat2", Head}, {"KTJ_Khadamat_G", Head},
    {"KTJ_Khadamat_P", Head}, {"KTJ_Khadamat_PG", Head}, {"KTH_Khadamat_P", Head}, {"KTH_Khadamat_PG", Head},
    {"K_BB_P", Head}, {"K_BB_PG", Head}, {"KT_KTh_D", Head}, {"KT_KTh_D2", Head}, {"KT_KTh_D_G", Head},
    {"KT_Kh_D", Head}, {"KT_Kh_D2", Head}, {"KT_Kh_D_G", Head}, {"MP_Kardex", Head}, {"M_Kardex", Head},
    {"M_D_Chap", Head}, {"M_M_Chap", Head}, {"M_Darkhast_R1", Head}, {"M_Darkhast_R2", Head}, {"M_Darkhast_R3", Head},
    {"M_Faktor", Head}, {"M_Faktor1", Head}, {"M_Faktor2", Head}, {"M_R_Check", Head}, {"M_R_Naghd", Head},
    {"M_Tozie1", Head}, {"M_Tozie2", Head}, {"S_Fish", Head}, {"S_Fish2", Head},
    // the identity cards of general and of participating benefactors
    {"K_Cart", Card}, {"KM_Cart", CardM},
    // cash donation, cheque receipt, goods, service, wreath and sacrifice orders, payments
    {"K_R_Naghd", Head | Receipt}, {"K_R_Check", Head | Receipt}, {"K_Faktor", Head | Receipt},
    {"K_Faktor1", Head | Receipt}, {"K_Faktor2", Head | Receipt}, {"KH_Faktor", Head | Receipt},
    {"KTH_Faktor", Head | Receipt}, {"KTH_Faktor1", Head | Receipt}, {"KTH_Faktor2", Head | Receipt},
    {"KTH_Faktor3", Head | Receipt}, {"KT_R_Print", Head | Receipt}, {"KT_R_Taj", Head | Receipt},
    {"KT_R_Taj_R", Head | Receipt}, {"K_BB_R1", Head | Receipt}, {"K_BB_R2", Head | Receipt},
    {"K_BB_R3", Head | Receipt}, {"KT_R_Naghd", Head | Receipt}, {"K_BP_R3", Head | Receipt},
};

// The settings' texts, each of its own words, and the pictures' colours.
struct Setting {
    const char* column;
    int carriedBy;
    QString text;
};
const Setting Texts[] = {
    {"Add_Company", Head, QStringLiteral("نشاني خيابان آزادي پلاك دوازده")},
    {"Titr_Cart", Card, QStringLiteral("يادآوري عمومي")},
    {"Matn_Cart", Card, QStringLiteral("اين كارت نشان عضويت عمومي است")},
    {"Titr_CartM", CardM, QStringLiteral("يادآوري مشاركتي")},
    {"Matn_CartM", CardM, QStringLiteral("اين كارت نشان عضويت مشاركتي است")},
    {"Matn_R_Hadis", Receipt, QStringLiteral("هر كه نيكي كند نيكي بيند")},
    {"Matn_R_Tazakor", Receipt, QStringLiteral("اين رسيد را نگاه داريد")},
    {"Matn_R_Emza1", Receipt, QStringLiteral("گواه يكم")},
    {"Matn_R_Emza2", Receipt, QStringLiteral("گواه دوم")},
    {"Matn_R_Emza3", Receipt, QStringLiteral("گواه سوم")},
};
struct Picture {
    const char* column;
    const char* sizeColumn;
    int carriedBy;
    QColor colour;
};
const Picture Pictures[] = {
    {"Pic_Logo", "Size_Logo", Head, QColor(210, 30, 30)},
    {"Pic_Cart", "Size_Cart", Card, QColor(30, 170, 70)},
    {"Pic_CartM", "Size_CartM", CardM, QColor(190, 40, 190)},
};

QByteArray png(const QColor& colour, const QSize& size = {64, 48})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}


// How many times the pages hold each word.
QHash<QString, int> wordCounts(const QList<PlacedWord>& words)
{
    QHash<QString, int> counts;
    for (const PlacedWord& word : words)
        ++counts[word.text];
    return counts;
}

// The shipped layouts that print the organisation's head: every file that no other includes and
// whose pieces, or theirs, include Company.
QStringList layoutsWithTheHead()
{
    const QHash<QString, QStringList> pieces = shippedPieces();
    const std::function<bool(const QString&, int)> printsTheHead = [&](const QString& name, int depth) {
        const QStringList named = pieces.value(name);
        return depth < 10
               && std::any_of(named.cbegin(), named.cend(), [&](const QString& piece) {
                      return piece == QLatin1String("Company") || printsTheHead(piece, depth + 1);
                  });
    };
    QStringList layouts;
    for (const QString& layout : shippedPrintouts(pieces)) {
        if (printsTheHead(layout, 0))
            layouts << layout;
    }
    return layouts;
}

// Every shipped layout that prints the organisation's head is a printout of the tests below, so
// that one added later is not left out of them.
TEST(PrintSettingsPrintouts, EveryLayoutWithTheHeadIsAPrintout)
{
    QStringList printouts;
    for (const Printout& printout : Printouts)
        printouts << QLatin1String(printout.layout);
    const QStringList layouts = layoutsWithTheHead();
    EXPECT_GT(layouts.size(), 100);
    for (const QString& layout : layouts)
        EXPECT_TRUE(printouts.contains(layout)) << layout.toStdString() << " prints the head and is not in Printouts";
}

// The place the print settings give each stored picture is the largest a shipped layout prints it
// in: none prints it larger and one that large, so that a chosen picture keeps the pixels its
// largest printed place needs and no more. The receipts hand their background over as "Ghabz".
TEST(PrintSettingsPrintouts, EachPicturesPlaceIsTheLargestItIsPrintedIn)
{
    static const QRegularExpression address(QStringLiteral("picture:(?:setting\\.)?([A-Za-z0-9_]+)@(?:within)?([0-9]+)x([0-9]+)"));
    QHash<QString, QSize> largest;
    const QDir shipped(shippedLayouts());
    for (const QString& name : shipped.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(shipped.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        for (const QRegularExpressionMatch& found : address.globalMatch(QString::fromUtf8(file.readAll()))) {
            const QString picture = found.captured(1) == QLatin1String("Ghabz") ? QStringLiteral("Pic_Ghabz") : found.captured(1);
            largest[picture] = largest.value(picture).expandedTo({found.captured(2).toInt(), found.captured(3).toInt()});
        }
    }
    for (const char* column : {"Pic_Logo", "Pic_Cart", "Pic_CartM", "Pic_Ghabz"}) {
        SCOPED_TRACE(column);
        const PrintSetting* setting = MDL_Print_Setting(QLatin1String(column));
        ASSERT_TRUE(setting && setting->isPicture());
        EXPECT_EQ(setting->place, largest.value(QLatin1String(column)));
    }
}

class PrintSettings : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        g_Name_Company = QStringLiteral("موسسه خيريه نمونه");
        g_Today = QStringLiteral("1394/06/01");
        copyEveryShippedLayout(home->file(QStringLiteral("Report")));
    }

    static void fillSettings()
    {
        for (const Setting& setting : Texts)
            ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET %1 = ? WHERE ID_St = -10").arg(QLatin1String(setting.column)),
                             {setting.text}));
        for (const Picture& picture : Pictures)
            keepPicture(picture, png(picture.colour));
    }

    static void emptySettings()
    {
        for (const Setting& setting : Texts)
            ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET %1 = '' WHERE ID_St = -10").arg(QLatin1String(setting.column))));
        for (const Picture& picture : Pictures)
            ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET %1 = NULL, %2 = NULL WHERE ID_St = -10")
                                 .arg(QLatin1String(picture.column), QLatin1String(picture.sizeColumn))));
    }

    // Every text of the settings as long as its column takes, and the words each holds: its own
    // letter and a number, "a001 a002 ...", by column.
    static QHash<QString, QStringList> fillFullLength()
    {
        const struct {
            const char* column;
            int length;
        } lengths[] = {{"Add_Company", 250}, {"Titr_Cart", 50},     {"Matn_Cart", 500},      {"Titr_CartM", 50},
                       {"Matn_CartM", 500},  {"Matn_R_Hadis", 100}, {"Matn_R_Tazakor", 100}, {"Matn_R_Emza1", 50},
                       {"Matn_R_Emza2", 50}, {"Matn_R_Emza3", 50}};
        QHash<QString, QStringList> words;
        for (const auto& setting : lengths) {
            const QChar letter(u'a' + int(&setting - lengths));
            QStringList own;
            for (int word = 1; word * 5 - 1 <= setting.length; ++word)
                own << letter + QStringLiteral("%1").arg(word, 3, 10, QLatin1Char('0'));
            words.insert(QLatin1String(setting.column), own);
            EXPECT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET %1 = ? WHERE ID_St = -10").arg(QLatin1String(setting.column)),
                             {own.join(QLatin1Char(' '))}));
        }
        return words;
    }

    static void keepPicture(const Picture& picture, const QByteArray& bytes)
    {
        ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET %1 = ?, %2 = ? WHERE ID_St = -10")
                             .arg(QLatin1String(picture.column), QLatin1String(picture.sizeColumn)),
                         {bytes, int(bytes.size())}));
    }

    // The layout over one row that has every column it reads (each the number 1001), so that
    // every band of it prints.
    ReportRequest request(const QString& layout) const
    {
        const ReportIncludeReader reader = [this](const QString& name, QString* error) -> std::optional<QString> {
            QFile file(home->file(QStringLiteral("Report/") + name + QStringLiteral(".html")));
            if (!file.open(QIODevice::ReadOnly)) {
                *error = name;
                return std::nullopt;
            }
            return QString::fromUtf8(file.readAll());
        };
        QString error;
        const auto text = reader(layout, &error);
        const auto parsed = text ? MDL_Parse_Report_Layout(*text, &error, reader) : std::nullopt;
        EXPECT_TRUE(parsed) << layout.toStdString() << ": " << error.toStdString();
        QStringList columns{QStringLiteral("1001 AS \"Row_Key\"")};
        for (const QString& column : parsed ? MDL_Report_Layout_Columns(*parsed) : QStringList())
            columns << QStringLiteral("1001 AS \"%1\"").arg(column);
        ReportRequest request;
        request.title = QStringLiteral("عنوان چاپ");
        request.name = layout;
        request.data.source = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
        return request;
    }

    // The layout printed to a PDF of its name; empty, with the test failed, when it does not print.
    // `inside` is given the page's area inside its margins, in points from its top left corner.
    QString printed(const QString& layout, const QString& folder = QStringLiteral("out"), QRectF* inside = nullptr)
    {
        QDir().mkpath(home->file(folder));
        QString error;
        auto document = MDL_Report_Prepare(request(layout), &error);
        EXPECT_TRUE(document) << layout.toStdString() << ": " << error.toStdString();
        const QString pdf = home->file(folder + QLatin1Char('/') + layout + QStringLiteral(".pdf"));
        if (!document || !document->writePdf(pdf, {}, &error)) {
            ADD_FAILURE() << layout.toStdString() << ": " << error.toStdString();
            return {};
        }
        if (inside)
            *inside = document->pageLayout().paintRect(QPageLayout::Point);
        return pdf;
    }

    // The pages of the layout as painted, at the layout's own resolution.
    QList<QImage> painted(const QString& layout)
    {
        QString error;
        auto document = MDL_Report_Prepare(request(layout), &error);
        if (!document || !document->paginate()) {
            ADD_FAILURE() << layout.toStdString() << ": " << error.toStdString();
            return {};
        }
        QList<QImage> pages;
        for (int page = 0; page < document->pageCount(); ++page) {
            QImage image(document->paperSize().toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(document->printableCorner());
            document->paintPage(painter, page);
            pages << image;
        }
        return pages;
    }

    ScriptedPrompter prompter;
};
VELMARIS_ON_EVERY_ENGINE(PrintSettings);

// With every setting filled, each printout carries the settings of its kind, texts and
// pictures, and none of another kind's: a report page no receipt's saying, a card no head.
TEST_P(PrintSettings, EachKindOfPrintoutCarriesItsSettings)
{
    fillSettings();
    QList<std::pair<const Printout*, QString>> pdfs;
    for (const Printout& printout : Printouts)
        pdfs.append({&printout, printed(QLatin1String(printout.layout))});
    checkEach(pdfs, [](const std::pair<const Printout*, QString>& printedOne) {
        const auto& [printout, pdf] = printedOne;
        SCOPED_TRACE(printout->layout);
        if (pdf.isEmpty())
            return;
        const QString text = squeezed(pdfPages(pdf).join(QString()));
        for (const Setting& setting : Texts) {
            const bool carried = printout->carries & setting.carriedBy;
            EXPECT_EQ(text.contains(squeezed(setting.text)), carried)
                << setting.column << (carried ? " missing" : " printed") << "\n" << text.toStdString();
        }
        const QList<QImage> pages = pdfPictures(pdf);
        for (const Picture& picture : Pictures) {
            const bool carried = printout->carries & picture.carriedBy;
            EXPECT_EQ(pixelsOf(pages, picture.colour) > 20, carried) << picture.column << (carried ? " missing" : " printed");
        }
    });
}

// The shipped layouts as they were before the print settings reached them: each piece that
// brings a setting taken out, the organisation's name standing alone in its place.
void writeLayoutsBeforeTheSettings(const QString& from, const QString& to)
{
    ASSERT_TRUE(QDir().mkpath(to));
    static const QRegularExpression settingBlock(QStringLiteral("\\{% if setting\\.[^%]*%\\}.*?\\{% endif %\\}"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pieceMark(QStringLiteral("\\{% include (Receipt_Saying|Receipt_Signs|Card_Back)[^%]*%\\}"));
    for (const QString& name : QDir(from).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(from + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        if (name == QLatin1String("Company.html"))
            text = QStringLiteral("{{ @Company }}");
        text.remove(settingBlock).remove(pieceMark);
        QFile before(to + QLatin1Char('/') + name);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write(text.toUtf8());
    }
}

// With every setting empty (the texts blank, no picture), each printout is painted exactly as the
// layouts printed before the settings reached them: no empty box, caption line or picture place.
TEST_P(PrintSettings, AllEmptyPrintsAsBefore)
{
    emptySettings();
    writeLayoutsBeforeTheSettings(home->file(QStringLiteral("Report")), home->file(QStringLiteral("My Report")));
    QHash<QString, QList<QImage>> before;
    for (const Printout& printout : Printouts)
        before.insert(QLatin1String(printout.layout), painted(QLatin1String(printout.layout)));
    ASSERT_TRUE(QDir(home->file(QStringLiteral("My Report"))).removeRecursively());
    for (const Printout& printout : Printouts) {
        SCOPED_TRACE(printout.layout);
        const QList<QImage> now = painted(QLatin1String(printout.layout));
        const QList<QImage>& then = before.value(QLatin1String(printout.layout));
        ASSERT_EQ(now.size(), then.size());
        for (qsizetype page = 0; page < now.size(); ++page)
            EXPECT_TRUE(now[page] == then[page]) << "page " << page + 1 << " differs";
    }
}

// A stored picture whose bytes hold none is left out and the rest prints; the user is told once
// a print, naming each such picture, whatever the number of cards or pages that would show it.
TEST_P(PrintSettings, AnUnreadablePictureIsLeftOutWithOneMessage)
{
    fillSettings();
    const QByteArray broken("not a picture at all");
    QFile both(home->file(QStringLiteral("Report/Both_Pictures.html")));
    ASSERT_TRUE(both.open(QIODevice::WriteOnly));
    both.write("{% rows %}<p>{% include Company %}</p><table background=\"picture:setting.Pic_Cart@40x20\" height=\"20\">"
               "<tr><td>{{ Row_Key }}</td></tr></table>{% endrows %}");
    both.close();
    const struct {
        const char* layout;
        QList<const Picture*> broken;
        QStringList named;
        QStringList stillPrinted;
    } cases[] = {
        {"K_R_Naghd", {&Pictures[0]}, {QStringLiteral("آرم موسسه")}, {Texts[0].text, Texts[5].text}},
        {"K_Cart", {&Pictures[1]}, {QStringLiteral("زمينه كارت شناسايي ولمارين")}, {Texts[1].text}},
        {"Both_Pictures",
         {&Pictures[0], &Pictures[1]},
         {QStringLiteral("آرم موسسه"), QStringLiteral("زمينه كارت شناسايي ولمارين")},
         {Texts[0].text}},
    };
    QStringList written;
    writePreviewsTo(prompter, home->file(QStringLiteral("out")), &written);
    QDir().mkpath(home->file(QStringLiteral("out")));
    MDL_Set_Modal_Showing(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        fillSettings();
        for (const Picture* picture : c.broken)
            keepPicture(*picture, broken);
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        ReportRequest request = this->request(QLatin1String(c.layout));
        // Three rows: three receipts or cards, one message.
        request.data.source += QStringLiteral(" UNION ALL ") + request.data.source + QStringLiteral(" UNION ALL ") + request.data.source;
        Mdl_Report_Load(request, false, false);
        ASSERT_EQ(prompter.messages.size(), 1u);
        for (const QString& name : c.named)
            EXPECT_TRUE(prompter.messages[0].text.contains(name)) << prompter.messages[0].text.toStdString();
        ASSERT_FALSE(written.isEmpty());
        const QString text = squeezed(pdfPages(written.last()).join(QString()));
        for (const QString& shown : c.stillPrinted)
            EXPECT_TRUE(text.contains(squeezed(shown))) << shown.toStdString();
        const QList<QImage> pages = pdfPictures(written.last());
        for (const Picture* picture : c.broken)
            EXPECT_EQ(pixelsOf(pages, picture->colour), 0) << picture->column;
    }
}

// A printout with the head printed without a logo and with each odd one.
struct LogoPrints {
    const Printout* printout;
    QString without;
    QStringList with;  // a PDF for each of OddLogos
    QRectF inside;     // the page's area inside its margins, in points
};
const QSize OddLogos[] = {{2000, 40}, {40, 400}};

// A logo of any proportions keeps to its box in every head, beside texts of their columns' full
// length: without a logo each printout carries every word of its texts, and with a logo as long
// as a line or as tall as a page every word it carries without one is still on the page, as
// often, and no word stands outside the page's margins.
TEST_P(PrintSettings, ALogoOfAnyProportionsStaysInItsBox)
{
    const QHash<QString, QStringList> texts = fillFullLength();
    QList<LogoPrints> prints;
    for (const Printout& printout : Printouts) {
        if (printout.carries & Head)
            prints.append({&printout, {}, {}, {}});
    }
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Pic_Logo = NULL, Size_Logo = NULL WHERE ID_St = -10")));
    for (LogoPrints& printout : prints)
        printout.without = printed(QLatin1String(printout.printout->layout), QStringLiteral("no-logo"));
    for (const QSize& logo : OddLogos) {
        keepPicture(Pictures[0], png(Pictures[0].colour, logo));
        for (LogoPrints& printout : prints)
            printout.with << printed(QLatin1String(printout.printout->layout),
                                     QStringLiteral("logo-%1x%2").arg(logo.width()).arg(logo.height()), &printout.inside);
    }
    checkEach(prints, [&texts](const LogoPrints& printout) {
        SCOPED_TRACE(printout.printout->layout);
        if (printout.without.isEmpty())
            return;
        const QHash<QString, int> carried = wordCounts(wordsOf(placedPages(printout.without)));
        for (const Setting& setting : Texts) {
            if (!(printout.printout->carries & setting.carriedBy))
                continue;
            const QStringList words = texts.value(QLatin1String(setting.column));
            EXPECT_FALSE(words.isEmpty()) << setting.column;
            EXPECT_EQ(std::count_if(words.cbegin(), words.cend(), [&](const QString& word) { return !carried.contains(word); }), 0)
                << setting.column << ": words of its " << words.size() << " missing";
        }
        for (qsizetype logo = 0; logo < printout.with.size(); ++logo) {
            SCOPED_TRACE(QStringLiteral("logo %1x%2").arg(OddLogos[logo].width()).arg(OddLogos[logo].height()).toStdString());
            if (printout.with[logo].isEmpty())
                continue;
            const QList<PlacedWord> words = wordsOf(placedPages(printout.with[logo]));
            const QHash<QString, int> counts = wordCounts(words);
            QStringList missing;
            for (auto word = carried.cbegin(); word != carried.cend(); ++word) {
                if (counts.value(word.key()) < word.value())
                    missing << word.key();
            }
            QStringList outside;
            for (const PlacedWord& word : words) {
                if (!printout.inside.adjusted(-1, -1, 1, 1).contains(word.box))
                    outside << word.text;
            }
            EXPECT_TRUE(missing.isEmpty()) << "missing: " << missing.join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(outside.isEmpty()) << "outside the margins: " << outside.join(QLatin1Char(' ')).toStdString();
        }
    });
}

// Whether a line of dark dots runs along the side of `text` that `outward` points to, anywhere
// between it and the page's edge: all but a tenth of the dots of one row or column beside it.
bool edgeBeside(const QImage& page, const QRect& text, QPoint outward)
{
    for (int away = 1;; ++away) {
        const QRect line = outward.y() != 0
                               ? QRect(text.left(), outward.y() < 0 ? text.top() - away : text.bottom() + away, text.width(), 1)
                               : QRect(outward.x() < 0 ? text.left() - away : text.right() + away, text.top(), 1, text.height());
        if (!page.rect().contains(line))
            return false;
        int dark = 0;
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x = line.left(); x <= line.right(); ++x)
                dark += qGray(page.pixel(x, y)) < 200;
        if (dark * 10 >= line.width() * line.height() * 9)
            return true;
    }
}

// An identity card printed without its background still shows its edge to cut along: a line on
// each of its four sides, around everything it says.
TEST_P(PrintSettings, ACardShowsItsEdgeWithoutItsBackground)
{
    emptySettings();
    constexpr int DotsPerInch = 144;
    constexpr double DotsPerPoint = DotsPerInch / 72.0;
    for (const char* layout : {"K_Cart", "KM_Cart"}) {
        SCOPED_TRACE(layout);
        const QString pdf = printed(QLatin1String(layout));
        ASSERT_FALSE(pdf.isEmpty());
        QRectF said;
        for (const PlacedWord& word : wordsOf(placedPages(pdf)))
            said |= word.box;
        const QList<QImage> pages = pdfPictures(pdf, DotsPerInch);
        ASSERT_EQ(pages.size(), 1);
        const QRect text(QPoint(qFloor(said.left() * DotsPerPoint), qFloor(said.top() * DotsPerPoint)),
                         QPoint(qCeil(said.right() * DotsPerPoint), qCeil(said.bottom() * DotsPerPoint)));
        for (const QPoint outward : {QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0), QPoint(1, 0)})
            EXPECT_TRUE(edgeBeside(pages[0], text, outward)) << "no edge towards " << outward.x() << "," << outward.y();
    }
}

// A text of its column's full length prints whole: every word of it is on the page, inside the
// page's margins, wrapped in its cell, box or card; an address of one unbroken run of letters
// breaks anywhere rather than leave the page.
TEST_P(PrintSettings, FullLengthTextsWrapWithinThePage)
{
    emptySettings();
    const QHash<QString, QStringList> words = fillFullLength();
    const struct {
        const char* layout;
        QStringList columns;
    } printouts[] = {
        {"KT_R_Taj", {"Add_Company", "Matn_R_Hadis", "Matn_R_Tazakor", "Matn_R_Emza1", "Matn_R_Emza2", "Matn_R_Emza3"}},
        {"K_R_Naghd", {"Add_Company", "Matn_R_Hadis", "Matn_R_Tazakor", "Matn_R_Emza1", "Matn_R_Emza2", "Matn_R_Emza3"}},
        {"K_Velmar", {"Add_Company"}},
        {"K_Cart", {"Titr_Cart", "Matn_Cart"}},
        {"KM_Cart", {"Titr_CartM", "Matn_CartM"}},
    };
    const double margin = 8 / 25.4 * 72;  // the narrowest margin of these layouts, in points
    for (const auto& printout : printouts) {
        SCOPED_TRACE(printout.layout);
        const QString pdf = printed(QLatin1String(printout.layout));
        if (pdf.isEmpty())
            continue;
        const QList<PlacedPage> pages = placedPages(pdf);
        const QSizeF page = pages.value(0).size;
        QStringList found;
        for (const PlacedWord& word : wordsOf(pages)) {
            found << word.text;
            EXPECT_TRUE(word.box.left() >= margin - 1 && word.box.right() <= page.width() - margin + 1
                        && word.box.bottom() <= page.height() - margin + 1)
                << word.text.toStdString() << " stands at " << word.box.left() << ".." << word.box.right() << " of "
                << page.width();
        }
        for (const QString& column : printout.columns) {
            for (const QString& word : words.value(column))
                EXPECT_TRUE(found.contains(word)) << column.toStdString() << ": " << word.toStdString() << " missing";
        }
    }

    const QString run(250, QLatin1Char('Q'));
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Add_Company = ? WHERE ID_St = -10"), {run}));
    const QString pdf = printed(QStringLiteral("KT_R_Taj"), QStringLiteral("run"));
    ASSERT_FALSE(pdf.isEmpty());
    const QList<PlacedPage> pages = placedPages(pdf);
    const QSizeF page = pages.value(0).size;
    qsizetype letters = 0;
    for (const PlacedWord& word : wordsOf(pages)) {
        letters += word.text.count(QLatin1Char('Q'));
        EXPECT_TRUE(word.box.left() >= margin - 1 && word.box.right() <= page.width() - margin + 1) << word.text.toStdString();
    }
    EXPECT_EQ(letters, run.size());
}

}  // namespace print_settings_test
