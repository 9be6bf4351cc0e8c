// A header that measures each heading once gives the sizes the table's own header gives, whatever
// it measured before: another font, the sort arrow, a heading with a font of its own.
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

}
