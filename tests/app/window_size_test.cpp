// Every window fits the smallest screen the program is used on, 1366 x 768 less a title bar: a
// window taller than that has buttons nobody can reach. Each registered window is built and
// shown offscreen in the program's own look (its skin's margins and paddings), with the dialogs
// it makes as windows of their own, each list window, and the windows opened from code rather
// than from the register (the message window in both modes, the voucher and report previews, the
// acknowledgement).
// Each opens wholly inside the screen's available area, frame and all: a window whose head
// stands above the screen hides its first boxes and its tool bar.
#include "modules.h"

#include "accounting/frm_h_sanad.h"
#include "report_engine/report_document.h"
#include "report_engine/report_preview.h"
#include "shell/window_table.h"
#include "sms/frm_sms.h"
#include "sms/sms_audience.h"
#include "support/longest_acknowledgement.h"
#include "support/open_windows.h"
#include "support/registered_windows.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <functional>
#include <memory>

namespace {

// The screen less the window's title bar and the desktop's panel.
constexpr int ScreenWidth = 1366;
constexpr int UsableHeight = 768 - 30 - 40;

class WindowSize : public RegisteredWindows {
protected:
    void SetUp() override
    {
        RegisteredWindows::SetUp();
        if (!HasFatalFailure())
            installSkins();
    }

    // The size the window takes on the screen: the size it asks for, at least what its layout
    // needs; with the windows it made for itself.
    static void expectFits(QWidget* window, const QString& what)
    {
        ASSERT_NE(window, nullptr) << what.toStdString();
        window->show();
        QApplication::processEvents();
        const QList<QWidget*> windows = QList<QWidget*>{window} + windowsMadeBy(window);
        for (QWidget* shown : windows) {
            if (shown != window) {
                shown->show();
                QApplication::processEvents();
            }
            expectInsideTheScreen(shown, what);
            if (shown != window)
                shown->hide();
            const QSize size = shown->size().expandedTo(shown->minimumSize()).expandedTo(shown->minimumSizeHint());
            EXPECT_LE(size.width(), ScreenWidth) << what.toStdString() << " " << shown->objectName().toStdString();
            EXPECT_LE(size.height(), UsableHeight) << what.toStdString() << " " << shown->objectName().toStdString()
                                                   << " is " << size.width() << "x" << size.height();
        }
        window->hide();
    }

    // The window as shown, its frame included, inside the available area of its screen.
    static void expectInsideTheScreen(const QWidget* shown, const QString& what)
    {
        const QScreen* screen = shown->screen();
        ASSERT_NE(screen, nullptr);
        const QRect available = screen->availableGeometry();
        const QRect frame = shown->frameGeometry();
        EXPECT_TRUE(available.contains(frame))
            << what.toStdString() << " " << shown->objectName().toStdString() << " opens at " << frame.x() << ","
            << frame.y() << " " << frame.width() << "x" << frame.height() << " on " << available.width() << "x"
            << available.height();
    }
};

}

TEST_P(WindowSize, TheTestScreenIsTheSmallestTheProgramIsUsedOn)
{
    ASSERT_NE(QApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QApplication::primaryScreen()->availableGeometry(), QRect(0, 0, ScreenWidth, 768));
}

TEST_P(WindowSize, EveryRegisteredWindowFitsTheScreen)
{
    ASSERT_TRUE(forEachRegisteredWindow([](QWidget* window, const QString& what) { expectFits(window, what); }));
}

// Rows that scroll while there is free screen under their window hide the one being typed in for
// nothing: a window whose rows scroll is as tall as the smallest screen lets it be.
TEST_P(WindowSize, RowsScrollOnlyInAWindowAsTallAsTheScreenAllows)
{
    ASSERT_TRUE(forEachRegisteredWindow([](QWidget* window, const QString& what) {
        if (!window)
            return;
        window->show();
        QApplication::processEvents();
        for (const QScrollArea* rows : window->findChildren<QScrollArea*>()) {
            const int hidden = rows->verticalScrollBar()->maximum();
            EXPECT_TRUE(rows->window() != window || hidden == 0 || window->height() == UsableHeight)
                << what.toStdString() << " hides " << hidden << " of its rows at a height of " << window->height();
        }
        window->hide();
    }));
}

TEST_P(WindowSize, TheWindowsOpenedFromCodeFitTheScreen)
{
    ASSERT_TRUE(MdlSMS_Build_Audience({{QStringLiteral("Code_S"), QStringLiteral("Mobile"), QStringLiteral("Tel"),
                                        QStringLiteral("Name_S"), QStringLiteral("P_ADD"), QStringLiteral("Onvan"),
                                        QStringLiteral("Price"), QStringLiteral("Date_S")},
                                       QStringLiteral("SELECT 1, '09120000001', '021', 'علي', '', '', 1000, '1394/06/01'"),
                                       {}}));
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> windows{
        {"the bulk message window",
         [] {
             auto* window = new frm_SMS;
             window->Noe_Software = 10;
             window->cIS_Price = true;
             return window;
         }},
        {"the instant message window",
         [] {
             auto* window = new frm_SMS;
             window->Is_Fori = true;
             window->cNumber = QStringLiteral("09120000001");
             window->cCode_s = 1;
             window->Noe_Software = 10;
             return window;
         }},
        {"the voucher preview", [] { return new frm_H_Sanad(VoucherSelection{}); }},
        // As tall as its texts need.
        {"the longest acknowledgement",
         []() -> QWidget* {
             EXPECT_TRUE(keepLongestReceiptTexts());
             const QSet<QWidget*> before = shownWindows();
             showLongestSheetsHandedOver(nullptr);
             const QSet<QWidget*> opened = shownWindows() - before;
             return opened.isEmpty() ? nullptr : *opened.begin();
         }},
        {"a report preview",
         [] {
             QString error;
             auto preview = new ReportPreview(ReportDocument::bind(ReportLayout{}, ReportRows{}, {}, QStringLiteral("t"),
                                                                   QStringLiteral("t"), &error),
                                              QStringLiteral("frmRPT"), QStringLiteral("t"), QStringLiteral("t"));
             preview->useFixedDisplay();
             return preview;
         }},
    };
    for (const auto& [what, build] : windows) {
        std::unique_ptr<QWidget> window(build());
        expectFits(window.get(), QLatin1String(what));
    }
}

VELMARIS_ON_EVERY_ENGINE(WindowSize);
