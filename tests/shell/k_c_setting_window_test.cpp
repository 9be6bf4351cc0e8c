#include "pictures.h"
#include "shell_database.h"

#include "core/data_helpers.h"
#include "forms_common/form_controls.h"
#include "forms_common/report_support.h"
#include "report_engine/print_settings.h"
#include "shell/k_c_setting_window.h"
#include "support/changed_meanwhile.h"
#include "support/file_opens.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

const QString Unshown = QStringLiteral("اين تصاوير ذخيره شده خوانده نشد و نشان داده نمي شود:\n");
const QString KeptUntilChosen =
    QStringLiteral("\nهر كدام همان گونه كه ذخيره شده مي ماند تا تصوير تازه اي براي آن انتخاب كنيد؛ تصوير تازه جاي آن را مي گيرد.");

// The format stored bytes are in, by their signature: "PNG", "JPEG", or empty for another.
QString storedFormat(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("PNG");
    return bytes.startsWith("\xff\xd8\xff") ? QStringLiteral("JPEG") : QString();
}

// The largest difference of a colour channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y), q = second.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// A small logo with parts of every transparency, the clear ones of colours of their own.
QByteArray seeThroughLogo()
{
    QImage logo(40, 20, QImage::Format_ARGB32);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            logo.setPixel(x, y, qRgba(6 * x, 12 * y, 200 - 4 * x, (x * 13 + y * 7) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return bytes;
}

const QString CardText = QStringLiteral(
    "اين كارت فقط به منظره شناسايي فرد است و هيچ ارزش ديگري ندارد - براي تنظيمات اين متن به قسمت تنظيمات - تنظيمات چاپ "
    "گزارشات برويد");

class KCSettingWindow : public ShellDatabase {
protected:
    static QStringList texts(const frm_K_C_Setting& window)
    {
        QStringList shown;
        for (QWidget* box : window.TxT.elements())
            shown << MDL_Get_Text(box);
        return shown;
    }

    // What each pair keeps, "logo|card|card M": "-" for no picture, otherwise the colour of the
    // PNG picture its bytes hold, when the size column counts them all.
    static QString storedPictures()
    {
        QStringList kept;
        for (const char* pair : {"Logo", "Cart", "CartM"}) {
            const QVariant bytes = scalar(QStringLiteral("SELECT Pic_%1 FROM K_C_Setting").arg(QLatin1String(pair)));
            const QVariant size = scalar(QStringLiteral("SELECT Size_%1 FROM K_C_Setting").arg(QLatin1String(pair)));
            const QImage picture = storedPng(bytes.toByteArray());
            if (bytes.isNull() && size.isNull())
                kept << QStringLiteral("-");
            else if (size.toLongLong() != bytes.toByteArray().size() || picture.isNull())
                kept << QStringLiteral("%1 bytes counted %2").arg(bytes.toByteArray().size()).arg(size.toString());
            else
                kept << picture.pixelColor(0, 0).name();
        }
        return kept.join(QLatin1Char('|'));
    }

    // Chooses the file for a picture place as a click does.
    void choose(frm_K_C_Setting& window, int place, const QString& file)
    {
        prompter.files.push_back(file);
        window.PicI_Click(place);
    }

    QString file(const QString& name, const QByteArray& bytes) { return writeFile(home->file(name), bytes); }

    // A shipped layout printed over `rows` rows with the stored print settings: its pages and the
    // pictures its PDF holds.
    struct Printed {
        int pages = 0;
        QList<report_test::PdfImage> pictures;
    };
    Printed printed(const QString& layout, int rows)
    {
        const std::optional<ReportSettings> settings =
            MDL_Read_Print_Settings({QStringLiteral("Pic_Logo"), QStringLiteral("Pic_Cart"), QStringLiteral("Pic_CartM")});
        if (!settings)
            return {};
        auto printout = report_test::shippedReport(layout, *settings, rows,
                                                   [](const QStringList&, const QString&) { return 1001; });
        const QString pdf = home->file(layout + QStringLiteral(".pdf"));
        QString error;
        if (!printout || !printout->writePdf(pdf, {}, &error)) {
            ADD_FAILURE() << layout.toStdString() << ": " << error.toStdString();
            return {};
        }
        return {printout->pageCount(), report_test::pdfImages(pdf)};
    }

    // How many colours one line of a picture shows, its ten pixels at either end left out.
    static int coloursOfRow(const QImage& picture, int y)
    {
        QSet<QRgb> colours;
        for (int x = 10; x < picture.width() - 10; ++x)
            colours << picture.pixel(x, y);
        return int(colours.size());
    }
};

}

TEST_P(KCSettingWindow, ANewDatabaseShowsTheDefaultTextsAndNoPictures)
{
    frm_K_C_Setting window;
    EXPECT_EQ(texts(window), (QStringList{QStringLiteral("آدرس موسسه"), QStringLiteral("تذكر"), CardText,
                                          QStringLiteral("تذكر"), CardText, "", "", "", "", ""}));
    for (PictureBox* place : window.PicI.elements())
        EXPECT_TRUE(place->picture().isEmpty());
}

// The address and card texts are stored without surrounding blanks, the receipt texts as typed;
// each picture place writes the picture it shows, a place without one NULL in both columns; the
// row is never added twice, and a save over a larger picture leaves only the new bytes.
TEST_P(KCSettingWindow, SavingWritesTheTextsAndPicturesWhole)
{
    logIn(addUser({.code = 12}));
    const QByteArray logo = pictureFile("PNG", Qt::darkCyan, {400, 300});
    const QByteArray card = pictureOfSize(9000, Qt::red);
    {
        frm_K_C_Setting window;
        window.show();
        const QStringList typed{" خيابان آزادي ", " عنوان ", " متن\nكارت ", " ع ", " م ", " حديث ", " تذكر ", " امضاء 1 ",
                                "امضاء\n2", " "};
        for (int i = 0; i < typed.size(); ++i)
            MDL_Set_Text(window.TxT[i], typed[i]);
        prompter.files.push_back(QString());  // a cancelled first choice starts in the program folder
        window.PicI_Click(0);
        EXPECT_EQ(window.PicI[0]->toolTip(), MDL_Program_Folder());
        choose(window, 0, file("logo.png", logo));
        choose(window, 2, file("card.png", card));
        EXPECT_EQ(window.PicI[2]->toolTip(), home->file("card.png"));
        window.CmdSave_Click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_St, Add_Company, Titr_Cart, Matn_Cart, Titr_CartM, Matn_CartM, Matn_R_Hadis, "
                                  "Matn_R_Tazakor, Matn_R_Emza1, Matn_R_Emza2, Matn_R_Emza3 FROM K_C_Setting")),
              QStringList{QStringLiteral("-10|خيابان آزادي|عنوان|متن\nكارت|ع|م| حديث | تذكر | امضاء 1 |امضاء\n2| ")});
    EXPECT_EQ(storedPictures(), QStringLiteral("#008080|-|#ff0000"));
    const QByteArray storedLogo = scalar(QStringLiteral("SELECT Pic_Logo FROM K_C_Setting")).toByteArray();
    EXPECT_EQ(operationRows(), QStringList{QString::number(g_ID_U) + QStringLiteral("||WS-1|0|تنظيمات چاپ گزارشات|5")});

    // Saved again untouched, the pictures shown go back as they are; then a smaller one replaces
    // the logo.
    const QByteArray smaller = pictureOfSize(20000, Qt::blue);
    {
        frm_K_C_Setting window;
        EXPECT_EQ(window.PicI[0]->picture(), storedLogo);
        window.CmdSave_Click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Pic_Logo FROM K_C_Setting")).toByteArray(), storedLogo);
        EXPECT_EQ(storedPictures(), QStringLiteral("#008080|-|#ff0000"));
        choose(window, 0, file("smaller.png", smaller));
        window.CmdSave_Click();
    }
    EXPECT_EQ(storedPictures(), QStringLiteral("#0000ff|-|#ff0000"));
    EXPECT_LT(scalar(QStringLiteral("SELECT Pic_Logo FROM K_C_Setting")).toByteArray().size(), storedLogo.size());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_C_Setting")).toInt(), 1);
}

// Cancelling the picture chooser empties that place, and Save clears its two columns only.
TEST_P(KCSettingWindow, CancellingThePictureChooserRemovesThePicture)
{
    logIn(addUser({.code = 12}));
    {
        frm_K_C_Setting window;
        choose(window, 0, file("logo.png", pictureOfSize(25000)));
        choose(window, 2, file("card.png", pictureOfSize(9000, Qt::red)));
        window.CmdSave_Click();
    }
    ASSERT_EQ(storedPictures(), QStringLiteral("#008080|-|#ff0000"));
    frm_K_C_Setting window;
    prompter.files.push_back(QString());
    window.PicI_Click(0);
    EXPECT_TRUE(window.PicI[0]->picture().isEmpty());
    EXPECT_FALSE(window.PicI[2]->picture().isEmpty());
    window.CmdSave_Click();
    EXPECT_EQ(storedPictures(), QStringLiteral("-|-|#ff0000"));
}

// A file that cannot be stored is refused with its message and the place keeps its picture: among
// them files whose picture is of none of the formats taken, whatever their names say, such as a
// vector picture, which would draw the file it names into itself; that file is never opened.
TEST_P(KCSettingWindow, AFileThatIsNoStorablePictureIsRefused)
{
    const QString named = file("named.png", pictureFile("PNG", Qt::red));
    FileOpens opens(named);
    ASSERT_TRUE(opens.watching());
    const QString notPicture = QStringLiteral("اين فايل تصوير نيست يا تصوير آن خراب است:\n");
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {home->file("missing.png"), QStringLiteral("فايل تصوير پيدا نشد:\n")},
        {home->file("Data"), QStringLiteral("فايل تصوير پيدا نشد:\n")},
        {file("text.png", "not a picture at all"), notPicture},
        {file("empty.png", QByteArray()), notPicture},
        {file("cut.png", pictureOfSize(0).left(30)), notPicture},
        {file("drawing.svg", svgNaming(named)), notPicture},
        {file("drawing.png", svgNaming(named)), notPicture},
        {file("icon.png", "/* XPM */\nstatic char* icon[] = {\"2 2 1 1\", \"a c #FF0000\", \"aa\", \"aa\"};\n"), notPicture},
        {fileOfSize(home->file("large.jpg"), photoFile({64, 48}, 9, 75), MaxPictureFileBytes + 1),
         QStringLiteral("حجم فايل تصوير بيشتر از 100 مگابايت است؛ تصوير كوچكتري انتخاب كنيد:\n")},
        {file("vast.png", packedPng({20000, 20000})),
         QStringLiteral("اين تصوير 20000 در 20000 نقطه است و تصويري بزرگتر از 64 مگاپيكسل پذيرفته نمي شود؛ تصوير كوچكتري "
                        "انتخاب كنيد:\n")},
        {file("photo.heic", QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24)),
         QStringLiteral("نوع اين فايل HEIC است؛ فقط تصاوير PNG و JPEG و BMP و GIF پذيرفته مي شود:\n")},
        {file("scan.png", QByteArray("II*\0\x08\0\0\0", 8)),
         QStringLiteral("نوع اين فايل TIFF است؛ فقط تصاوير PNG و JPEG و BMP و GIF پذيرفته مي شود:\n")},
        {file("drawing.webp", QByteArray("RIFF\x24\0\0\0WEBPVP8 ", 16)),
         QStringLiteral("نوع اين فايل WebP است؛ فقط تصاوير PNG و JPEG و BMP و GIF پذيرفته مي شود:\n")},
    };
    frm_K_C_Setting window;
    choose(window, 1, file("kept.png", pictureOfSize(3000)));
    const QByteArray kept = window.PicI[1]->picture();
    ASSERT_FALSE(kept.isEmpty());
    for (const auto& c : cases) {
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        choose(window, 1, c.file);
        EXPECT_EQ(prompter.texts(), QStringList{c.message + c.file});
        EXPECT_EQ(window.PicI[1]->picture(), kept) << c.file.toStdString();
        EXPECT_EQ(window.PicI[1]->toolTip(), home->file("kept.png"));
    }
    EXPECT_EQ(opens.count(), 0);
    // The largest file that is taken.
    choose(window, 1, fileOfSize(home->file("largest.png"), pictureFile("PNG", Qt::blue), MaxPictureFileBytes));
    EXPECT_EQ(storedPng(window.PicI[1]->picture()).pixelColor(0, 0), QColor(Qt::blue));
}

// A chosen file is decoded once and its picture stored, whatever the file's name or the place
// it is chosen for: a JPEG file's (a photo) as a JPEG, any other's as a PNG, pixel for pixel,
// transparency and all; a picture larger than the logo's place needs is made smaller in its
// proportions, a smaller one is kept at its size.
TEST_P(KCSettingWindow, AChosenFileIsStoredAsItsPicture)
{
    logIn(addUser({.code = 12}));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* format;
        QSize size;
    } files[] = {
        {"padded.png", pictureOfSize(5000), "PNG", {8, 5}},
        {"photo.jpg", pictureFile("JPEG", QColor(200, 120, 40), {64, 48}), "JPEG", {64, 48}},
        {"photo.png", pictureFile("JPEG", QColor(40, 120, 200)), "JPEG", {8, 5}},
        {"plain.bmp", pictureFile("BMP", Qt::magenta), "PNG", {8, 5}},
        {"small.gif", pictureFile("GIF", QColor(30, 170, 70), {3, 7}), "PNG", {3, 7}},
        {"old.gif", gifOf(QColor(90, 20, 160), {6, 4}, "GIF87a"), "PNG", {6, 4}},
        {"dot.gif", pictureFile("GIF", Qt::black, {1, 1}), "PNG", {1, 1}},
        {"see-through.png", seeThroughLogo(), "PNG", {40, 20}},
        {"wide.bmp", pictureFile("BMP", Qt::darkYellow, {1200, 30}), "PNG", {500, 12}},
        {"strip.bmp", pictureFile("BMP", Qt::darkYellow, {1200, 2}), "PNG", {500, 1}},
        {"square.png", pictureFile("PNG", Qt::darkGreen, {300, 300}), "PNG", {125, 125}},
    };
    frm_K_C_Setting window;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        choose(window, 0, file(QLatin1String(f.name), f.bytes));
        ASSERT_TRUE(window.S_Data());
        const QByteArray stored = scalar(QStringLiteral("SELECT Pic_Logo FROM K_C_Setting")).toByteArray();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Size_Logo FROM K_C_Setting")).toLongLong(), stored.size());
        EXPECT_EQ(storedFormat(stored), QLatin1String(f.format));
        const QImage picture = QImage::fromData(stored);
        const QImage chosen = QImage::fromData(f.bytes);
        EXPECT_EQ(picture.size(), f.size);
        if (picture.size() != chosen.size())
            EXPECT_EQ(largestDifference(picture, chosen.scaled(f.size)), 0);
        else if (storedFormat(stored) == QLatin1String("PNG"))
            EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32), chosen.convertToFormat(QImage::Format_ARGB32));
        else
            EXPECT_LE(largestDifference(picture, chosen), 4);
    }
}

// Pictures of every proportion and size chosen for each place are printed as sharp as the place
// needs: along each side 300 dots to the inch, or every pixel the picture has where it has fewer;
// a camera's photo or a phone's of several megabytes is taken, and each picture is stored
// within the limit. The logo's place shows a photo whole across it, with the place's own ground
// above and below.
TEST_P(KCSettingWindow, APictureIsPrintedAsSharpAsItsPlace)
{
    logIn(addUser({.code = 12}));
    const QList<ChosenPicture> pictures =
        picturesOfEveryShape() << ChosenPicture{"small.png", pictureFile("PNG", Qt::darkMagenta, {200, 150})};
    ASSERT_GT(pictures[1].bytes.size(), 3'000'000);
    const struct {
        int index;
        const char* column;
        const char* layout;
    } places[] = {{0, "Pic_Logo", "K_R_Naghd"}, {1, "Pic_Cart", "K_Cart"}, {2, "Pic_CartM", "KM_Cart"}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const QSize own = QImage::fromData(picture.bytes).size();
        frm_K_C_Setting window;
        for (const auto& place : places)
            choose(window, place.index, file(QLatin1String(picture.name), picture.bytes));
        ASSERT_TRUE(window.S_Data());
        if (own.width() > own.height()) {
            const QImage shown = window.PicI[0]->grab().toImage();
            EXPECT_EQ(coloursOfRow(shown, 6), 1);
            EXPECT_EQ(coloursOfRow(shown, shown.height() - 7), 1);
        }
        for (const auto& place : places) {
            SCOPED_TRACE(place.column);
            const QByteArray stored =
                scalar(QStringLiteral("SELECT %1 FROM K_C_Setting").arg(QLatin1String(place.column))).toByteArray();
            EXPECT_LE(stored.size(), MaxPictureBytes);
            const QList<report_test::PdfImage> pictures = printed(QLatin1String(place.layout), 1).pictures;
            ASSERT_EQ(pictures.size(), 1);
            report_test::expectAsSharpAsItsPlace(pictures[0], own);
        }
    }
}

// A phone writes a portrait photo as landscape pixels and the turn a viewer gives them (the
// orientation tag: 3 half a turn, 6 a quarter clockwise, 8 a quarter the other way). It is
// stored, shown and printed as the viewer shows it: upright, with the corner the viewer sees at
// the top left where it is; so is a photo stored before as its file's own bytes.
TEST_P(KCSettingWindow, APhotoIsStoredAndPrintedAsAViewerShowsIt)
{
    logIn(addUser({.code = 12}));
    // As the viewer shows it: 900 wide, 1200 high, its top left corner red.
    QImage upright(900, 1200, QImage::Format_RGB32);
    upright.fill(QColor(40, 110, 190));
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            upright.setPixel(x, y, qRgb(220, 20, 20));
    // The turn each tag asks of the viewer undone: the pixels as the phone writes them.
    const struct {
        int tag;
        int writtenTurn;
    } photos[] = {{1, 0}, {3, 180}, {6, -90}, {8, 90}};
    const auto redCorner = [](const QImage& picture) {
        const QColor corner = picture.pixelColor(picture.width() / 12, picture.height() / 12);
        const QColor far = picture.pixelColor(picture.width() * 11 / 12, picture.height() * 11 / 12);
        return corner.red() > 180 && corner.blue() < 80 && far.blue() > 150;
    };
    // Read as a viewer reads it, tags and all.
    const auto viewed = [](const QByteArray& bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        return reader.read();
    };
    for (const auto& photo : photos) {
        SCOPED_TRACE(photo.tag);
        QByteArray written;
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        upright.transformed(QTransform().rotate(photo.writtenTurn)).save(&buffer, "JPEG", 90);
        const QByteArray phone = withOrientation(written, photo.tag);
        ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Pic_Logo = NULL, Size_Logo = NULL, Pic_Cart = ?, Size_Cart = ?"),
                         {phone, int(phone.size())}));
        frm_K_C_Setting window;
        const QImage shownBefore = window.PicI[1]->pixmap().toImage();
        EXPECT_LT(shownBefore.width(), shownBefore.height());
        EXPECT_TRUE(redCorner(shownBefore));
        const std::optional<ReportSettings> before = MDL_Read_Print_Settings({QStringLiteral("Pic_Cart")});
        ASSERT_TRUE(before && before->given(QStringLiteral("Pic_Cart")));
        EXPECT_EQ(before->picture(QStringLiteral("Pic_Cart")).size(), upright.size());
        EXPECT_TRUE(redCorner(before->picture(QStringLiteral("Pic_Cart"))));

        choose(window, 0, file(QStringLiteral("phone.jpg"), phone));
        choose(window, 2, file(QStringLiteral("phone.jpg"), phone));
        ASSERT_TRUE(window.S_Data());
        for (const char* column : {"Pic_Logo", "Pic_CartM"}) {
            SCOPED_TRACE(column);
            const QImage stored =
                viewed(scalar(QStringLiteral("SELECT %1 FROM K_C_Setting").arg(QLatin1String(column))).toByteArray());
            EXPECT_NEAR(double(stored.width()) / stored.height(), 0.75, 0.01) << stored.width() << "x" << stored.height();
            EXPECT_TRUE(redCorner(stored));
        }
        const QImage shown = window.PicI[0]->pixmap().toImage();
        EXPECT_LT(shown.width(), shown.height());
        EXPECT_TRUE(redCorner(shown));
    }
}

// Pictures of 16 bits a channel (a scanner's, a drawing program's), grey, transparent or of a
// palette are stored at 8 bits a channel, their transparency kept, and a printout holds each
// picture once however many pages and cards show it: 20 cards over a background, a list of
// several pages under a logo.
TEST_P(KCSettingWindow, APictureIsStoredAtEightBitsAndPrintedOnce)
{
    logIn(addUser({.code = 12}));
    const QColor seeThrough(30, 140, 90, 120);
    const struct {
        const char* name;
        QByteArray bytes;
        bool transparent;
    } pictures[] = {
        {"colour16.png", pictureFile("PNG", QColor(30, 90, 160), {1100, 687}, QImage::Format_RGBX64), false},
        {"transparent16.png", pictureFile("PNG", seeThrough, {500, 125}, QImage::Format_RGBA64), true},
        {"grey16.png", pictureFile("PNG", Qt::gray, {800, 600}, QImage::Format_Grayscale16), false},
        {"grey.png", pictureFile("PNG", Qt::darkGray, {800, 600}, QImage::Format_Grayscale8), false},
        {"transparent.png", pictureFile("PNG", seeThrough, {400, 100}, QImage::Format_ARGB32), true},
        {"palette.gif", gifOf(QColor(200, 60, 20), {600, 400}), false},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        frm_K_C_Setting window;
        choose(window, 0, file(QLatin1String(picture.name), picture.bytes));
        choose(window, 1, file(QLatin1String(picture.name), picture.bytes));
        ASSERT_TRUE(window.S_Data());
        for (const char* column : {"Pic_Logo", "Pic_Cart"}) {
            SCOPED_TRACE(column);
            const QByteArray stored =
                scalar(QStringLiteral("SELECT %1 FROM K_C_Setting").arg(QLatin1String(column))).toByteArray();
            EXPECT_EQ(pngBitDepth(stored), 8);
            EXPECT_EQ(QImage::fromData(stored).hasAlphaChannel(), picture.transparent);
        }
        for (const auto& [layout, rows] : {std::pair{"K_Cart", 20}, std::pair{"K_Name", 400}}) {
            SCOPED_TRACE(layout);
            const Printed printout = printed(QLatin1String(layout), rows);
            QSet<int> objects;
            for (const report_test::PdfImage& picture : printout.pictures) {
                if (picture.type == QLatin1String("image"))
                    objects << picture.object;
            }
            EXPECT_GT(printout.pages, 2);
            EXPECT_EQ(objects.size(), 1);
        }
    }
}

// A stored picture that cannot be shown (damaged bytes, a vector picture) is named as the window
// opens, and stays stored through a save of anything else; a picture chosen for its place, or
// the chooser cancelled there, replaces it.
TEST_P(KCSettingWindow, AStoredPictureThatCannotBeShownIsKeptUntilReplaced)
{
    logIn(addUser({.code = 12}));
    const QByteArray damaged = pictureFile("PNG", Qt::red, {64, 48}).left(60);
    const QByteArray svg = svgNaming(home->file(QStringLiteral("named.png")));
    const QByteArray card = pictureFile("PNG", Qt::blue);
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Pic_Logo = ?, Size_Logo = ?, Pic_Cart = ?, Size_Cart = ?, "
                                    "Pic_CartM = ?, Size_CartM = ?"),
                     {damaged, int(damaged.size()), card, int(card.size()), svg, int(svg.size())}));
    const QString named = Unshown + QStringLiteral("آرم موسسه، زمينه كارت شناسايي ولمارين مشاركتي") + KeptUntilChosen;
    const auto pictures = [] {
        QVariantList kept;
        for (const char* column : {"Pic_Logo", "Size_Logo", "Pic_Cart", "Size_Cart", "Pic_CartM", "Size_CartM"})
            kept << scalar(QStringLiteral("SELECT %1 FROM K_C_Setting").arg(QLatin1String(column)));
        return kept;
    };
    const QVariantList stored = pictures();
    {
        prompter.answers = {MsgAnswer::Yes};
        frm_K_C_Setting window;
        EXPECT_EQ(prompter.texts(), QStringList{named});
        EXPECT_EQ(prompter.lastShown().title, QStringLiteral("تنظيمات چاپ گزارشات"));
        EXPECT_TRUE(window.PicI[0]->picture().isEmpty());
        MDL_Set_Text(window.TxT[0], QStringLiteral("نشاني تازه"));
        window.CmdSave_Click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(pictures(), stored);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Add_Company FROM K_C_Setting")).toString(), QStringLiteral("نشاني تازه"));

    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes};
    frm_K_C_Setting window;
    EXPECT_EQ(prompter.texts(), QStringList{named});
    prompter.files.push_back(QString());
    window.PicI_Click(0);
    choose(window, 2, file("card.png", pictureFile("PNG", Qt::green)));
    window.CmdSave_Click();
    EXPECT_EQ(storedPictures(), QStringLiteral("-|#0000ff|#00ff00"));
}
// A save refused because another workstation changed the row meanwhile reads the row again, and
// names a stored picture that cannot be shown as the window does when it opens; the picture stays.
TEST_P(KCSettingWindow, AStoredPictureThatCannotBeShownIsNamedAfterARefusedSave)
{
    logIn(addUser({.code = 12}));
    const QByteArray damaged = pictureFile("PNG", Qt::red, {64, 48}).left(60);
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Pic_Cart = ?, Size_Cart = ?"), {damaged, int(damaged.size())}));
    const QString named = Unshown + QStringLiteral("زمينه كارت شناسايي ولمارين") + KeptUntilChosen;
    prompter.answers = {MsgAnswer::Yes};
    frm_K_C_Setting window;
    ASSERT_EQ(prompter.texts(), QStringList{named});
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Add_Company = ?"), {QStringLiteral("نشاني ايستگاه ديگر")}));
    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    MDL_Set_Text(window.TxT[0], QStringLiteral("نشاني تازه"));
    EXPECT_FALSE(window.S_Data());
    EXPECT_EQ(prompter.texts(), (QStringList{ChangedMeanwhileText, named}));
    EXPECT_EQ(MDL_Get_Text(window.TxT[0]), QStringLiteral("نشاني ايستگاه ديگر"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Pic_Cart FROM K_C_Setting")).toByteArray(), damaged);
}

// Pictures stored before as the chosen files' own bytes show as they did, and stay untouched;
// the bytes of a vector picture show none, and the file it names is not opened as the window opens.
TEST_P(KCSettingWindow, StoredFileBytesShowAsRasterPicturesOnly)
{
    logIn(addUser({.code = 12}));
    const QString named = file("named.png", pictureFile("PNG", Qt::red));
    const QByteArray jpeg = pictureFile("JPEG", Qt::darkCyan);
    const QByteArray gif = pictureFile("GIF", Qt::blue);
    const QByteArray svg = svgNaming(named);
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Pic_Logo = ?, Size_Logo = ?, Pic_Cart = ?, Size_Cart = ?, "
                                    "Pic_CartM = ?, Size_CartM = ?"),
                     {jpeg, int(jpeg.size()), svg, int(svg.size()), gif, int(gif.size())}));
    FileOpens opens(named);
    ASSERT_TRUE(opens.watching());
    prompter.answers = {MsgAnswer::Yes};
    frm_K_C_Setting window;
    EXPECT_EQ(prompter.texts(), QStringList{Unshown + QStringLiteral("زمينه كارت شناسايي ولمارين") + KeptUntilChosen});
    EXPECT_EQ(window.PicI[0]->picture(), jpeg);
    EXPECT_TRUE(window.PicI[1]->picture().isEmpty());
    EXPECT_EQ(window.PicI[2]->picture(), gif);
    EXPECT_EQ(opens.count(), 0);
    window.CmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Pic_Logo FROM K_C_Setting")).toByteArray(), jpeg);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Pic_CartM FROM K_C_Setting")).toByteArray(), gif);
}

// Without the row the window opens empty; a save adds it with its key, once.
TEST_P(KCSettingWindow, AMissingRowIsAddedOnce)
{
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM K_C_Setting")));
    for (int save = 0; save < 2; ++save) {
        frm_K_C_Setting window;
        EXPECT_EQ(texts(window)[0], save == 0 ? QString() : QStringLiteral("آدرس"));
        MDL_Set_Text(window.TxT[0], QStringLiteral("آدرس"));
        window.CmdSave_Click();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_St, Add_Company, Size_Logo FROM K_C_Setting")),
              QStringList{QStringLiteral("-10|آدرس|-")});
}

// Texts longer than their columns stop at the columns' widths in the boxes, so both engines
// take the save; NULL texts show as empty boxes, and stored bytes that hold no picture show
// none, are named, and stay through the next save.
TEST_P(KCSettingWindow, BoxesTakeWhatTheirColumnsTakeAndBadValuesDoNotStopTheWindow)
{
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Titr_Cart = NULL, Pic_Cart = ?, Size_Cart = 4"),
                     {QByteArray("junk")}));
    prompter.answers = {MsgAnswer::Yes};
    frm_K_C_Setting window;
    EXPECT_EQ(prompter.texts(), QStringList{Unshown + QStringLiteral("زمينه كارت شناسايي ولمارين") + KeptUntilChosen});
    EXPECT_EQ(texts(window)[1], QString());
    EXPECT_TRUE(window.PicI[1]->picture().isEmpty());
    const int widths[] = {250, 50, 500, 50, 500, 100, 100, 50, 50, 50};
    for (int i = 0; i < 10; ++i) {
        MDL_Set_Text(window.TxT[i], QString(widths[i] + 20, QChar(0x0633)));
        EXPECT_EQ(MDL_Get_Text(window.TxT[i]).size(), widths[i]) << i;
    }
    auto* signature = static_cast<QPlainTextEdit*>(window.TxT[7]);
    signature->clear();
    signature->insertPlainText(QString(45, QChar(0x0645)));
    signature->insertPlainText(QStringLiteral("پايان متن"));
    EXPECT_EQ(signature->toPlainText(), QString(45, QChar(0x0645)) + QStringLiteral("پايان"));

    window.CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT length(Add_Company), length(Matn_Cart), length(Matn_R_Hadis), "
                                  "length(Matn_R_Emza3), Pic_Cart, Size_Cart FROM K_C_Setting")),
              QStringList{QStringLiteral("250|500|100|50|junk|4")});
}

// Enter moves from box to box and from the last to Save, except in the benefactors' card text,
// where it starts a new line.
TEST_P(KCSettingWindow, EnterMovesOnExceptInTheCardText)
{
    frm_K_C_Setting window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.TxT[0]->setFocus();
    for (int i = 0; i <= 9; ++i) {
        ASSERT_EQ(QApplication::focusWidget(), window.TxT[i]) << i;
        if (i == 2) {
            MDL_Set_Text(window.TxT[2], QString());
            typeText(QStringLiteral("الف"));
            QTest::keyClick(window.TxT[2], Qt::Key_Return);
            typeText(QStringLiteral("ب"));
            EXPECT_EQ(MDL_Get_Text(window.TxT[2]), QStringLiteral("الف\nب"));
            window.TxT[3]->setFocus();
            continue;
        }
        QTest::keyClick(window.TxT[i], Qt::Key_Return);
    }
    EXPECT_EQ(QApplication::focusWidget(), window.cmdSave);
}

VELMARIS_ON_EVERY_ENGINE(KCSettingWindow);
