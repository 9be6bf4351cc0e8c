/*
 * Checks the chart kinds and the text built from them without opening a window or running a
 * statement: the captions a kind offers, its unit and measure, the SQL with its bound values, and
 * the legend entries. A kind number and a zero-based position in that kind's caption list choose
 * the dimension, so the list sizes checked first are also the bounds the statement test probes.
 * The captions depend on the globals g_SX1 and g_KMX1, which must be set before the list is asked
 * for.
 */
#include "charts/chart_grouping.h"
#include "charts/chart_kinds.h"
#include "core/globals.h"

#include <gtest/gtest.h>

namespace {

using chart_test::fa;

// The dimension lists, kind by kind: how many entries, the first and the last, with and without
// the offices' captions of their extra fields.
TEST(ChartKinds, EachKindOffersItsDimensionsInOrder)
{
    // Rows of the same kind show which extra caption it takes. Kind 14 grows from 9 to 10 entries
    // with sx1 and ignores kmx1; kind 16 does the reverse. The extra caption comes last, so the
    // earlier positions keep their meaning.
    const struct {
        qint16 kind;
        const char* sx1;
        const char* kmx1;
        int count;
        const char* first;
        const char* last;
    } cases[] = {
        {4, "", "", 7, "شغل ولمار", "جذب كننده"},
        {8, "", "", 12, "شغل ولمار", "جذب كننده"},
        {23, "", "", 12, "شغل ولمار", "جذب كننده"},
        {9, "", "", 9, "شغل ولمار", "جذب كننده"},
        {17, "", "", 9, "شغل ولمار", "جذب كننده"},
        {10, "", "", 12, "شغل ولمار", "جذب كننده"},
        {14, "", "", 9, "شغل ولمار", "جذب كننده"},
        {14, "كد ويژه", "", 10, "شغل ولمار", "كد ويژه"},
        {14, "", "كد مشاركتي", 9, "شغل ولمار", "جذب كننده"},
        {16, "", "", 9, "شغل ولمار", "جذب كننده"},
        {16, "", "كد مشاركتي", 10, "شغل ولمار", "كد مشاركتي"},
        {16, "كد ويژه", "", 9, "شغل ولمار", "جذب كننده"},
        {15, "", "", 6, "عنوان دسته قبض", "وضعيت قبض"},
        {18, "", "", 9, "نوع ولمار", "جذب كننده"},
        {19, "", "", 10, "شغل ولمار", "جذب كننده"},
        {20, "", "", 10, "شغل ولمار", "جذب كننده"},
        {21, "", "", 7, "مرحوم/مرحومه", "نوع سفارش"},
        {22, "", "", 9, "مرحوم/مرحومه", "صندوقدار"},
        {24, "", "", 11, "شغل ولمار", "وضعيت"},
        {25, "", "", 11, "شغل ولمار", "وضعيت"},
        {26, "", "", 12, "شغل ولمار", "وضعيت"},
    };
    for (const auto& c : cases) {
        g_SX1 = fa(c.sx1);
        g_KMX1 = fa(c.kmx1);
        const QStringList captions = MDL_Chart_Captions(c.kind);
        // Stops the test on a wrong size, because first() and last() may not be called on an empty
        // list.
        ASSERT_EQ(captions.size(), c.count) << "kind " << c.kind;
        EXPECT_EQ(captions.first(), fa(c.first)) << "kind " << c.kind;
        EXPECT_EQ(captions.last(), fa(c.last)) << "kind " << c.kind;
    }
    // Emptied so that the exact lists below, and tests run later in this process, see no extra
    // caption.
    g_SX1.clear();
    g_KMX1.clear();
    EXPECT_EQ(MDL_Chart_Captions(4),
              (QStringList{fa("شغل ولمار"), fa("جنسيت"), fa("بايگاني"), fa("خيابان"), fa("تاريخ عضويت"), fa("گروه"),
                           fa("جذب كننده")}));
    EXPECT_EQ(MDL_Chart_Captions(22).mid(7), (QStringList{fa("تاريخ پرداخت"), fa("صندوقدار")}));
    // Kinds no report opens the chart with offer nothing.
    for (const qint16 kind : {0, 3, 5, 11, 27})
        EXPECT_TRUE(MDL_Chart_Captions(kind).isEmpty()) << "kind " << kind;
}

TEST(ChartKinds, UnitAndMeasureOfEachKind)
{
    const QString persons = fa(" نفر");
    const QString rials = fa(" ريال");
    // Walks the program's own list, so a newly listed kind lands in the last branch and must sum
    // rials unless it is named above.
    for (const qint16 kind : MDL_Chart_Kinds()) {
        const ChartKind* entry = MDL_Chart_Kind(kind);
        ASSERT_NE(entry, nullptr);
        if (kind == 4 || kind == 8 || kind == 18)
            EXPECT_TRUE(entry->counts() && entry->unit == persons) << "kind " << kind;
        else if (kind == 15)
            EXPECT_TRUE(entry->counts() && entry->unit == fa(" برگه")) << "kind " << kind;
        else
            EXPECT_TRUE(!entry->counts() && entry->unit == rials) << "kind " << kind;
    }
    EXPECT_EQ(MDL_Chart_Kinds(), (QList<qint16>{1, 2, 4, 8, 9, 10, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30}));
}

// The statement is made of code only: outside values, the unit and the workstation are bound, in
// the order of their placeholders.
TEST(ChartStatement, ValuesAreBoundInTheirOrder)
{
    // The apostrophe would end an SQL literal if the value were pasted into the text, so it shows
    // that the value is bound.
    const ChartCondition condition{QStringLiteral(" And K_Velmar.Name_K = ? And K_Velmar.Code_K > ?"),
                                   {QStringLiteral("O'Brien %"), 3}};
    const ChartStatement age = MDL_Chart_Select(18, 7, condition, QStringLiteral("1394/06/01"), 12);
    // The unit and workstation 12 come first, then the year 1394 out of the date, then the
    // condition's own two values: five values for five placeholders.
    EXPECT_EQ(age.values, (QVariantList{fa(" نفر"), 12, 1394, QStringLiteral("O'Brien %"), 3}));
    EXPECT_EQ(age.sql.count(QLatin1Char('?')), age.values.size());
    EXPECT_FALSE(age.sql.contains(QStringLiteral("O'Brien")));
    // The condition sits inside the subquery, so rows are filtered before they are grouped, and
    // rows without a label are dropped outside it.
    EXPECT_TRUE(age.sql.endsWith(QStringLiteral(" And K_Velmar.Code_K > ?) chart_rows WHERE chart_label IS NOT NULL "
                                                "GROUP BY chart_label, chart_date")))
        << age.sql.toStdString();

    // This dimension needs no year and there is no condition, which leaves the unit and the
    // workstation.
    const ChartStatement job = MDL_Chart_Select(4, 0, {}, QStringLiteral("1394/06/01"), 3);
    EXPECT_EQ(job.values, (QVariantList{fa(" نفر"), 3}));
    EXPECT_TRUE(job.sql.contains(QStringLiteral("COUNT(*)")));
    // SUM over no values gives NULL; COALESCE replaces it.
    EXPECT_TRUE(MDL_Chart_Select(9, 0, {}, QStringLiteral("1394/06/01"), 3).sql.contains(QStringLiteral("COALESCE(SUM(")));

    // A kind or a position without an entry has nothing to run.
    EXPECT_TRUE(MDL_Chart_Select(27, 0, {}, QStringLiteral("1394/06/01"), 3).sql.isEmpty());
    // Kind 4 has seven captions at positions 0 to 6, so 7 is the first one past the end. Kind 15
    // has six, hence 6 below.
    EXPECT_TRUE(MDL_Chart_Select(4, 7, {}, QStringLiteral("1394/06/01"), 3).sql.isEmpty());
    // A combo box with nothing selected reports -1.
    EXPECT_TRUE(MDL_Chart_Select(4, -1, {}, QStringLiteral("1394/06/01"), 3).sql.isEmpty());
    EXPECT_TRUE(MDL_Chart_Select(15, 6, {}, QStringLiteral("1394/06/01"), 3).sql.isEmpty());
}

TEST(ChartLegend, ValueGroupedWithItsUnit)
{
    // Zero gives no text at all, and the value of three thousand million needs more than 32 bits.
    const struct {
        qint64 value;
        const char* text;
    } numbers[] = {{0, ""}, {7, "7"}, {1500, "1,500"}, {999999, "999,999"}, {3000000000LL, "3,000,000,000"},
                   {-1500, "-1,500"}};
    for (const auto& n : numbers)
        EXPECT_EQ(MDL_Chart_Number(n.value), QString::fromLatin1(n.text)) << n.value;
    EXPECT_EQ(MDL_Chart_Legend({fa("گروه الف"), 2500, 2, QString(), fa(" ريال")}), fa("گروه الف : 2,500 ريال"));
    // The unit carries its own leading space, so a zero value leaves two spaces after the colon.
    EXPECT_EQ(MDL_Chart_Legend({fa("كالا"), 0, 1, QString(), fa(" ريال")}), fa("كالا :  ريال"));
}

}
