// A goods line's total with a fraction, as the note's lines show it and as a printed layout
// writes it through "| amount": the same whole rials, a half to the even neighbour, for halves
// on both sides of 0, a value that adding a half and cutting the fraction takes up, and values
// where a double holds no fraction finer than a half.
#include "forms_common/input_helpers.h"
#include "report_engine/report_document.h"
#include "report_engine/report_layout.h"
#include "warehouse/frm_a_nkala.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The text each amount prints as in the line of a layout.
QStringList printed(const QList<double>& amounts, QString* error)
{
    QList<QVariantList> values;
    for (const double amount : amounts)
        values << QVariantList{amount};
    auto layout = MDL_Parse_Report_Layout(QStringLiteral("{% rows %}<p>{{ Jam | amount }}</p>{% endrows %}"), error);
    if (!layout)
        return {};
    auto document = ReportDocument::bind(std::move(*layout), ReportRows({QStringLiteral("Jam")}, values), {}, QString(),
                                         QStringLiteral("Rounding"), error);
    if (!document || !document->paginate())
        return {};
    QStringList texts;
    for (int page = 0; page < document->pageCount(); ++page)
        for (const QString& html : document->pageHtml(page))
            texts << QString(html).remove(QStringLiteral("<p>")).remove(QStringLiteral("</p>"));
    return texts;
}

}

TEST(LineTotalRounding, TheNotesLinesAndThePrintAgreeOnHalves)
{
    const struct {
        double total;  // the unit price 1 times this quantity
        qint64 rials;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {1234.5, 1234},
        {0.49999999999999994, 0},
        {2.4, 2},
        {2.6, 3},
        {4503599627370494.5, 4503599627370494},
        {4503599627370495.5, 4503599627370496},
    };
    QList<double> totals;
    for (const auto& c : cases)
        totals << c.total;
    QString error;
    const QStringList print = printed(totals, &error);
    ASSERT_EQ(print.size(), totals.size()) << error.toStdString();
    for (qsizetype i = 0; i < totals.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(QString::number(c.total, 'f', 17).toStdString());
        EXPECT_EQ(MDL_Round_Rials(c.total), c.rials);
        // The line's total cell as the note's lines show it (empty for 0), and the printed one.
        const QString shown = MDL_Goods_Line(QStringLiteral("0105001"), QStringLiteral("برنج"), QStringLiteral("كيسه"),
                                             c.total, 1, 1)
                                  .value(5);
        EXPECT_EQ(shown, c.rials == 0 ? QString() : MDL_Group_Digits(c.rials));
        EXPECT_EQ(print.at(i), MDL_Group_Digits(c.rials));
        EXPECT_EQ(MDL_To_Currency(shown), MDL_To_Currency(print.at(i)));
    }
    // Beyond whole rials' range the nearest end of it; not a number is nothing.
    EXPECT_EQ(MDL_Round_Rials(1e19), std::numeric_limits<qint64>::max());
    EXPECT_EQ(MDL_Round_Rials(-1e19), std::numeric_limits<qint64>::min());
    EXPECT_EQ(MDL_Round_Rials(std::nan("")), 0);
}
