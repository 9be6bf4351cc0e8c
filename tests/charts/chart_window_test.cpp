#include "chart_database.h"

#include "../forms_common/report_support.h"
#include "charts/gfrm_chart.h"
#include "core/msgbox.h"
#include "report_engine/report_launch.h"
#include "report_engine/report_preview.h"
#include "report_engine/report_printer.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <memory>

using chart_test::fa;

namespace {

// The chart the window's bars module drew.
QChartView* chartView(const GfrmChart& window)
{
    return qobject_cast<QChartView*>(window.CharT);
}

QBarSet* barSet(const GfrmChart& window, int seriesNumber)
{
    const QList<QAbstractSeries*> series = chartView(window)->chart()->series();
    const QList<QBarSet*> sets = series.isEmpty() ? QList<QBarSet*>() : static_cast<QAbstractBarSeries*>(series.first())->barSets();
    return sets.value(seriesNumber - 1);
}

class ChartWindow : public ChartDatabase {
protected:
    // The window as the general-benefactor report opens it, shown and active.
    std::unique_ptr<GfrmChart> open(qint16 kind = 4)
    {
        g_Noe_Chart = kind;
        auto window = std::make_unique<GfrmChart>();
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    static void choose(GfrmChart& window, int position)
    {
        window.Combox[0]->setCurrentIndex(position);
        window.Combox_Click(0);
    }
};

// Opening groups by the first dimension before the window shows; a dimension chosen draws one
// bar per group with its legend entry, and the titles follow.
TEST_P(ChartWindow, OpensOnTheFirstDimensionAndDrawsEachGroup)
{
    auto window = open();
    EXPECT_EQ(window->windowTitle(), fa("گزارش آماري موسسه آزمايشي"));
    EXPECT_EQ(window->Combox[0]->count(), 7);
    EXPECT_EQ(window->Combox[0]->currentIndex(), 0);
    EXPECT_EQ(window->legendTexts(), (QStringList{fa("آزاد : 2 نفر"), fa("كارمند : 2 نفر")}));
    EXPECT_EQ(window->TxT[0]->text(), fa(" گزارش آماري شغل ولمار در موسسه آزمايشي"));
    EXPECT_EQ(window->TxT[2]->text(), fa("شغل ولمار"));
    EXPECT_EQ(window->columnLabel(), fa("شغل ولمار"));
    EXPECT_EQ(window->ChartCaption, fa(" نفر"));
    EXPECT_TRUE(MDL_Unreached_Controls(window.get()).isEmpty()) << MDL_Unreached_Controls(window.get()).join(u' ').toStdString();

    choose(*window, 6);
    EXPECT_EQ(window->legendTexts(), (QStringList{fa("جذب دو : 1 نفر"), fa("جذب يك : 3 نفر")}));
    EXPECT_EQ(chartView(*window)->chart()->title(), fa(" گزارش آماري جذب كننده در موسسه آزمايشي"));
    window->TxT[1]->setText(fa("پانويس"));
    EXPECT_EQ(window->footnote(), fa("پانويس"));
    window->TxT[2]->setText(fa("ستون"));
    EXPECT_EQ(window->columnLabel(), fa("ستون"));
    EXPECT_EQ(groupsOf(7).size(), 2);

    // A second opening starts afresh: each list once.
    auto again = open();
    EXPECT_EQ(again->Combox[0]->count(), 7);
}

TEST_P(ChartWindow, OptionBoxesAndLegendEditing)
{
    auto window = open();
    EXPECT_TRUE(window->CheBox[1]->isChecked());
    EXPECT_TRUE(window->legendShown());
    window->CheBox[1]->click();
    EXPECT_FALSE(window->legendShown());
    window->CheBox[1]->click();
    EXPECT_TRUE(window->legendShown());

    window->CheBox[0]->click();
    EXPECT_TRUE(window->stacked());
    EXPECT_EQ(window->legendTexts().size(), 2);

    // Three dimensions: the type follows the box; where no OpenGL context can be made the box
    // is disabled with its reason, and the bars stay two-dimensional.
    window->CheBox[2]->setChecked(true);
    window->CheBox_Click(2);
    EXPECT_EQ(window->chartType(), 6);
    window->CheBox[2]->setChecked(false);
    window->CheBox_Click(2);
    EXPECT_EQ(window->chartType(), 1);
    if (!GfrmChart::threeDimensionsAvailable()) {
        EXPECT_FALSE(window->CheBox[2]->isEnabled());
        EXPECT_FALSE(window->CheBox[2]->toolTip().isEmpty());
        EXPECT_FALSE(window->drawnInThreeDimensions());
    }

    // Typing a legend entry before a series was clicked changes nothing.
    const QStringList drawn = window->legendTexts();
    window->TxT[3]->setText(fa("هيچ"));
    EXPECT_EQ(window->legendTexts(), drawn);
    // A clicked series' entry comes into the box; editing it renames that series only.
    emit barSet(*window, 2)->clicked(0);
    window->Series_Click(2);
    EXPECT_EQ(window->SeriesID, 2);
    EXPECT_EQ(window->TxT[3]->text(), drawn[1]);
    window->TxT[3]->setText(fa("نام تازه"));
    EXPECT_EQ(window->legendTexts(), (QStringList{drawn[0], fa("نام تازه")}));
    // A new dimension clears the selection.
    choose(*window, 1);
    EXPECT_EQ(window->SeriesID, 0);
    EXPECT_TRUE(window->TxT[3]->text().isEmpty());
    const QStringList regrouped = window->legendTexts();
    window->TxT[3]->setText(fa("هيچ"));
    EXPECT_EQ(window->legendTexts(), regrouped);
}

// The report's rows empty: no group, an empty chart, the titles still set.
TEST_P(ChartWindow, EmptyReportGivesAnEmptyChartWithItsTitles)
{
    exec(QStringLiteral("DELETE FROM K_Velmar"));
    auto window = open();
    EXPECT_TRUE(window->legendTexts().isEmpty());
    EXPECT_EQ(window->TxT[0]->text(), fa(" گزارش آماري شغل ولمار در موسسه آزمايشي"));
    EXPECT_FALSE(window->chartPicture().isNull());
}

TEST_P(ChartWindow, KindWithoutListAndUserWithoutRight)
{
    auto window = open(27);
    EXPECT_EQ(window->Combox[0]->count(), 0);
    EXPECT_TRUE(window->legendTexts().isEmpty());
    window.reset();

    reportHooks().canReport = [] {
        MDL_Msgbox(fa("شما اجازه گزارشگيري از اطلاعات را نداريد"), MsgKind::Warning);
        return false;
    };
    bool made = false;
    reportHooks().chartWindow = [&made](QWidget*) -> QWidget* {
        made = true;
        return nullptr;
    };
    prompter.answers = {MsgAnswer::Yes};
    MDL_Open_Chart(nullptr, 4, {});
    EXPECT_FALSE(made);
    EXPECT_EQ(prompter.texts(), QStringList{fa("شما اجازه گزارشگيري از اطلاعات را نداريد")});
}

// Save: ".BMP" added to a bare name, an existing file asked about, cancel touching nothing; copy
// puts the chart on the clipboard.
TEST_P(ChartWindow, SaveAndCopyThePicture)
{
    auto window = open();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    prompter.files.push_back(QString());
    window->CmdSave_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    const QString bare = home->file(QStringLiteral("chart"));
    prompter.files.push_back(bare);
    window->MnuChart_Click(1);
    QImageReader saved(bare + QStringLiteral(".BMP"));
    EXPECT_EQ(saved.format(), QByteArray("bmp"));
    EXPECT_FALSE(saved.read().isNull());
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    // The same bare name again: asked, and "No" keeps the file as it was.
    QFile::resize(bare + QStringLiteral(".BMP"), 10);
    prompter.files.push_back(bare);
    prompter.answers = {MsgAnswer::No};
    window->CmdSave_Click();
    EXPECT_EQ(QFileInfo(bare + QStringLiteral(".BMP")).size(), 10);
    ASSERT_EQ(prompter.messages.size(), 1u);
    prompter.files.push_back(bare);
    prompter.answers = {MsgAnswer::Yes};
    window->CmdSave_Click();
    EXPECT_GT(QFileInfo(bare + QStringLiteral(".BMP")).size(), 10);

    // A folder that cannot be written: told, nothing half-written left.
    prompter.files.push_back(home->file(QStringLiteral("no/such/folder/chart.bmp")));
    prompter.answers = {MsgAnswer::Yes};
    window->CmdSave_Click();
    EXPECT_TRUE(prompter.lastText().startsWith(fa("فايل «"))) << prompter.lastText().toStdString();

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    window->MnuChart_Click(2);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), window->chartPicture().size());
}

// The window by its keys and mouse: a right click opens the chart's menu, Esc and F12 close.
TEST_P(ChartWindow, KeysAndPopupMenu)
{
    auto window = open();
    QTest::mouseClick(window->CharT->viewport(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_TRUE(window->PupMnuChart->isVisible());
    window->PupMnuChart->hide();
    EXPECT_EQ(window->MnuChart.size(), 3);
    EXPECT_EQ(window->MnuChart[2]->text(), fa("كپي در حافظه"));

    window->Combox[0]->setFocus();
    QTest::keyClick(window->Combox[0], Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    auto second = open();
    QTest::keyClick(second->TxT[0], Qt::Key_F12);
    EXPECT_FALSE(second->isVisible());
}

// Both chart reports printed through the printer dialog and read back.
TEST_P(ChartWindow, ChartReportsPrintThisWorkstationsGroups)
{
    exec(QStringLiteral("INSERT INTO Chart (Onvan, Jame, CJame, CDate, Vahed, ID_Sys) VALUES (?, 9, 9, '', ?, 8)"),
         {fa("ديگري"), fa(" نفر")}, Con);
    auto window = open();
    choose(*window, 6);
    prompter.windows.insert(QStringLiteral("frmPrint"), [](QDialog* dialog) {
        QMetaObject::invokeMethod(dialog, "cmdPrint_Click");
        return int(QDialog::Accepted);
    });
    for (const qint16 noe : {1, 0}) {
        const QString pdf = home->file(QStringLiteral("chart%1.pdf").arg(noe));
        QString caption;
        prompter.windows.insert(QStringLiteral("frmRPT"), [this, &pdf, &caption](QDialog* dialog) {
            auto* preview = qobject_cast<ReportPreview*>(dialog);
            caption = dialog->windowTitle();
            prompter.files.push_back(pdf);
            preview->cmdPDF_Click();
            preview->cmdExit_Click();
            return int(QDialog::Rejected);
        });
        // The preview is modal: the scripted prompter drives it.
        MDL_Set_Modal_Showing(true);
        if (noe == 1)
            window->cmdPrint_Click();
        else
            window->cmdReport_Click();
        MDL_Set_Modal_Showing(false);
        EXPECT_EQ(caption, fa(" گزارش آماري جذب كننده در موسسه آزمايشي"));
        const QStringList pages = report_test::pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1) << "layout " << noe;
        const QString page = report_test::squeezed(pages[0]);
        for (const char* text : {"جذبدو", "جذبيك", "نفر", "موسسهآزمايشي", "جمعكل"})
            EXPECT_TRUE(page.contains(fa(text))) << text << " in " << pages[0].toStdString();
        EXPECT_FALSE(page.contains(fa("ديگري"))) << pages[0].toStdString();
        // Values 1 and 3 of two groups, 4 in all.
        EXPECT_TRUE(page.contains(QStringLiteral("4"))) << pages[0].toStdString();
    }
}

VELMARIS_ON_EVERY_ENGINE(ChartWindow);

}
