#include "forms_common/report_layout.h"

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
        "{% group Region %}<p>{{ Region }}</p>{% rows %}<p>{{ row }} {{ Name }} {{ Price | amount }}</p>{% endrows %}"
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
        {"<p>{% page size=A4", "«{%» بسته نشده است"},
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
