// A header that measures each heading once gives the sizes the table's own header gives, whatever
// it measured before: another font, the sort arrow, a heading with a font of its own; one that
// lets headings take two lines needs the wider of a heading's two lines.
#include "forms_common/measured_header.h"

#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

TEST(MeasuredHeader, SizesAsTheTablesOwnHeader)
{
    const QStringList headings{QStringLiteral("نام و نام خانوادگي"), QStringLiteral("شغل"), QStringLiteral("Code"),
                               QString()};
    const struct {
        const char* what;
        qreal pointSize;  // 0: the application's
        bool arrow;
        bool ownFont;     // the second heading in a font of its own
    } cases[] = {
        {"plain", 0, false, false},
        {"the same headings again", 0, false, false},
        {"with the sort arrow", 0, true, false},
        {"without it again", 0, false, false},
        {"in a larger font", 16, false, false},
        {"larger, with the arrow", 16, true, false},
        {"a heading in a font of its own", 0, false, true},
    };
    for (const auto& c : cases) {
        QStandardItemModel model(1, int(headings.size()));
        model.setHorizontalHeaderLabels(headings);
        if (c.ownFont) {
            QFont large;
            large.setPointSize(20);
            model.horizontalHeaderItem(1)->setFont(large);
        }
        QTableView own;
        QTableView measured;
        measured.setHorizontalHeader(new HeadingsMeasuredOnce(&measured));
        for (QTableView* view : {&own, &measured}) {
            if (c.pointSize > 0) {
                QFont font = view->font();
                font.setPointSizeF(c.pointSize);
                view->setFont(font);
            }
            view->setModel(&model);
            view->horizontalHeader()->setSortIndicatorShown(c.arrow);
        }
        for (int section = 0; section < headings.size(); ++section) {
            EXPECT_EQ(measured.horizontalHeader()->sectionSizeHint(section), own.horizontalHeader()->sectionSizeHint(section))
                << c.what << ", heading " << section;
        }
        EXPECT_EQ(measured.horizontalHeader()->sizeHint(), own.horizontalHeader()->sizeHint()) << c.what;
    }
}

// A font set on the header after it measured: measured again.
TEST(MeasuredHeader, FontChangedAfterMeasuring)
{
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("تاريخ عضويت"), QStringLiteral("موبايل")});
    QTableView own;
    QTableView measured;
    measured.setHorizontalHeader(new HeadingsMeasuredOnce(&measured));
    own.setModel(&model);
    measured.setModel(&model);
    const int before = measured.horizontalHeader()->sectionSizeHint(0);
    EXPECT_EQ(before, own.horizontalHeader()->sectionSizeHint(0));
    for (QTableView* view : {&own, &measured}) {
        QFont font = view->horizontalHeader()->font();
        font.setPointSizeF(font.pointSizeF() * 2);
        view->horizontalHeader()->setFont(font);
    }
    EXPECT_GT(measured.horizontalHeader()->sectionSizeHint(0), before);
    EXPECT_EQ(measured.horizontalHeader()->sectionSizeHint(0), own.horizontalHeader()->sectionSizeHint(0));
}

// A header that lets headings take two lines: a heading of several words needs only the wider of
// its two lines where it breaks most evenly, and the header is two lines high; a heading of one
// word needs what it needs in one line.
TEST(MeasuredHeader, HeadingsInTwoLines)
{
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("تاريخ سررسيد"), QStringLiteral("رديف")});
    QTableView own;
    QTableView twoLines;
    twoLines.setHorizontalHeader(new HeadingsMeasuredOnce(&twoLines, HeadingsMeasuredOnce::Lines::UpToTwo));
    own.setModel(&model);
    twoLines.setModel(&model);
    QHeaderView* header = twoLines.horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int padding = own.horizontalHeader()->sectionSizeHint(0) - metrics.horizontalAdvance(model.headerData(0, Qt::Horizontal).toString());
    const int wider = std::max(metrics.horizontalAdvance(QStringLiteral("تاريخ")), metrics.horizontalAdvance(QStringLiteral("سررسيد")));
    EXPECT_EQ(header->sectionSizeHint(0), wider + padding);
    EXPECT_EQ(header->sectionSizeHint(1), own.horizontalHeader()->sectionSizeHint(1));
    EXPECT_GE(header->sizeHint().height(), own.horizontalHeader()->sizeHint().height() + metrics.height() * 2 / 3);
    EXPECT_TRUE(header->defaultAlignment() & Qt::TextWordWrap);
}

}
