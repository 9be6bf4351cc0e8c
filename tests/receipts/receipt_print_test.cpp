// The printed receipt and its settings on both engines: what the layout "K_Ghabz" prints for the
// receipts asked for, its background picture, and the print settings window that keeps the
// office's texts and the picture.
#include "receipt_database.h"
#include "support/common_messages.h"

#include "core/data_helpers.h"
#include "core/settings_row.h"
#include "forms_common/form_controls.h"
#include "forms_common/report_support.h"
#include "receipt_common/key_tables.h"
#include "receipts/frm_km_setting.h"
#include "receipts/receipt_print.h"
#include "report_engine/report_launch.h"
#include "shell/k_c_setting_window.h"
#include "shell/pictures.h"
#include "sql/amount_words.h"
#include "sql/reading_expressions.h"
#include "support/changed_meanwhile.h"
#include "support/enter_keys.h"
#include "support/file_opens.h"
#include "support/keyboard.h"
#include "support/other_workstation.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>

namespace {


QByteArray pngOf(const QColor& colour)
{
    return pictureOfSize(0, colour);
}

void keepPicture(const QByteArray& bytes, const QVariant& size)
{
    exec(QStringLiteral("INSERT INTO K_C_Setting (ID_St, Add_Company, Pic_Ghabz, Size_Ghabz) VALUES (-10, 'نشاني', ?, ?) "
                        "ON CONFLICT (ID_St) DO UPDATE SET Pic_Ghabz = excluded.Pic_Ghabz, Size_Ghabz = excluded.Size_Ghabz"),
         {bytes, size});
}

void keepPicture(const QByteArray& bytes)
{
    keepPicture(bytes, bytes.size());
}

class ReceiptPrint : public ReceiptDatabase {
protected:
    void SetUp() override
    {
        ReceiptDatabase::SetUp();
        QDir().mkpath(home->file(QStringLiteral("Report")));
        QFile::copy(report_test::shippedLayouts() + QStringLiteral("/K_Ghabz.html"),
                    home->file(QStringLiteral("Report/K_Ghabz.html")));
        g_Name_Company = QStringLiteral("موسسه خيريه نمونه");
        QList<ColumnValue> texts;
        for (int text = 0; text < 11; ++text)
            texts.append({QStringLiteral("Matn_G") + QString::number(text), QStringLiteral("متن") + QString::number(text)});
        ASSERT_TRUE(MDL_Save_Settings_Row(Con_H, QStringLiteral("KM_Setting"), QStringLiteral("ID_SH"), 100, texts));
    }

    std::unique_ptr<ReportDocument> prepared(const QList<qint64>& receipts)
    {
        ReportRequest request;
        EXPECT_TRUE(MDL_Receipt_Report(&owner, QStringLiteral("قبوض"), receipts, request));
        QString error;
        auto document = MDL_Report_Prepare(request, &error);
        EXPECT_TRUE(document) << error.toStdString();
        return document;
    }

    // The document's first page as painted.
    static QImage firstPage(ReportDocument& document)
    {
        QImage page(document.paperSize().toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.translate(document.printableCorner());
        document.paintPage(painter, 0);
        painter.end();
        return page;
    }

    // The share of a page's pixels near the colour.
    static double shareOf(ReportDocument& document, QColor colour)
    {
        const QImage page = firstPage(document);
        qint64 near = 0;
        for (int y = 0; y < page.height(); y += 2)
            for (int x = 0; x < page.width(); x += 2) {
                const QColor pixel = page.pixelColor(x, y);
                near += qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green())
                            + qAbs(pixel.blue() - colour.blue())
                        < 40;
            }
        return double(near) / (double(page.width() / 2) * double(page.height() / 2));
    }

    QWidget owner;
};

// Each receipt in number order with the office's texts, the organisation, the benefactor, the
// amount in figures and words, its payment identifier and collector; two to a page.
TEST_P(ReceiptPrint, ReceiptsCarryTheirValuesTwoToAPage)
{
    add({.code = 1, .price = 12345, .name = QStringLiteral("مينا")});
    add({.code = 2, .price = 500000, .name = QStringLiteral("رضا")});
    add({.code = 3, .price = 70000, .name = QStringLiteral("سارا")});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Issue_Receipts(issueOf({1, 2, 3}), issued));

    auto two = prepared({issued[1], issued[0]});
    ASSERT_TRUE(two);
    ASSERT_TRUE(two->paginate());
    EXPECT_EQ(two->rowCount(), 2);
    EXPECT_EQ(two->pageCount(), 1);
    const QString page = two->pageHtml(0).join(QString());
    const qint64 firstId = scalar(QStringLiteral("SELECT PaymentId_Meli(12, ?, 0)"), {issued[0]}).toLongLong();
    for (const QString& shown :
         {QStringLiteral("موسسه خيريه نمونه"), QStringLiteral("مينا رضايي"), QStringLiteral("12,350"),
          MDL_Amount_Words(12350),
          QString::number(firstId), QStringLiteral("حسن تحصيلدار"), QStringLiteral("متن0"), QStringLiteral("متن10"),
          QStringLiteral("بابت قبض مشاركت - شهريور 1394")})
        EXPECT_TRUE(page.contains(shown)) << shown.toStdString();
    EXPECT_LT(page.indexOf(QStringLiteral("مينا رضايي")), page.indexOf(QStringLiteral("رضا رضايي")));

    auto three = prepared(issued);
    ASSERT_TRUE(three && three->paginate());
    EXPECT_EQ(three->pageCount(), 2);
}

// The description is printed after the word "بابت" once: as stored when it begins with the word
// (the issue run's description does), after the word and a colon when it does not.
TEST_P(ReceiptPrint, DescriptionSaysItsWordOnce)
{
    add({.code = 1});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Issue_Receipts(issueOf({1}), issued));
    const struct {
        QString stored;
        QString printed;
    } cases[] = {
        {QStringLiteral("بابت قبض مشاركت - شهريور 1394"), QStringLiteral("بابت قبض مشاركت - شهريور 1394")},
        {QStringLiteral("  بابت شهريه"), QStringLiteral("بابت شهريه")},
        {QStringLiteral("شهريه مهر"), QStringLiteral("بابت: شهريه مهر")},
        {QStringLiteral(""), QStringLiteral("بابت: ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        exec(QStringLiteral("UPDATE K_KM_Ghabz SET Babat = ?"), {c.stored});
        auto document = prepared(issued);
        ASSERT_TRUE(document && document->paginate());
        const QString page = document->pageHtml(0).join(QString());
        EXPECT_EQ(page.count(QStringLiteral("بابت")), 1) << page.toStdString();
        EXPECT_TRUE(page.contains(c.printed));
    }
}

// The statement reads the title and the address in itself, as the functions Jens and Get_Add
// read them a row at a time: every row alike with the functions put back, for each title code,
// a known street, a street whose region is gone, no street, and the rest of the address blank,
// spaces, missing or too long for the width.
TEST_P(ReceiptPrint, TitleAndAddressAsTheFunctionsReadThem)
{
    insert("AD_Mantaghe", {{"ID_AM", 2}, {"Name_AM", QStringLiteral("منطقه دو")}});
    insert("AD_Koche", {{"ID_AK", 1}, {"ID_AKx", 21}, {"ID_AM", 2}, {"Name_AK", QStringLiteral("كوچه يك")}});
    insert("AD_Koche", {{"ID_AK", 2}, {"ID_AKx", 22}, {"ID_AM", 9}, {"Name_AK", QStringLiteral("كوچه بي منطقه")}});
    const struct {
        int title;
        int street;
        QVariant rest;
    } benefactors[] = {
        {0, 21, QStringLiteral("پلاك 12")}, {1, 21, QString()},         {2, 21, QStringLiteral("   ")},
        {3, 21, QVariant()},                {4, 22, QStringLiteral("12")}, {1, 99, QStringLiteral("12")},
        {2, 21, QString(150, QChar(0x0628))},
    };
    QList<qint64> codes;
    for (qint32 code = 1; code <= qint32(std::size(benefactors)); ++code) {
        add({.code = code});
        codes << code;
    }
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Issue_Receipts(issueOf(codes), issued));
    ASSERT_EQ(issued.size(), codes.size());
    // After the issue: a benefactor without a street is no candidate.
    for (qint32 code = 1; code <= qint32(std::size(benefactors)); ++code) {
        const auto& b = benefactors[code - 1];
        exec(QStringLiteral("UPDATE K_Velmar_M SET Jens = ?, ID_AKx = ?, P_ADD = ? WHERE Code_KM = ?"),
             {b.title, b.street, b.rest, code});
    }

    ReportRequest request;
    ASSERT_TRUE(MDL_Receipt_Report(&owner, QStringLiteral("قبوض"), issued, request));
    QString perRow = request.data.source;
    for (const auto& [written, function] :
         {std::pair{MDL_Salutation_Expression(QStringLiteral("K.Jens")), QStringLiteral("Jens(K.Jens)")},
          std::pair{MDL_Address_Expression(QStringLiteral("K"), QStringLiteral("Street"), QStringLiteral("Region")),
                    QStringLiteral("Get_Add(K.ID_AKx, K.P_ADD)")},
          std::pair{MDL_Address_Joins(QStringLiteral("K"), QStringLiteral("Street"), QStringLiteral("Region")), QString()}}) {
        ASSERT_TRUE(perRow.contains(written)) << written.toStdString();
        perRow.replace(written, function);
    }
    const auto rowsOf = [&](const QString& sql) {
        QStringList read;
        Recordset rs;
        EXPECT_TRUE(MDL_Open_Recordset(rs, Con_H, sql + QStringLiteral(" ORDER BY G.ID_K_MG"), RecordsetMode::Read,
                                       request.data.params));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int column = 0; column < rs.fieldCount(); ++column)
                row << (rs.value(column).isNull() ? QStringLiteral("-") : rs.value(column).toString());
            read << row.join(QLatin1Char('|'));
        }
        return read;
    };
    const QStringList read = rowsOf(request.data.source);
    ASSERT_EQ(read.size(), codes.size());
    EXPECT_EQ(read, rowsOf(perRow));
    EXPECT_TRUE(read[1].contains(QStringLiteral("|منطقه دو - كوچه يك|"))) << read[1].toStdString();
}

// The receipts asked for are known to the engine's planner by their number of ranges each time
// they are asked anew, not guessed: PostgreSQL plans the print's join for millions of rows
// otherwise, and takes seconds over it.
TEST_P(ReceiptPrint, RangesOfTheReceiptsAskedForAreAnalysed)
{
    for (qint32 code = 1; code <= 3; ++code)
        add({.code = code});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Issue_Receipts(issueOf({1, 2, 3}), issued));
    ASSERT_EQ(issued.size(), 3);
    const QString rowsKnown = engine() == Engine::PostgreSQL
                                  ? QStringLiteral("SELECT CAST(reltuples AS INTEGER) FROM pg_class WHERE oid = to_regclass(?)")
                                  : QStringLiteral("SELECT CAST(stat AS INTEGER) FROM temp.sqlite_stat1 WHERE tbl = ?");
    const struct {
        QList<qint64> receipts;
        int ranges;
    } cases[] = {{{issued[0], issued[2]}, 2}, {issued, 1}};
    for (const auto& c : cases) {
        ReportRequest request;
        ASSERT_TRUE(MDL_Receipt_Report(&owner, QStringLiteral("قبوض"), c.receipts, request));
        EXPECT_EQ(scalar(rowsKnown, {MDL_Receipt_Range_Table()}).toInt(), c.ranges);
    }
}

// The background picture of the print settings stands behind each receipt; without one the page
// shows none.
TEST_P(ReceiptPrint, BackgroundPictureBehindTheReceipt)
{
    add({.code = 1});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Issue_Receipts(issueOf({1}), issued));
    const QColor green(40, 200, 90);
    auto plain = prepared(issued);
    ASSERT_TRUE(plain && plain->paginate());
    EXPECT_LT(shareOf(*plain, green), 0.01);

    keepPicture(pngOf(green));
    auto pictured = prepared(issued);
    ASSERT_TRUE(pictured && pictured->paginate());
    EXPECT_GT(shareOf(*pictured, green), 0.2);
}

// The background is read as every stored picture is, and the settings window shows what the
// receipt prints: the bytes the size column counts, as a PNG, JPEG, BMP or GIF picture, those
// stored before as a chosen file's own bytes too. A vector picture is left out with one message
// as the receipts print and another as the window opens, and the file it names is never opened.
// A JPEG chosen now is kept a JPEG, and prints.
TEST_P(ReceiptPrint, TheBackgroundIsARasterPictureOnly)
{
    add({.code = 1});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Issue_Receipts(issueOf({1}), issued));
    const QColor green(40, 200, 90);
    const QString named = writeFile(home->file(QStringLiteral("named.png")), pngOf(green));
    const QByteArray jpeg = pictureFile("JPEG", green, {64, 48});
    const QByteArray svg = svgNaming(named);
    const QString unreadable = QStringLiteral("اين تصاوير «تنظيمات قبوض مشاركت» خوانده نشد و چاپ نمي شود:\nزمينه قبض");
    const struct {
        const char* kept;
        QByteArray bytes;
        bool counted;  // the size column holds their count, otherwise NULL
        bool printed;
        QStringList told;
    } cases[] = {
        {"a JPEG file's bytes", jpeg, true, true, {}},
        {"a BMP file's bytes", pictureFile("BMP", green), true, true, {}},
        {"a GIF file's bytes", pictureFile("GIF", green), true, true, {}},
        {"bytes without their count", pngOf(green), false, false, {}},
        {"an SVG that names a file", svg, true, false, {unreadable}},
    };
    FileOpens opens(named);
    ASSERT_TRUE(opens.watching());
    MDL_Set_Modal_Showing(true);
    prompter.reject({"frmRPT"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        keepPicture(c.bytes, c.counted ? QVariant(int(c.bytes.size())) : QVariant(QMetaType::fromType<int>()));
        auto document = prepared(issued);
        ASSERT_TRUE(document && document->paginate());
        EXPECT_EQ(shareOf(*document, green) > 0.2, c.printed);
        prompter.messages.clear();
        prompter.everyAnswer = MsgAnswer::Yes;
        EXPECT_EQ(frm_KM_Setting().PicI[0]->picture().isEmpty(), !c.printed);
        EXPECT_EQ(prompter.messages.size(), c.told.size());
        prompter.messages.clear();
        ReportRequest request;
        ASSERT_TRUE(MDL_Receipt_Report(&owner, QStringLiteral("قبوض"), issued, request));
        Mdl_Report_Load(request, false, false);
        EXPECT_EQ(prompter.texts(), c.told);
    }

    keepPicture(jpeg);
    {
        frm_KM_Setting window;
        prompter.files.push_back(writeFile(home->file(QStringLiteral("photo.jpg")), jpeg));
        window.PicI_Click(0);
        ASSERT_TRUE(window.S_Data(100));
    }
    const QByteArray stored = scalar(QStringLiteral("SELECT Pic_Ghabz FROM K_C_Setting WHERE ID_St = -10")).toByteArray();
    EXPECT_TRUE(stored.startsWith("\xff\xd8\xff"));
    EXPECT_EQ(QImage::fromData(stored).size(), QSize(64, 48));
    auto asNow = prepared(issued);
    ASSERT_TRUE(asNow && asNow->paginate());
    EXPECT_GT(shareOf(*asNow, green), 0.2);
    EXPECT_EQ(opens.count(), 0);
}

// A stored picture that cannot be printed is named with the caption of the window it is chosen in,
// where a new one replaces it: the receipt's background with the receipt settings, the logo with
// the print settings; one paragraph for each window, in one message for the print.
TEST_P(ReceiptPrint, AnUnreadablePictureIsNamedWithItsWindow)
{
    add({.code = 1});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Issue_Receipts(issueOf({1}), issued));
    const QString receiptSettings = frm_KM_Setting().windowTitle();
    const QString printSettings = frm_K_C_Setting().windowTitle();
    ASSERT_TRUE(report_test::copyShippedLayout(QStringLiteral("Company"), home->file(QStringLiteral("Report"))));
    writeFile(home->file(QStringLiteral("Report/Receipt_Head.html")),
              "{% rows %}<p>{% include Company %}</p><table background=\"picture:Ghabz@718x488\" height=\"40\">"
              "<tr><td>{{ ID_K_MG }}</td></tr></table>{% endrows %}");
    const QByteArray damaged = pngOf(Qt::blue).left(40);
    const struct {
        const char* layout;
        bool logoDamaged;  // otherwise there is none
        QString told;
    } cases[] = {
        {"K_Ghabz", false,
         QStringLiteral("اين تصاوير «") + receiptSettings + QStringLiteral("» خوانده نشد و چاپ نمي شود:\nزمينه قبض")},
        {"Receipt_Head", true,
         QStringLiteral("اين تصاوير «") + receiptSettings + QStringLiteral("» خوانده نشد و چاپ نمي شود:\nزمينه قبض\n\n")
             + QStringLiteral("اين تصاوير «") + printSettings + QStringLiteral("» خوانده نشد و چاپ نمي شود:\nآرم موسسه")},
    };
    keepPicture(damaged);
    MDL_Set_Modal_Showing(true);
    prompter.reject({"frmRPT"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Pic_Logo = ?, Size_Logo = ? WHERE ID_St = -10"),
                         {c.logoDamaged ? QVariant(damaged) : QVariant(QMetaType::fromType<QByteArray>()),
                          c.logoDamaged ? QVariant(int(damaged.size())) : QVariant(QMetaType::fromType<int>())}));
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        ReportRequest request;
        ASSERT_TRUE(MDL_Receipt_Report(&owner, QStringLiteral("قبوض"), issued, request));
        request.name = QLatin1String(c.layout);
        Mdl_Report_Load(request, false, false);
        EXPECT_EQ(prompter.texts(), QStringList{c.told});
    }
}

// The background, stretched over the receipt, prints as sharp as the receipt needs whatever the
// picture chosen: along each side 300 dots to the inch, or every pixel the picture has where it
// has fewer; a phone's photo of several megabytes is taken.
TEST_P(ReceiptPrint, ABackgroundPrintsAsSharpAsTheReceipt)
{
    add({.code = 1});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Issue_Receipts(issueOf({1}), issued));
    for (const ChosenPicture& picture : picturesOfEveryShape()) {
        SCOPED_TRACE(picture.name);
        {
            frm_KM_Setting window;
            prompter.files.push_back(writeFile(home->file(QLatin1String(picture.name)), picture.bytes));
            window.PicI_Click(0);
            ASSERT_TRUE(window.S_Data(100));
        }
        auto document = prepared(issued);
        ASSERT_TRUE(document);
        const QString pdf = home->file(QStringLiteral("receipt.pdf"));
        QString error;
        ASSERT_TRUE(document->writePdf(pdf, {}, &error)) << error.toStdString();
        const QList<report_test::PdfImage> printed = report_test::pdfImages(pdf);
        ASSERT_EQ(printed.size(), 1);
        report_test::expectAsSharpAsItsPlace(printed[0], QImage::fromData(picture.bytes).size());
    }
}

// The printed PDF says what the receipt holds.
TEST_P(ReceiptPrint, PrintedToPdf)
{
    add({.code = 1, .price = 250000, .name = QStringLiteral("مينا")});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Issue_Receipts(issueOf({1}), issued));
    auto document = prepared(issued);
    ASSERT_TRUE(document);
    const QString pdf = home->file(QStringLiteral("receipt.pdf"));
    QString error;
    ASSERT_TRUE(document->writePdf(pdf, {}, &error)) << error.toStdString();
    const QStringList pages = report_test::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString text = report_test::squeezed(pages.first());
    for (const QString& shown : {QStringLiteral("250,000"), QStringLiteral("موسسهخيريهنمونه"), QStringLiteral("مينارضايي")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
}

class ReceiptSettings : public ReceiptDatabase {};

// First use: no texts for the office. The boxes open empty (the signature titles too) and the
// picture every office prints is shown, so that saving the texts keeps it.
TEST_P(ReceiptSettings, FirstUseKeepsThePicture)
{
    exec(QStringLiteral("DELETE FROM KM_Setting"));
    const QByteArray picture = pngOf(Qt::blue);
    keepPicture(picture);
    frm_KM_Setting window;
    for (int box = 0; box < 11; ++box)
        EXPECT_TRUE(MDL_Get_Text(window.TxT[box]).isEmpty()) << box;
    EXPECT_EQ(window.PicI[0]->picture(), picture);

    MDL_Set_Text(window.TxT[0], QStringLiteral("قبض مشاركت"));
    MDL_Set_Text(window.TxT[6], QStringLiteral("مدير عامل\nامضا"));
    window.CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_SH, Matn_G0, Matn_G6, Matn_G7 FROM KM_Setting")),
              QStringList{QStringLiteral("100|قبض مشاركت|مدير عامل\nامضا|")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Size_Ghabz FROM K_C_Setting WHERE ID_St = -10")).toInt(), picture.size());
    EXPECT_EQ(rows(QStringLiteral("SELECT Noe_SU, Code_SU, Matn_SU FROM User_Opr WHERE Noe_SU IN (4, 5)"), Con),
              QStringList{QStringLiteral("5|100|تنظيمات قبوض مشاركت")});
}

// The first box is required; an emptied picture empties both columns; a missing print settings
// row is made whole, with the organisation's address empty.
TEST_P(ReceiptSettings, SaveRulesAndTheMissingRow)
{
    {
        frm_KM_Setting window;
        MDL_Set_Text(window.TxT[0], QString());
        prompter.answers = {MsgAnswer::Yes};
        window.CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{IncompleteText});
    }
    exec(QStringLiteral("DELETE FROM K_C_Setting WHERE ID_St = -10"));
    frm_KM_Setting window;
    MDL_Set_Text(window.TxT[0], QStringLiteral("قبض"));
    window.PicI[0]->setPicture(pngOf(Qt::red));
    ASSERT_TRUE(window.S_Data(100));
    EXPECT_EQ(rows(QStringLiteral("SELECT Add_Company, CASE WHEN Size_Ghabz > 0 THEN 1 ELSE 0 END FROM K_C_Setting WHERE ID_St = -10")),
              QStringList{QStringLiteral("|1")});
    window.PicI[0]->takeAway();
    ASSERT_TRUE(window.S_Data(100));
    EXPECT_EQ(rows(QStringLiteral("SELECT Pic_Ghabz, Size_Ghabz FROM K_C_Setting WHERE ID_St = -10")),
              QStringList{QStringLiteral("-|-")});
}

// Stored texts that could not be read when the window opened are not overwritten by its empty
// boxes: the save is refused with a word why, and the texts and the picture stay.
TEST_P(ReceiptSettings, ASaveAfterAFailedReadWritesNothing)
{
    ASSERT_TRUE(MDL_Save_Settings_Row(Con_H, QStringLiteral("KM_Setting"), QStringLiteral("ID_SH"), 100,
                                      {{QStringLiteral("Matn_G0"), QStringLiteral("متن0")},
                                       {QStringLiteral("Matn_G10"), QStringLiteral("متن10")}}));
    const QByteArray picture = pngOf(Qt::blue);
    keepPicture(picture);
    prompter.reject({"frmError"});
    ASSERT_TRUE(exec(QStringLiteral("ALTER TABLE KM_Setting RENAME TO KM_Setting_Away")));
    frm_KM_Setting window;
    ASSERT_TRUE(exec(QStringLiteral("ALTER TABLE KM_Setting_Away RENAME TO KM_Setting")));
    EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmError")));
    MDL_Set_Text(window.TxT[0], QStringLiteral("قبض تازه"));
    prompter.answers = {MsgAnswer::Yes};
    window.CmdSave_Click();
    EXPECT_EQ(prompter.lastText(),
              QStringLiteral("تنظيمات ذخيره شده خوانده نشد و ذخيره ممكن نيست؛ پنجره را ببنديد و دوباره باز كنيد"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Matn_G0, Matn_G10 FROM KM_Setting WHERE ID_SH = 100")),
              QStringList{QStringLiteral("متن0|متن10")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Size_Ghabz FROM K_C_Setting WHERE ID_St = -10")).toInt(), picture.size());
}

// The window by its keys: Enter goes from a one-line box to the next and from the last box to
// Save, and makes a new line in a box of several lines; Ctrl+S saves what was typed and closes;
// Esc leaves without saving.
TEST_P(ReceiptSettings, KeysOfTheWindow)
{
    {
        frm_KM_Setting window;
        showActive(&window);
        expectEnterMoves({{"title", window.TxT[0], window.TxT[1]},
                          {"several lines", window.TxT[1], window.TxT[1]},
                          {"2", window.TxT[2], window.TxT[3]},
                          {"3", window.TxT[3], window.TxT[4]},
                          {"5", window.TxT[5], window.TxT[6]},
                          {"9", window.TxT[9], window.TxT[10]},
                          {"last", window.TxT[10], window.cmdSave}});
        EXPECT_TRUE(MDL_Get_Text(window.TxT[1]).contains(QLatin1Char('\n')));
        window.TxT[0]->setFocus();
        MDL_Set_Text(window.TxT[0], QString());
        typeText(QStringLiteral("قبض"));
        pressIn(window.TxT[0], Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Matn_G0 FROM KM_Setting WHERE ID_SH = 100")).toString(), QStringLiteral("قبض"));
    }
    frm_KM_Setting window;
    showActive(&window);
    MDL_Set_Text(window.TxT[0], QStringLiteral("قبض ديگر"));
    pressIn(window.TxT[0], Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Matn_G0 FROM KM_Setting WHERE ID_SH = 100")).toString(), QStringLiteral("قبض"));
}

// Cancelling the picture chooser is how a picture is taken away: the box empties and Save
// clears both columns.
TEST_P(ReceiptSettings, CancellingThePictureChooserRemovesThePicture)
{
    keepPicture(pngOf(Qt::blue));
    frm_KM_Setting window;
    ASSERT_FALSE(window.PicI[0]->picture().isEmpty());
    prompter.files.push_back(QString());
    window.PicI_Click(0);
    EXPECT_TRUE(window.PicI[0]->picture().isEmpty());
    MDL_Set_Text(window.TxT[0], QStringLiteral("قبض"));
    window.CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Pic_Ghabz, Size_Ghabz FROM K_C_Setting WHERE ID_St = -10")),
              QStringList{QStringLiteral("-|-")});
}

// A stored background that cannot be shown is named as the window opens, and stays stored through
// a save of the texts; cancelling the chooser takes it away.
TEST_P(ReceiptSettings, AStoredPictureThatCannotBeShownIsKeptUntilReplaced)
{
    const QByteArray damaged = pngOf(Qt::blue).left(40);
    keepPicture(damaged);
    const QString named = QStringLiteral("اين تصاوير ذخيره شده خوانده نشد و نشان داده نمي شود:\nزمينه قبض\nهر كدام همان گونه "
                                         "كه ذخيره شده مي ماند تا تصوير تازه اي براي آن انتخاب كنيد؛ تصوير تازه جاي آن را مي گيرد.");
    const QString stored = QStringLiteral("SELECT Pic_Ghabz, Size_Ghabz FROM K_C_Setting WHERE ID_St = -10");
    {
        prompter.answers = {MsgAnswer::Yes};
        frm_KM_Setting window;
        EXPECT_EQ(prompter.texts(), QStringList{named});
        EXPECT_EQ(prompter.lastShown().title, QStringLiteral("تنظيمات قبوض مشاركت"));
        MDL_Set_Text(window.TxT[0], QStringLiteral("قبض"));
        MDL_Set_Text(window.TxT[1], QStringLiteral("متن تازه"));
        window.CmdSave_Click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(scalar(stored).toByteArray(), damaged);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Size_Ghabz FROM K_C_Setting WHERE ID_St = -10")).toInt(), damaged.size());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Matn_G1 FROM KM_Setting WHERE ID_SH = 100")).toString(), QStringLiteral("متن تازه"));

    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes};
    frm_KM_Setting window;
    EXPECT_EQ(prompter.texts(), QStringList{named});
    prompter.files.push_back(QString());
    window.PicI_Click(0);
    ASSERT_TRUE(window.S_Data(100));
    EXPECT_EQ(rows(stored), QStringList{QStringLiteral("-|-")});
}

// A camera photo chosen as the background is stored once, as a JPEG in its proportions within
// the limit; a grainy one its file kept in fewer bytes than a stored photo takes is made smaller
// still until it fits.
TEST_P(ReceiptSettings, APhotoIsStoredWithinTheLimit)
{
    const struct {
        QSize size;
        int grain;
        int quality;
    } photos[] = {{{2592, 1944}, 28, 85}, {{4000, 3000}, 9, 75}, {{2244, 1525}, 127, 40}};
    for (const auto& chosen : photos) {
        SCOPED_TRACE(chosen.size.width());
        const QByteArray photo = photoFile(chosen.size, chosen.grain, chosen.quality);
        frm_KM_Setting window;
        prompter.files.push_back(writeFile(home->file(QStringLiteral("photo.jpg")), photo));
        window.PicI_Click(0);
        ASSERT_TRUE(window.S_Data(100));
        const QByteArray stored = scalar(QStringLiteral("SELECT Pic_Ghabz FROM K_C_Setting WHERE ID_St = -10")).toByteArray();
        EXPECT_LE(stored.size(), MaxPictureBytes);
        EXPECT_TRUE(stored.startsWith("\xff\xd8\xff"));
        const QSize size = QImage::fromData(stored).size();
        EXPECT_NEAR(double(size.width()) / size.height(), double(chosen.size.width()) / chosen.size.height(), 0.01);
    }
}

// Two workstations over the receipt settings: the other saves the shared picture, the texts or
// the print settings' address after this window read them. The picture is written only when this
// window changed it and only over the picture it read; a refusal writes neither texts nor picture,
// logs nothing, says so once and shows what is stored, from where a save goes through.
TEST_P(ReceiptSettings, ASaveKeepsWhatAnotherWorkstationSavedMeanwhile)
{
    // Pictures of one size: told apart by their bytes alone.
    const QByteArray read = pictureOfSize(200, Qt::blue);
    const QByteArray others = pictureOfSize(200, Qt::green);
    const QByteArray mine = pictureOfSize(200, Qt::red);
    const QByteArray third = pictureOfSize(200, Qt::black);
    const QString typed = QStringLiteral("قبض تازه");
    const QString savePicture = QStringLiteral("UPDATE K_C_Setting SET Pic_Ghabz = ?, Size_Ghabz = ? WHERE ID_St = -10");
    const struct {
        const char* what;
        QString before;  // run before the window opens, after the blue picture is kept
        QString meanwhile;
        QVariantList values;
        bool pictureChanged;  // this window chose the red picture
        bool refused;
        QByteArray picture;  // stored at the end
    } cases[] = {
        {"other saved the picture, this window the texts", {}, savePicture, {others, others.size()}, false, false, others},
        {"both saved the picture", {}, savePicture, {others, others.size()}, true, true, others},
        {"other gave a picture where there was none", QStringLiteral("UPDATE K_C_Setting SET Pic_Ghabz = NULL, Size_Ghabz = NULL"),
         savePicture, {others, others.size()}, true, true, others},
        {"other added the print settings row", QStringLiteral("DELETE FROM K_C_Setting"),
         QStringLiteral("INSERT INTO K_C_Setting (ID_St, Add_Company, Pic_Ghabz, Size_Ghabz) VALUES (-10, 'x', ?, ?)"),
         {others, others.size()}, true, true, others},
        {"other saved the texts, this window the picture", {},
         QStringLiteral("UPDATE KM_Setting SET Matn_G1 = 'ديگر' WHERE ID_SH = 100"), {}, true, true, read},
        {"other saved the print address, this window the picture", {},
         QStringLiteral("UPDATE K_C_Setting SET Add_Company = 'ديگر' WHERE ID_St = -10"), {}, true, false, mine},
    };
    const QString texts = QStringLiteral("SELECT Matn_G0, Matn_G1 FROM KM_Setting WHERE ID_SH = 100");
    const QString picture = QStringLiteral("SELECT Pic_Ghabz FROM K_C_Setting WHERE ID_St = -10");
    const QString logged = QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Matn_SU = ?");
    const QVariantList caption{QStringLiteral("تنظيمات قبوض مشاركت")};
    ASSERT_EQ(others.size(), read.size());
    prompter.everyAnswer = MsgAnswer::Yes;
    OtherWorkstation other;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE KM_Setting SET Matn_G0 = 'متن0', Matn_G1 = 'متن1'"));
        keepPicture(read);
        if (!c.before.isEmpty())
            ASSERT_TRUE(exec(c.before));
        frm_KM_Setting window;
        other.exec(c.meanwhile, c.values);
        const QStringList textsLeft = rows(texts);
        const int logsBefore = scalar(logged, caption, Con).toInt();

        MDL_Set_Text(window.TxT[0], typed);
        if (c.pictureChanged)
            window.PicI[0]->setPicture(mine);
        prompter.messages.clear();
        EXPECT_EQ(window.S_Data(100), !c.refused);
        if (c.refused) {
            EXPECT_EQ(prompter.texts(), QStringList{ChangedMeanwhileText});
            EXPECT_EQ(rows(texts), textsLeft);
            EXPECT_EQ(scalar(picture).toByteArray(), c.picture);
            EXPECT_EQ(scalar(logged, caption, Con).toInt(), logsBefore);
            // What is stored is shown again, and a save from there goes through.
            EXPECT_EQ(MDL_Get_Text(window.TxT[0]), scalar(QStringLiteral("SELECT Matn_G0 FROM KM_Setting WHERE ID_SH = 100")));
            EXPECT_EQ(window.PicI[0]->picture(), c.picture);
            MDL_Set_Text(window.TxT[0], typed);
            window.PicI[0]->setPicture(mine);
            prompter.messages.clear();
            EXPECT_TRUE(window.S_Data(100));
            EXPECT_EQ(scalar(picture).toByteArray(), mine);
        } else {
            EXPECT_EQ(scalar(picture).toByteArray(), c.picture);
        }
        EXPECT_TRUE(prompter.messages.empty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT Matn_G0 FROM KM_Setting WHERE ID_SH = 100")).toString(), typed);
        EXPECT_EQ(scalar(logged, caption, Con).toInt(), logsBefore + 1);
        // What this window saved is not taken for another's change; a picture of the other's
        // it has not shown yet is.
        const bool pictureShown = c.refused || c.pictureChanged;
        MDL_Set_Text(window.TxT[0], QStringLiteral("قبض سوم"));
        window.PicI[0]->setPicture(third);
        prompter.messages.clear();
        EXPECT_EQ(window.S_Data(100), pictureShown);
        EXPECT_EQ(prompter.texts(), pictureShown ? QStringList{} : QStringList{ChangedMeanwhileText});
        EXPECT_EQ(scalar(picture).toByteArray(), pictureShown ? third : others);
    }
}

VELMARIS_ON_EVERY_ENGINE(ReceiptPrint);
VELMARIS_ON_EVERY_ENGINE(ReceiptSettings);

}
