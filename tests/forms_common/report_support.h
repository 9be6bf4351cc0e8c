// Reading back what the report engine and the grid export wrote: the text of a PDF and where its words stand
// with Persian letter forms folded to the program's letters), its pages as pictures, the cells of a
// workbook's first sheet (unzip and the sheet's XML), and the shipped layouts of the source tree,
// printed without a database.
#pragma once

#include "core/globals.h"
#include "report_engine/report_preview.h"
#include "support/scripted_prompter.h"
#include "support/build_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

namespace report_test {

// Scripts the report preview "frmRPT" (shown modally) to write what it shows to `folder`/<n>.pdf
// and close; each file's path is appended to `written`, which must outlive the prompter.
inline void writePreviewsTo(ScriptedPrompter& prompter, const QString& folder, QStringList* written)
{
    prompter.windows[QStringLiteral("frmRPT")] = [folder, written](QDialog* dialog) {
        const QString path = folder + QStringLiteral("/%1.pdf").arg(written->size());
        QString error;
        EXPECT_TRUE(qobject_cast<ReportPreview*>(dialog)->document().writePdf(path, {}, &error)) << error.toStdString();
        *written << path;
        return ScriptedPrompter::rejected(dialog);
    };
}

// The source tree's resources/Report folder.
inline QString shippedLayouts()
{
    return BuildPaths::source(QStringLiteral("resources/Report"));
}

// The text of the shipped layout or piece `name`; nullopt, with `error` naming it, when it is not shipped.
inline std::optional<QString> shippedText(const QString& name, QString* error)
{
    QFile file(shippedLayouts() + QLatin1Char('/') + name + QStringLiteral(".html"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = name + QStringLiteral(" is not shipped");
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

// What a row of a shipped layout printed without a database holds in `column`, one of the columns
// the layout reads.
using ShippedValue = std::function<QVariant(const QStringList& columns, const QString& column)>;
// A shipped file's text as a test changes it before it is read (`name` without ".html").
using LayoutEdit = std::function<QString(const QString& name, const QString& text)>;

// The shipped layout `name`, its pieces read with it and each file as `edit` makes it, read with
// these print settings and bound to `rows` rows alike whose columns hold what `value` gives, with
// the organisation and the date handed over; nullptr, with the test failed, when it cannot be.
inline std::unique_ptr<ReportDocument> shippedReport(const QString& name, const ReportSettings& settings, int rows,
                                                     const ShippedValue& value, const LayoutEdit& edit = {})
{
    const ReportIncludeReader read = [&edit](const QString& file, QString* error) -> std::optional<QString> {
        const std::optional<QString> text = shippedText(file, error);
        return text && edit ? std::optional(edit(file, *text)) : text;
    };
    const ReportSettingsReader given = [&settings](const QStringList&, QString*) { return std::optional(settings); };
    QString error;
    const std::optional<QString> text = read(name, &error);
    std::optional<ReportLayout> layout = text ? MDL_Parse_Report_Layout(*text, &error, read, given) : std::nullopt;
    if (!layout) {
        ADD_FAILURE() << name.toStdString() << ": " << error.toStdString();
        return nullptr;
    }
    const QStringList columns = MDL_Report_Layout_Columns(*layout);
    QVariantList row;
    for (const QString& column : columns)
        row << value(columns, column);
    auto document = ReportDocument::bind(std::move(*layout), ReportRows(columns, QList<QVariantList>(rows, row)),
                                         {{QStringLiteral("Company"), QStringLiteral("موسسه خيريه نمونه")},
                                          {QStringLiteral("Date_P"), QStringLiteral("1394/06/01")}},
                                         QStringLiteral("عنوان چاپ"), name, &error);
    EXPECT_TRUE(document) << name.toStdString() << ": " << error.toStdString();
    return document;
}

// Each shipped file (its name, without ".html") and the pieces it names.
inline QHash<QString, QStringList> shippedPieces()
{
    static const QRegularExpression include(QStringLiteral("\\{%\\s*include\\s+([A-Za-z0-9_]+)"));
    QHash<QString, QStringList> pieces;
    const QDir shipped(shippedLayouts());
    for (const QString& file : shipped.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile text(shipped.filePath(file));
        EXPECT_TRUE(text.open(QIODevice::ReadOnly)) << file.toStdString();
        QStringList& named = pieces[QFileInfo(file).completeBaseName()];
        for (const QRegularExpressionMatch& found : include.globalMatch(QString::fromUtf8(text.readAll())))
            named << found.captured(1);
    }
    return pieces;
}

// The shipped files that no other names as a piece: the layouts that are printed.
inline QStringList shippedPrintouts(const QHash<QString, QStringList>& pieces)
{
    QStringList included;
    for (const QStringList& named : pieces)
        included << named;
    QStringList printouts;
    for (auto it = pieces.cbegin(); it != pieces.cend(); ++it) {
        if (!included.contains(it.key()))
            printouts << it.key();
    }
    return printouts;
}

// Copies the shipped layout `name` into `folder` with every piece it includes, and theirs; false
// when one of them is not shipped.
inline bool copyShippedLayout(const QString& name, const QString& folder)
{
    const QString target = folder + QLatin1Char('/') + name + QStringLiteral(".html");
    if (QFile::exists(target))
        return true;
    QFile shipped(shippedLayouts() + QLatin1Char('/') + name + QStringLiteral(".html"));
    if (!QDir().mkpath(folder) || !shipped.open(QIODevice::ReadOnly) || !QFile::copy(shipped.fileName(), target))
        return false;
    static const QRegularExpression include(QStringLiteral("\\{%\\s*include\\s+([A-Za-z0-9_]+)"));
    for (auto it = include.globalMatch(QString::fromUtf8(shipped.readAll())); it.hasNext();) {
        if (!copyShippedLayout(it.next().captured(1), folder))
            return false;
    }
    return true;
}

// Every shipped layout and piece copied into `reportFolder`.
inline void copyEveryShippedLayout(const QString& reportFolder)
{
    ASSERT_TRUE(QDir().mkpath(reportFolder));
    const QDir shipped(shippedLayouts());
    for (const QString& name : shipped.entryList({QStringLiteral("*.html")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), reportFolder + QLatin1Char('/') + name));
}

// Every shipped layout copied into `reportFolder`, the previews written into `pdfFolder` as
// writePreviewsTo does, and an error window a failure of the test naming its text.
inline void printIntoFiles(ScriptedPrompter& prompter, const QString& reportFolder, const QString& pdfFolder,
                           QStringList* written)
{
    ASSERT_TRUE(QDir().mkpath(pdfFolder));
    copyEveryShippedLayout(reportFolder);
    writePreviewsTo(prompter, pdfFolder, written);
    prompter.windows[QStringLiteral("frmError")] = [](QDialog* dialog) {
        ADD_FAILURE() << g_Error_Text.toStdString();
        return ScriptedPrompter::rejected(dialog);
    };
}

// Text as the program writes it: presentation forms folded (NFKC), the Persian yeh and keheh
// written as the Arabic letters the program keeps, direction marks and runs of blanks dropped.
inline QString plain(const QString& text)
{
    QString folded = text.normalized(QString::NormalizationForm_KC);
    folded.replace(QChar(0x06CC), QChar(0x064A));
    folded.replace(QChar(0x06A9), QChar(0x0643));
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    folded.remove(marks);
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    folded.replace(blanks, QStringLiteral(" "));
    return folded;
}

// Text with its blanks and the punctuation that pdftotext moves about in right-to-left lines
// (":", "،", brackets) taken out, for comparing what a page says rather than how it spaced it.
inline QString squeezed(const QString& text)
{
    static const QRegularExpression loose(QStringLiteral("[\\s:\\x{060C}()]"));
    return plain(text).remove(loose);
}

// How the text of a PDF is read: in reading order, or as it stands on paper, where each row of a
// table is one line.
enum class PdfText { ReadingOrder, AsOnPaper };

// The pages of a PDF as text, in reading order within each line.
inline QStringList pdfPages(const QString& path, PdfText order = PdfText::ReadingOrder)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")};
    if (order == PdfText::AsOnPaper)
        arguments.prepend(QStringLiteral("-layout"));
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": " << process.readAllStandardError().toStdString();
        return {};
    }
    QStringList pages = plain(QString::fromUtf8(process.readAllStandardOutput())).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A word on a page of a PDF and its box, in points from the page's top left corner.
struct PlacedWord {
    QString text;
    QRectF box;
};

// A page of a PDF: its size in points and its words.
struct PlacedPage {
    QSizeF size;
    QList<PlacedWord> words;
};

// The pages of a PDF with every word where it stands.
inline QList<PlacedPage> placedPages(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                                QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed on " << path.toStdString();
        return {};
    }
    static const QRegularExpression page(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">(.*?)</page>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PlacedPage> pages;
    for (const QRegularExpressionMatch& onPage : page.globalMatch(QString::fromUtf8(process.readAllStandardOutput()))) {
        PlacedPage placed{QSizeF(onPage.captured(1).toDouble(), onPage.captured(2).toDouble()), {}};
        for (const QRegularExpressionMatch& found : word.globalMatch(onPage.captured(3)))
            placed.words.append({plain(found.captured(5)), QRectF(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()),
                                                                  QPointF(found.captured(3).toDouble(), found.captured(4).toDouble()))});
        pages << placed;
    }
    return pages;
}

// The words of every page, in order.
inline QList<PlacedWord> wordsOf(const QList<PlacedPage>& pages)
{
    QList<PlacedWord> words;
    for (const PlacedPage& page : pages)
        words << page.words;
    return words;
}

// The pages of a PDF as pictures, by default of 40 dots an inch. Lines are drawn without smoothing,
// so that a line keeps its own colour and a dashed line its gaps.
inline QList<QImage> pdfPictures(const QString& pdf, int dotsPerInch = 40)
{
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-aaVector"),
                                               QStringLiteral("no"), QStringLiteral("-png"), pdf, prefix});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed on " << pdf.toStdString();
        return {};
    }
    QList<QImage> pages;
    const QFileInfo base(prefix);
    for (const QString& file : QDir(base.path()).entryList({base.fileName() + QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        pages << QImage(base.path() + QLatin1Char('/') + file);
    return pages;
}

// A picture a PDF prints: its pixels, the object that holds them (a picture printed on several
// pages is held once) and the dots to the inch it prints at across and down. A picture's
// transparency is a picture of its own, its mask.
struct PdfImage {
    QString type;  // "image", or "smask" for a transparency
    QSize pixels;
    int object = 0;
    int acrossPpi = 0;
    int downPpi = 0;
};

// The pictures a PDF paints as the ground of a frame or a cell: each a pattern that tiles one
// picture, one unit of the pattern to a pixel, scaled onto the page by the pattern's matrix. Read
// from the objects' dictionaries, which the PDF writer leaves uncompressed.
inline QList<PdfImage> pdfGroundPictures(const QByteArray& pdf)
{
    static const QRegularExpression object(QStringLiteral("\\n(\\d+) 0 obj\\n(.*?)(?:\\nstream|endobj)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression matrix(QStringLiteral("/Matrix \\[\\s*(\\S+)\\s+\\S+\\s+\\S+\\s+(\\S+)"));
    static const QRegularExpression tiled(QStringLiteral("/XObject\\s*<<\\s*/\\w+\\s+(\\d+) 0 R"));
    static const QRegularExpression width(QStringLiteral("/Width (\\d+)"));
    static const QRegularExpression height(QStringLiteral("/Height (\\d+)"));
    QHash<int, QSize> pictures;
    QList<std::pair<QString, QString>> patterns;
    for (const QRegularExpressionMatch& found : object.globalMatch(QString::fromLatin1(pdf))) {
        const QString dictionary = found.captured(2);
        if (dictionary.contains(QLatin1String("/Subtype /Image")))
            pictures.insert(found.captured(1).toInt(), {width.match(dictionary).captured(1).toInt(),
                                                        height.match(dictionary).captured(1).toInt()});
        else if (dictionary.contains(QLatin1String("/Type /Pattern")))
            patterns.append({dictionary, found.captured(1)});
    }
    QList<PdfImage> painted;
    for (const auto& [dictionary, name] : std::as_const(patterns)) {
        const QRegularExpressionMatch scale = matrix.match(dictionary);
        const int picture = tiled.match(dictionary).captured(1).toInt();
        if (!scale.hasMatch() || !pictures.contains(picture))
            continue;
        const auto ppi = [](const QString& points) { return qRound(72 / std::abs(points.toDouble())); };
        painted.append({QStringLiteral("image"), pictures.value(picture), picture, ppi(scale.captured(1)), ppi(scale.captured(2))});
    }
    return painted;
}

// Every picture a PDF prints: those a page draws, as pdfimages lists them, and those painted as a
// ground.
inline QList<PdfImage> pdfImages(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdfimages failed on " << pdf.toStdString();
        return {};
    }
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    QList<PdfImage> images;
    const QStringList lines = QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines.mid(2)) {
        const QStringList field = line.simplified().split(QLatin1Char(' '));
        if (field.size() < 14)
            continue;
        images.append({field[2], {field[3].toInt(), field[4].toInt()}, field[10].toInt(), field[12].toInt(), field[13].toInt()});
    }
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << pdf.toStdString();
        return images;
    }
    return images + pdfGroundPictures(file.readAll());
}

// Along each side a printed picture has the pixels 300 dots to the inch need there, or, where the
// picture chosen (of `own` pixels) has fewer, every pixel it has.
inline void expectAsSharpAsItsPlace(const PdfImage& printed, const QSize& own)
{
    const auto side = [](const char* name, int pixels, int ownPixels, int ppi) {
        if (pixels == ownPixels && ppi <= 302)
            return;
        EXPECT_NEAR(ppi, 300, 2) << name << ": " << pixels << " pixels of the picture's " << ownPixels;
    };
    side("across", printed.pixels.width(), own.width(), printed.acrossPpi);
    side("down", printed.pixels.height(), own.height(), printed.downPpi);
}

// How many pixels of the pages stand near the colour.
inline int pixelsOf(const QList<QImage>& pages, const QColor& colour)
{
    int near = 0;
    for (const QImage& page : pages)
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor pixel = page.pixelColor(x, y);
                near += qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green())
                            + qAbs(pixel.blue() - colour.blue())
                        < 40;
            }
    return near;
}

// Runs `check` on each item on threads of their own, as many at a time as there are processors:
// checking a printed PDF is mostly waiting on the tools that read it back, which start up side by
// side.
template <typename Item, typename Check>
inline void checkEach(const QList<Item>& items, const Check& check)
{
    const qsizetype atOnce = std::max(2, QThread::idealThreadCount());
    for (qsizetype first = 0; first < items.size(); first += atOnce) {
        std::vector<std::thread> checking;
        for (qsizetype i = first; i < std::min(items.size(), first + atOnce); ++i)
            checking.emplace_back([&check, &item = items[i]] { check(item); });
        for (std::thread& thread : checking)
            thread.join();
    }
}

// Prints by `print` and answers the one page it wrote, squeezed; empty, with the test failed,
// when it wrote no file or a file of more pages than one.
inline QString printedPage(const std::function<void()>& print, const QStringList& written)
{
    const qsizetype before = written.size();
    print();
    EXPECT_EQ(written.size(), before + 1);
    if (written.size() != before + 1)
        return {};
    const QStringList pages = pdfPages(written.last());
    EXPECT_EQ(pages.size(), 1);
    return pages.size() == 1 ? squeezed(pages.first()) : QString();
}

inline QByteArray unzipped(const QString& archive, const QString& member)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    process.waitForFinished(30000);
    return process.readAllStandardOutput();
}

// The cells of the first sheet by their reference ("A1" -> text or number as written).
inline QMap<QString, QString> sheetCells(const QString& workbook)
{
    QStringList shared;
    QXmlStreamReader strings(unzipped(workbook, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("si"))
            shared << strings.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    QMap<QString, QString> cells;
    QXmlStreamReader sheet(unzipped(workbook, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString reference;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("c")) {
            reference = sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().value(QLatin1String("t")).toString();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString value = sheet.readElementText();
            cells.insert(reference, type == QLatin1String("s") ? shared.value(value.toInt()) : value);
        } else if (sheet.name() == QLatin1String("is")) {
            cells.insert(reference, sheet.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }
    return cells;
}

// Whether the first sheet is set right to left.
inline bool sheetRightToLeft(const QString& workbook)
{
    return unzipped(workbook, QStringLiteral("xl/worksheets/sheet1.xml")).contains("rightToLeft=\"1\"");
}

}
