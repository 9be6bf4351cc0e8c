// The suite's box and aid lists on both engines: every list opens on its one record and searches
// by each of its fields, and the cases where a list departs from the others.
#include "suite_rows.h"

#include "lists/list_services.h"

#include <QLabel>

namespace {

class SuiteListOpen : public SuiteRows {};
VELMARIS_ON_EVERY_ENGINE(SuiteListOpen);

const QList<int> SuiteListNumbers = {1, 2, 3, 4, 5, 98, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20,
                               21, 22, 23, 26, 27, 28, 29, 30, 31, 32, 33, 70, 71, 75, 76};

// What the first row of a list shows in one column, under which header.
struct FirstRow {
    int list;
    int column;
    const char* header;
    const char* text;
};

const std::vector<FirstRow>& firstRows()
{
    static const std::vector<FirstRow> rows = {
        {1, 4, "مدت", "نامشخص"},
        {1, 7, "نام امين صندوق", "مريم رضايي"},
        {2, 5, "مبلغ", "5,000"},
        {2, 8, "نام امين صندوق", "مريم رضايي"},
        {3, 3, "نام تحصيلدار", "حسن"},
        {4, 1, "جمع كل", "300"},
        {4, 4, "نام تحصيلدار", "حسن"},
        {5, 1, "جمع كل", "1,000"},
        {5, 4, "نام تحصيلدار", ""},
        {10, 8, "نام سرپرست", "زهرا كريمي"},
        {10, 3, "عائله", "1"},
        {11, 9, "نام و نام خانوادگي", "زهرا كريمي"},
        {11, 7, "نسبت", "سرپرست"},
        {11, 6, "جنسيت", "زن"},
        {12, 3, "نام محقق", "محمد"},
        {13, 6, "نام نهاد", "بهزيستي"},
        {14, 4, "نام مددجو", "زهرا كريمي"},
        {15, 1, "مبلغ پرداختي", "300,000"},
        {17, 8, "نام حامي", "رضا نيكوكار"},
        {18, 2, "نام يتيم", "زهرا كريمي"},
        {19, 6, "نام حامي", "رضا نيكوكار"},
        {20, 1, "توضيحات", "بازديد"},
        {21, 2, "تعداد اقلام", "2"},
        {21, 5, "نام سرپرست", "زهرا كريمي"},
        {22, 4, "عنوان سبد", "سبد عيد"},
        {23, 3, "مبلغ", "250,000"},
        {23, 5, "نام سرپرست", "زهرا كريمي"},
        {26, 5, "مبلغ تخصيصي", "30,000"},
        {27, 4, "مبلغ كل/ريال", "1,400"},
        {27, 8, "رديف", "1"},
        {28, 3, "سريال چك", "556677"},
        {29, 2, "مبلغ تخصيصي", "120,000"},
        {30, 4, "پذيرش", "4"},
        {30, 6, "نام", "دكتر احمدي"},
        {31, 5, "نام بيمار", "زهرا كريمي"},
        {32, 5, "نام سرپرست", "زهرا كريمي"},
        {33, 7, "حواله", "2"},
        {70, 7, "نام مددجو", "سارا امين"},
        {71, 1, "توضيحات", "اوليه"},
        {75, 6, "مبلغ", "9,000"},
        {76, 6, "عنوان", "مستمري"},
    };
    return rows;
}

QString header(const frm_Z_SH& window, int column)
{
    return window.MSH->model()->headerData(column, Qt::Horizontal).toString();
}

}

// Every list is defined, reads its one record and searches by each field without an error (the
// strict prompter fails the test on any error window); the key column is hidden and the rows
// are numbered.
TEST_P(SuiteListOpen, EveryListOpensAndSearches)
{
    oneOfEach();
    ASSERT_TRUE(Ins_Afrad(7));
    for (const int number : SuiteListNumbers) {
        SCOPED_TRACE(number);
        ASSERT_NE(MDL_List_Definition(number), nullptr);
        auto window = openList(number);
        if (number == 98)
            EXPECT_GE(window->gridRowCount(), 2);
        else
            EXPECT_EQ(window->gridRowCount(), 2);
        EXPECT_EQ(window->cellText(1, window->MSH->model()->columnCount() - 1), QStringLiteral("1"));
        EXPECT_TRUE(window->MSH->isColumnHidden(0));
        searchEveryField(*window);
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_P(SuiteListOpen, FirstRowsShowTheirRecord)
{
    oneOfEach();
    ASSERT_TRUE(Ins_Afrad(7));
    for (const FirstRow& row : firstRows()) {
        SCOPED_TRACE(testing::Message() << row.list << " column " << row.column);
        auto window = openList(row.list);
        ASSERT_EQ(window->gridRowCount(), 2);
        EXPECT_EQ(header(*window, row.column), QString::fromUtf8(row.header));
        EXPECT_EQ(window->cellText(1, row.column), QString::fromUtf8(row.text));
    }
}
