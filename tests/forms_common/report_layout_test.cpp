#include "report_engine/report_layout.h"
#include "support/build_paths.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

namespace {

QString bandText(const ReportBand& band)
{
    QString text = band.texts.value(0);
    for (int i = 0; i < band.fields.size(); ++i)
        text += QStringLiteral("{") + band.fields.at(i).name + QStringLiteral("}") + band.texts.value(i + 1);
    return text;
}

}

TEST(ReportLayout, ReadsEveryPartOfTheFormat)
{
    const QString text = QStringLiteral(
        "{% page size=A5 orientation=landscape margin=8 font=\"B Nazanin\" fontsize=11 %}\n"
        "{% style %}td { padding: 2px; }{% endstyle %}\n"
        "{% pageheader %}<p>{{ @Company }} {{ title }}</p>{% endpageheader %}\n"
        "<h1>{{ @Date_P }}</h1>\n"
        "{% group Region %}<p>{{ Region }}</p>{% rows across=3 %}<p>{{ row }} {{ Name }} {{ Price | amount }}</p>{% endrows %}"
        "<p>{{ SUM(Price) | Words }} {{ count() }}</p>{% endgroup %}\n"
        "<p>{{ max(Price) }}</p>\n"
        "{% pagefooter %}{{ page }}/{{ pages }}{% endpagefooter %}");
    QString error;
    const auto layout = MDL_Parse_Report_Layout(text, &error);
    ASSERT_TRUE(layout) << error.toStdString();

    EXPECT_EQ(layout->page.size, QPageSize::A5);
    EXPECT_EQ(layout->page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(layout->page.marginMm, 8);
    EXPECT_EQ(layout->page.font, QStringLiteral("B Nazanin"));
    EXPECT_EQ(layout->page.fontSize, 11);
    EXPECT_EQ(layout->style, QStringLiteral("td { padding: 2px; }"));
    ASSERT_TRUE(layout->pageHeader && layout->pageFooter);
    EXPECT_EQ(bandText(*layout->pageHeader), QStringLiteral("<p>{@Company} {title}</p>"));
    EXPECT_EQ(bandText(*layout->pageFooter), QStringLiteral("{page}/{pages}"));

    ASSERT_EQ(layout->body.size(), 3);
    EXPECT_EQ(layout->body[0].kind, ReportBlock::Kind::Band);
    EXPECT_EQ(layout->body[0].band.line, 4);
    const ReportBlock& group = layout->body[1];
    ASSERT_EQ(group.kind, ReportBlock::Kind::Group);
    EXPECT_EQ(group.key, QStringLiteral("Region"));
    ASSERT_EQ(group.children.size(), 3);
    EXPECT_EQ(group.children[1].kind, ReportBlock::Kind::Rows);
    EXPECT_EQ(group.children[1].across, 3);
    const QList<ReportField>& detail = group.children[1].band.fields;
    ASSERT_EQ(detail.size(), 3);
    EXPECT_EQ(detail[2].filter, ReportFilter::Amount);
    const QList<ReportField>& totals = group.children[2].band.fields;
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals[0].aggregate, ReportAggregate::Sum);
    EXPECT_EQ(totals[0].name, QStringLiteral("Price"));
    EXPECT_EQ(totals[0].filter, ReportFilter::Words);
    EXPECT_EQ(totals[1].aggregate, ReportAggregate::Count);
    EXPECT_TRUE(totals[1].name.isEmpty());
    EXPECT_EQ(layout->body[2].band.fields[0].aggregate, ReportAggregate::Max);
}

TEST(ReportLayout, ReportsAFaultWithItsLine)
{
    const struct {
        const char* text;
        const char* expected;  // a part of the message
    } cases[] = {
        {"<p>a</p>\n{% group Region %}\n<p>b</p>", "سطر 2 قالب: «group» بسته نشده است"},
        {"<p>\n</p>{% endrows %}", "سطر 2 قالب: «endrows» بي آغاز آمده است"},
        {"{% loop x %}", "دستور «loop» شناخته نيست"},
        {"<p>\n\n{{ Name Price }}</p>", "سطر 3 قالب: «{{ Name Price }}» درست نوشته نشده است"},
        {"{{ sum() }}", "«{{ sum() }}» درست نوشته نشده است"},
        {"{{ Price | currency }}", "قالب نمايش «currency» شناخته نيست"},
        {"<p>{{ Name</p>", "«{{» بسته نشده است"},
        {"{% page size=B7 %}", "«size=B7» براي «page» درست نيست"},
        {"{% page margin=wide %}", "«margin=wide» براي «page» درست نيست"},
        {"{% page colour=red %}", "«colour=red» براي «page» درست نيست"},
        {"{% group %}{% endgroup %}", "«group» نام يك ستون مي خواهد"},
        {"{% group A-B %}{% endgroup %}", "«group» نام يك ستون مي خواهد"},
        {"{% group A %}{% pageheader %}x{% endpageheader %}{% endgroup %}", "«pageheader» اين جا نمي آيد"},
        {"{% rows %}{% group A %}{% endgroup %}{% endrows %}", "«group» اين جا نمي آيد"},
        {"{% rows %}<p>x</p>", "«rows» بسته نشده است"},
        {"{% rows across=7 %}x{% endrows %}", "«across=7» براي «rows» درست نيست"},
        {"{% rows across=0 %}x{% endrows %}", "«across=0» براي «rows» درست نيست"},
        {"{% rows 2 %}x{% endrows %}", "«2» براي «rows» درست نيست"},
        {"<p>{% page size=A4", "«{%» بسته نشده است"},
        {"<p>a</p>\n{% continued %}<p>b</p>{% endcontinued %}", "سطر 2 قالب: «continued» اين جا نمي آيد"},
        {"{% group A %}{% continued %}x{% endcontinued %}{% continued %}y{% endcontinued %}{% endgroup %}",
         "«continued» اين جا نمي آيد"},
        {"{% group A %}{% continued %}<p>x</p>", "«continued» بسته نشده است"},
        {"{% group A %}{% continued %}{% rows %}x{% endrows %}{% endcontinued %}{% endgroup %}", "«rows» اين جا نمي آيد"},
        {"{% rows %}<p>x</p>{% continued %}y{% endcontinued %}{% endrows %}", "«continued» اين جا نمي آيد"},
        {"{% rows %}{% continued %}x{% endcontinued %}{% continued %}y{% endcontinued %}{% endrows %}",
         "«continued» اين جا نمي آيد"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(MDL_Parse_Report_Layout(QString::fromUtf8(c.text), &error)) << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected)))
            << c.text << "\n  gave: " << error.toStdString() << "\n  want: " << c.expected;
    }
}

TEST(ReportLayout, WritesTableColumnsInReadingOrder)
{
    const struct {
        const char* layout;
        const char* mirrored;
    } cases[] = {
        {"<table><tr><td>1</td> <td>2</td><td>3</td></tr></table>",
         "<table><tr><td>3</td><td>2</td><td>1</td></tr></table>"},
        {"<table><tr><th a=1>H1</th><th>H2</th></tr><tr><td>1</td><td>2</td></tr></table>",
         "<table><tr><th>H2</th><th a=1>H1</th></tr><tr><td>2</td><td>1</td></tr></table>"},
        // A table inside a cell is mirrored too, and moves with its cell.
        {"<table><tr><td><table><tr><td>a</td><td>b</td></tr></table></td><td>2</td></tr></table>",
         "<table><tr><td>2</td><td><table><tr><td>b</td><td>a</td></tr></table></td></tr></table>"},
        // A left-to-right table keeps its order; cells without their end tag are closed by the next.
        {"<table dir=\"ltr\"><tr><td>1</td><td>2</td></tr></table>",
         "<table dir=\"ltr\"><tr><td>1</td><td>2</td></tr></table>"},
        {"<table><tr><td>1<td>2</tr></table>", "<table><tr><td>2<td>1</tr></table>"},
        {"<p>no table <b>here</b></p>", "<p>no table <b>here</b></p>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Mirror_Table_Rows(QString::fromUtf8(c.layout)).toStdString(), std::string(c.mirrored)) << c.layout;
}

TEST(ReportLayout, FieldsMoveWithTheirCells)
{
    QString error;
    const auto layout = MDL_Parse_Report_Layout(
        QStringLiteral("{% rows %}<table><tr><td>{{ A }}</td><td>{{ B | amount }}</td></tr></table>{% endrows %}"), &error);
    ASSERT_TRUE(layout) << error.toStdString();
    const ReportBand& band = layout->body[0].band;
    EXPECT_EQ(bandText(band), QStringLiteral("<table><tr><td>{B}</td><td>{A}</td></tr></table>"));
    EXPECT_EQ(band.fields[0].filter, ReportFilter::Amount);
}

namespace {

// Pieces by name, as the report folders would give them; records every name asked for.
struct Pieces {
    QMap<QString, QString> files;
    QStringList asked;

    ReportIncludeReader reader()
    {
        return [this](const QString& name, QString* error) -> std::optional<QString> {
            asked << name;
            if (!files.contains(name)) {
                *error = QStringLiteral("no file ") + name;
                return std::nullopt;
            }
            return files.value(name);
        };
    }
};

}

TEST(ReportLayout, APieceStandsInPlaceOfItsMarkAndMayNamePiecesOfItsOwn)
{
    Pieces pieces;
    pieces.files = {{QStringLiteral("Head"), QStringLiteral("{% page size=A5 %}\n{% include Style %}\n"
                                                            "{% pageheader %}<p>{{ @Company }}</p>{% endpageheader %}\n")},
                    {QStringLiteral("Style"), QStringLiteral("{% style %}td { padding: 2px; }{% endstyle %}")},
                    {QStringLiteral("Row"), QStringLiteral("<p>{{ Name }}</p>")},
                    {QStringLiteral("Cell"), QStringLiteral("<td>{{ B }}</td>")}};
    const QString text = QStringLiteral("{% include Head %}\n<h1>{{ title }}</h1>\n"
                                        "{% rows %}{% include Row %}{% endrows %}{% include Row %}"
                                        "{% pagefooter %}<table><tr><td>a</td>{% include Cell %}</tr></table>{% endpagefooter %}");
    QString error;
    const auto layout = MDL_Parse_Report_Layout(text, &error, pieces.reader());
    ASSERT_TRUE(layout) << error.toStdString();
    EXPECT_EQ(layout->page.size, QPageSize::A5);
    EXPECT_EQ(layout->style, QStringLiteral("td { padding: 2px; }"));
    ASSERT_TRUE(layout->pageHeader);
    EXPECT_EQ(bandText(*layout->pageHeader), QStringLiteral("<p>{@Company}</p>"));
    // The text of a piece joins the text around its mark: one band, a table row mirrored whole.
    ASSERT_TRUE(layout->pageFooter);
    EXPECT_EQ(bandText(*layout->pageFooter), QStringLiteral("<table><tr><td>{B}</td><td>a</td></tr></table>"));
    ASSERT_EQ(layout->body.size(), 3);
    EXPECT_EQ(bandText(layout->body[0].band), QStringLiteral("\n\n<h1>{title}</h1>\n"));
    EXPECT_EQ(layout->body[1].kind, ReportBlock::Kind::Rows);
    EXPECT_EQ(bandText(layout->body[1].band), QStringLiteral("<p>{Name}</p>"));
    EXPECT_EQ(bandText(layout->body[2].band), QStringLiteral("<p>{Name}</p>"));
    // A piece used twice is read twice; that is not a loop.
    EXPECT_EQ(pieces.asked, (QStringList{QStringLiteral("Head"), QStringLiteral("Style"), QStringLiteral("Row"),
                                         QStringLiteral("Row"), QStringLiteral("Cell")}));
}

TEST(ReportLayout, APieceThatIsMissingLeavesTheFoldersLoopsOrHasAFaultIsRefused)
{
    const struct {
        const char* text;
        const char* expected;  // a part of the message
        QStringList asked;     // the pieces the reader was asked for
    } cases[] = {
        {"<p>a</p>\n{% include Nothing %}", "سطر 2 قالب: در «Nothing»: no file Nothing", {"Nothing"}},
        // Only a plain name reaches the reader: nothing outside the report folders, no extension.
        {"{% include ../Secret %}", "«include» نام يك فايل قالب از پوشه هاي گزارش مي خواهد، نه «../Secret»", {}},
        {"{% include /etc/passwd %}", "نه «/etc/passwd»", {}},
        {"{% include My Report/Head %}", "نه «My Report/Head»", {}},
        {"{% include ..\\Secret %}", "نه «..\\Secret»", {}},
        {"{% include Head.html %}", "نه «Head.html»", {}},
        {"{% include %}", "نه «»", {}},
        // A piece that comes back to itself, directly or through another.
        {"{% include Self %}", "«include» به خودش بر مي گردد: Self، Self", {"Self"}},
        {"{% include LoopA %}", "سطر 2 قالب «LoopB»: «include» به خودش بر مي گردد: LoopA، LoopB، LoopA", {"LoopA", "LoopB"}},
        // A fault inside a piece names the piece and its own line; an unclosed mark opened in the
        // layout names the layout's line even when a piece comes after it.
        {"<p>x</p>\n{% include Broken %}", "سطر 3 قالب «Broken»: «{{ Nmae Price }}» درست نوشته نشده است", {"Broken"}},
        {"<p>{% include Row %}\n{{ Bad Bad }}</p>", "سطر 2 قالب: «{{ Bad Bad }}» درست نوشته نشده است", {"Row"}},
        {"{% include Open %}", "سطر 1 قالب «Open»: «{%» بسته نشده است", {"Open"}},
        {"\n{% group A %}{% include Row %}", "سطر 2 قالب: «group» بسته نشده است", {"Row"}},
        {"{% include Group %}{% endgroup %}{% endgroup %}", "سطر 1 قالب: «endgroup» بي آغاز آمده است", {"Group"}},
    };
    for (const auto& c : cases) {
        Pieces pieces;
        pieces.files = {{QStringLiteral("Self"), QStringLiteral("<p>\n{% include Self %}")},
                        {QStringLiteral("LoopA"), QStringLiteral("{% include LoopB %}")},
                        {QStringLiteral("LoopB"), QStringLiteral("<p>\n{% include LoopA %}")},
                        {QStringLiteral("Broken"), QStringLiteral("<p>\n\n{{ Nmae Price }}</p>")},
                        {QStringLiteral("Open"), QStringLiteral("<p>{% style")},
                        {QStringLiteral("Row"), QStringLiteral("<p>{{ A }}</p>")},
                        {QStringLiteral("Group"), QStringLiteral("{% group A %}<p>\n</p>")}};
        QString error;
        EXPECT_FALSE(MDL_Parse_Report_Layout(QString::fromUtf8(c.text), &error, pieces.reader())) << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected)))
            << c.text << "\n  gave: " << error.toStdString() << "\n  want: " << c.expected;
        EXPECT_EQ(pieces.asked, c.asked) << c.text;
    }

    // A layout read without a reader (a grid's own layout) takes no pieces at all.
    QString error;
    EXPECT_FALSE(MDL_Parse_Report_Layout(QStringLiteral("{% include Row %}"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("«include» در اين قالب پذيرفته نيست"))) << error.toStdString();
}

// A mark gives its piece values (heading="..."), written where the piece says {$heading}, also
// inside a field's text and in a piece the piece names; the piece read alone prints the slot as
// it stands. A value the piece wants and the mark does not give, a value given that the piece
// does not use (a misspelt name) and a value without quotes stop the layout.
TEST(ReportLayout, APieceTakesTheValuesItsMarkGives)
{
    Pieces pieces;
    pieces.files = {{QStringLiteral("Head"), QStringLiteral("<td class=\"{$look}\">{$heading}</td><td>{{ @Company }}</td>")},
                    {QStringLiteral("Outer"), QStringLiteral("<p>{% include Head heading=\"{$title}\" look=\"x\" %}</p>")}};
    QString error;
    auto layout = MDL_Parse_Report_Layout(
        QStringLiteral("{% pageheader %}<table><tr>{% include Head heading=\"حواله كالا\"  look=\"heading\" %}</tr></table>"
                       "{% endpageheader %}{% include Outer title=\"رسيد\" %}"),
        &error, pieces.reader());
    ASSERT_TRUE(layout) << error.toStdString();
    ASSERT_TRUE(layout->pageHeader);
    EXPECT_EQ(bandText(*layout->pageHeader),
              QStringLiteral("<table><tr><td>{@Company}</td><td class=\"heading\">حواله كالا</td></tr></table>"));
    ASSERT_EQ(layout->body.size(), 1);
    EXPECT_EQ(bandText(layout->body[0].band), QStringLiteral("<p><td class=\"x\">رسيد</td><td>{@Company}</td></p>"));

    layout = MDL_Parse_Report_Layout(pieces.files.value(QStringLiteral("Head")), &error, pieces.reader());
    ASSERT_TRUE(layout) << error.toStdString();
    EXPECT_EQ(bandText(layout->body[0].band), QStringLiteral("<td class=\"{$look}\">{$heading}</td><td>{@Company}</td>"));

    const struct {
        const char* text;
        const char* expected;
    } faults[] = {
        {"<p>\n{% include Head heading=\"a\" %}", "سطر 2 قالب: «include» مقدار «look» را نداده است"},
        {"{% include Head heading=\"a\" look=\"b\" haeding=\"c\" %}", "«haeding» در «Head» به كار نرفته است"},
        {"{% include Head heading=a look=\"b\" %}", "نه «Head heading=a look=\"b\"»"},
        {"{% include Outer %}", "سطر 1 قالب: «include» مقدار «title» را نداده است"},
    };
    for (const auto& c : faults) {
        EXPECT_FALSE(MDL_Parse_Report_Layout(QString::fromUtf8(c.text), &error, pieces.reader())) << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected)))
            << c.text << "\n  gave: " << error.toStdString() << "\n  want: " << c.expected;
    }
}

// A piece's {% if name %} ... {% endif %} block stays where the mark gives `name` and is left out
// where it does not, so one piece serves layouts that differ by a column or a grouping: the
// layout reads exactly as if the piece had been written without the block, marks and fields of
// the block included. Blocks nest; a value used only in a block left out is not wanted.
TEST(ReportLayout, APieceKeepsTheBlocksWhoseValueItsMarkGives)
{
    Pieces pieces;
    pieces.files = {{QStringLiteral("Sheet"),
                     QStringLiteral("{% pageheader %}<table><tr><th>a</th>{% if kind %}<th>k</th>{% endif %}<th>b</th></tr>"
                                    "</table>{% endpageheader %}\n"
                                    "{% if group %}{% group {$group} %}<p>{$caption}{% if kind %}, {$kind}{% endif %}</p>"
                                    "{% endif %}{% rows %}<p>{{ A }}{% if kind %}{$kind}{% endif %}</p>{% endrows %}"
                                    "{% if group %}<p>{{ count() }}</p>{% endgroup %}{% endif %}\n<p>{{ sum(A) }}</p>")}};
    const struct {
        const char* text;
        const char* header;
        QList<ReportBlock::Kind> body;
        const char* rows;
    } cases[] = {
        {"{% include Sheet %}", "<table><tr><th>b</th><th>a</th></tr></table>",
         {ReportBlock::Kind::Rows, ReportBlock::Kind::Band}, "<p>{A}</p>"},
        {"{% include Sheet kind=\"{{ K }}\" %}", "<table><tr><th>b</th><th>k</th><th>a</th></tr></table>",
         {ReportBlock::Kind::Rows, ReportBlock::Kind::Band}, "<p>{A}{K}</p>"},
        {"{% include Sheet group=\"G\" caption=\"x\" %}", "<table><tr><th>b</th><th>a</th></tr></table>",
         {ReportBlock::Kind::Group, ReportBlock::Kind::Band}, "<p>{A}</p>"},
        {"{% include Sheet group=\"G\" caption=\"x\" kind=\"{{ K }}\" %}",
         "<table><tr><th>b</th><th>k</th><th>a</th></tr></table>", {ReportBlock::Kind::Group, ReportBlock::Kind::Band},
         "<p>{A}{K}</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        const auto layout = MDL_Parse_Report_Layout(QString::fromUtf8(c.text), &error, pieces.reader());
        ASSERT_TRUE(layout) << error.toStdString();
        ASSERT_TRUE(layout->pageHeader);
        EXPECT_EQ(bandText(*layout->pageHeader), QString::fromUtf8(c.header));
        QList<ReportBlock::Kind> kinds;
        for (const ReportBlock& block : layout->body)
            kinds << block.kind;
        ASSERT_EQ(kinds, c.body);
        const ReportBlock& rows = c.body.first() == ReportBlock::Kind::Group ? layout->body[0].children[1] : layout->body[0];
        EXPECT_EQ(bandText(rows.band), QString::fromUtf8(c.rows));
        EXPECT_EQ(bandText(layout->body[1].band), QStringLiteral("\n<p>{A}</p>"));
        if (c.body.first() == ReportBlock::Kind::Group) {
            EXPECT_EQ(layout->body[0].key, QStringLiteral("G"));
            EXPECT_EQ(bandText(layout->body[0].children[0].band),
                      QString::fromUtf8(QByteArray(c.text).contains("kind") ? "<p>x, {K}</p>" : "<p>x</p>"));
        }
    }

    pieces.files.insert(QStringLiteral("Late"), QStringLiteral("{% if a %}<p>\n\n</p>{% endif %}\n<p>{{ Bad Bad }}</p>"));
    pieces.files.insert(QStringLiteral("Open"), QStringLiteral("<p>\n{% if a %}<p></p>"));
    pieces.files.insert(QStringLiteral("Stray"), QStringLiteral("<p></p>\n{% endif %}"));
    pieces.files.insert(QStringLiteral("Nameless"), QStringLiteral("{% if %}<p></p>{% endif %}"));
    const struct {
        const char* text;
        const char* expected;
    } faults[] = {
        // A fault after a block, left out or kept, names its own line of the piece.
        {"{% include Late %}", "سطر 4 قالب «Late»: «{{ Bad Bad }}» درست نوشته نشده است"},
        {"{% include Late a=\"1\" %}", "سطر 4 قالب «Late»: «{{ Bad Bad }}» درست نوشته نشده است"},
        {"{% include Open %}", "سطر 2 قالب «Open»: «if» بسته نشده است"},
        {"{% include Stray %}", "سطر 2 قالب «Stray»: «endif» بي آغاز آمده است"},
        {"{% include Nameless %}", "سطر 1 قالب «Nameless»: «if» نام يك مقدار «include» مي خواهد"},
        // A value that only a block left out would use changes nothing: a misspelt name.
        {"{% include Sheet caption=\"x\" %}", "«caption» در «Sheet» به كار نرفته است"},
        // Only pieces take blocks: a layout has no values to give them.
        {"{% if a %}<p></p>{% endif %}", "دستور «if» شناخته نيست"},
    };
    for (const auto& c : faults) {
        QString error;
        EXPECT_FALSE(MDL_Parse_Report_Layout(QString::fromUtf8(c.text), &error, pieces.reader())) << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected)))
            << c.text << "\n  gave: " << error.toStdString() << "\n  want: " << c.expected;
    }
}

// Each shipped layout, with the pieces it includes from the same folder, reads without a fault. A
// piece that takes values (`{$name}`) is read with them, through the layouts that include it, so
// it must be included by one.
TEST(ReportLayout, EveryShippedLayoutReadsWithItsPieces)
{
    const QDir shipped(BuildPaths::source(QStringLiteral("resources/Report")));
    const auto text = [&shipped](const QString& name) -> std::optional<QString> {
        QFile file(shipped.filePath(name + QStringLiteral(".html")));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QString::fromUtf8(file.readAll());
    };
    const ReportIncludeReader reader = [&text](const QString& name, QString* error) {
        auto found = text(name);
        if (!found)
            *error = name + QStringLiteral(" is not shipped");
        return found;
    };
    const QStringList names = shipped.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(names.size(), 20);
    QString everyLayout;
    for (const QString& file : names)
        everyLayout += *text(QFileInfo(file).completeBaseName());
    for (const QString& file : names) {
        const QString name = QFileInfo(file).completeBaseName();
        const QString layout = *text(name);
        if (layout.contains(QStringLiteral("{$"))) {
            EXPECT_TRUE(everyLayout.contains(QRegularExpression(QStringLiteral("\\{% include ") + name + QStringLiteral("[ %]"))))
                << file.toStdString() << " takes values but no layout includes it";
            continue;
        }
        QString error;
        EXPECT_TRUE(MDL_Parse_Report_Layout(layout, &error, reader)) << file.toStdString() << ": " << error.toStdString();
    }
}


namespace {

// Print settings as a reader gives them; records the names of each time it is asked.
struct Settings {
    QHash<QString, QString> texts;  // by column
    QStringList pictures;           // the columns of the pictures that are stored and readable
    QList<QStringList> asked;
    bool fails = false;

    ReportSettingsReader reader()
    {
        return [this](const QStringList& names, QString* error) -> std::optional<ReportSettings> {
            asked << names;
            if (fails) {
                *error = QStringLiteral("no settings");
                return std::nullopt;
            }
            ReportSettings read;
            for (auto it = texts.cbegin(); it != texts.cend(); ++it)
                read.texts.insert(it.key().toLower(), it.value());
            for (const QString& picture : pictures)
                read.pictures.insert(picture.toLower(), QImage(4, 4, QImage::Format_RGB32));
            return read;
        };
    }
};

}

// A layout and its pieces print the print settings as values ({{ setting.X }}) and pictures
// (picture:setting.X), and keep a {% if setting.X %} block, also inside a tag or with "or", only
// where the setting is given: a blank text or a missing picture leaves it out, marks and fields
// included. The settings are asked for once, for every one the layout and its pieces name, and
// not at all by a layout that names none.
TEST(ReportLayout, PrintSettingsChooseTheirBlocksAndAreReadOnce)
{
    Pieces pieces;
    pieces.files = {
        {QStringLiteral("Head"),
         QStringLiteral("<td>{% if setting.Pic_Logo %}<img src=\"picture:setting.Pic_Logo\"/>{% endif %}{{ @Company }}"
                        "{% if setting.Add_Company %}<br/>{{ setting.Add_Company }}{% endif %}</td>")},
        {QStringLiteral("Back"), QStringLiteral("{% if setting.{$title} or setting.{$text} %}<p>{{ setting.{$title} }}|"
                                                "{{ setting.{$text} }}</p>{% endif %}")}};
    const QString text = QStringLiteral(
        "{% pageheader %}<table><tr>{% include Head %}<td>h</td></tr></table>{% endpageheader %}"
        "{% rows %}<table{% if setting.Pic_Cart %} background=\"picture:setting.Pic_Cart@10x10\"{% endif %}><tr><td>{{ A }}"
        "</td></tr></table>{% include Back title=\"Titr_Cart\" text=\"Matn_Cart\" %}{% endrows %}");
    const QString plainHead = QStringLiteral("<table><tr><td>h</td><td>{@Company}</td></tr></table>");
    const QString plainRow = QStringLiteral("<table><tr><td>{A}</td></tr></table>");
    const struct {
        const char* given;
        QHash<QString, QString> texts;
        QStringList pictures;
        QString header;
        QString rows;
    } cases[] = {
        {"nothing", {}, {}, plainHead, plainRow},
        {"blanks", {{"Add_Company", "  "}, {"Titr_Cart", " \n"}}, {}, plainHead, plainRow},
        {"address",
         {{"Add_Company", "x"}},
         {},
         QStringLiteral("<table><tr><td>h</td><td>{@Company}<br/>{setting.Add_Company}</td></tr></table>"),
         plainRow},
        {"logo",
         {},
         {"Pic_Logo"},
         QStringLiteral("<table><tr><td>h</td><td><img src=\"picture:setting.Pic_Logo\"/>{@Company}</td></tr></table>"),
         plainRow},
        {"card text",
         {{"Matn_Cart", "x"}},
         {},
         plainHead,
         plainRow + QStringLiteral("<p>{setting.Titr_Cart}|{setting.Matn_Cart}</p>")},
        {"card picture",
         {},
         {"Pic_Cart"},
         plainHead,
         QStringLiteral("<table background=\"picture:setting.Pic_Cart@10x10\"><tr><td>{A}</td></tr></table>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        Settings settings{c.texts, c.pictures};
        QString error;
        const auto layout = MDL_Parse_Report_Layout(text, &error, pieces.reader(), settings.reader());
        ASSERT_TRUE(layout) << error.toStdString();
        EXPECT_EQ(settings.asked, (QList<QStringList>{{"Pic_Logo", "Add_Company", "Pic_Cart", "Titr_Cart", "Matn_Cart"}}));
        ASSERT_TRUE(layout->pageHeader);
        EXPECT_EQ(bandText(*layout->pageHeader), c.header);
        ASSERT_EQ(layout->body.size(), 1);
        EXPECT_EQ(bandText(layout->body[0].band), c.rows);
        EXPECT_EQ(layout->settings.text(QStringLiteral("add_company")), c.texts.value(QStringLiteral("Add_Company")));
    }

    // Without a reader every setting is empty; a layout naming none is never read for them.
    QString error;
    auto layout = MDL_Parse_Report_Layout(text, &error, pieces.reader());
    ASSERT_TRUE(layout) << error.toStdString();
    EXPECT_EQ(bandText(layout->body[0].band), plainRow);
    Settings unused;
    ASSERT_TRUE(MDL_Parse_Report_Layout(QStringLiteral("<p>{{ @Company }}</p>"), &error, {}, unused.reader()));
    EXPECT_TRUE(unused.asked.isEmpty());
}

// A setting the settings do not have, a picture printed as a text or a text as a picture, and an
// if over settings written otherwise than "setting.A or setting.B" are faults of the layout, with
// their line (of the piece they stand in); a reader that fails stops the layout with its message.
TEST(ReportLayout, APrintSettingWrittenWrongIsRefused)
{
    Pieces pieces;
    pieces.files = {{QStringLiteral("Bad"), QStringLiteral("<p>\n{{ setting.Nothing }}</p>")}};
    const struct {
        const char* text;
        const char* expected;
    } faults[] = {
        {"<p>\n\n{{ setting.Adress }}</p>", "سطر 3 قالب: تنظيم چاپ «setting.Adress» شناخته نيست"},
        {"{% include Bad %}", "سطر 2 قالب «Bad»: تنظيم چاپ «setting.Nothing» شناخته نيست"},
        {"<p>{{ setting.Pic_Logo }}</p>", "«setting.Pic_Logo» تصوير است و به جاي متن نمي آيد"},
        {"<p>\n<img src=\"picture:setting.Add_Company\"/></p>", "سطر 2 قالب: «setting.Add_Company» متن است و به جاي تصوير نمي آيد"},
        {"{% if setting.Add_Company and setting.Pic_Logo %}<p></p>{% endif %}",
         "«if setting.Add_Company and setting.Pic_Logo» درست نوشته نشده است"},
        {"{% if setting.Add_Company or Pic_Logo %}<p></p>{% endif %}", "«if setting.Add_Company or Pic_Logo» درست نوشته نشده است"},
        {"{% if setting.Nothing %}<p></p>{% endif %}", "تنظيم چاپ «setting.Nothing» شناخته نيست"},
        {"<p></p>\n{% if setting.Add_Company %}<p></p>", "سطر 2 قالب: «if» بسته نشده است"},
        {"<p>{{ setting.Add_Company }}</p>", "no settings"},
    };
    for (const auto& c : faults) {
        Settings settings;
        settings.fails = QByteArray(c.expected) == "no settings";
        QString error;
        EXPECT_FALSE(MDL_Parse_Report_Layout(QString::fromUtf8(c.text), &error, pieces.reader(), settings.reader())) << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected)))
            << c.text << "\n  gave: " << error.toStdString() << "\n  want: " << c.expected;
    }
}
