#include "form_fixture.h"

#include "core/status_socket.h"
#include "forms_common/form_show.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

// Receives the status lines on a local port.
class StatusListener {
public:
    StatusListener()
    {
        socket.bind(QHostAddress::LocalHost, 0);
        MDL_Status_Destination(QStringLiteral("127.0.0.1"), socket.localPort());
    }
    ~StatusListener() { MDL_Status_Destination(QString()); }

    // Waits for `expected` lines, or a moment when none is expected.
    QStringList received(int expected)
    {
        if (expected > 0)
            QTest::qWaitFor([this] { return socket.hasPendingDatagrams(); }, 5000);
        else
            QTest::qWait(50);
        QStringList lines;
        while (socket.hasPendingDatagrams())
            lines << QString::fromUtf8(socket.receiveDatagram().data());
        return lines;
    }

    QUdpSocket socket;
};

class FormShow : public ShownForm {
protected:
    void TearDown() override
    {
        formShowHooks() = {};
        MDL_Set_Modal_Showing(true);
    }
};

}

TEST_F(FormShow, ARefusedFormShowsNothingAndSendsNoStatusLine)
{
    StatusListener listener;
    QStringList asked;
    formShowHooks().formAllowed = [&asked](const QString& key, bool showMessage) {
        asked << key + (showMessage ? QStringLiteral(" message") : QString());
        return false;
    };
    TestForm refused;
    EXPECT_FALSE(MDL_Show_Child(&refused, nullptr, false, true));
    EXPECT_FALSE(refused.isVisible());
    EXPECT_EQ(asked, QStringList{QStringLiteral("frm_Test message")});
    EXPECT_TRUE(listener.received(0).isEmpty());
}

TEST_F(FormShow, AnAllowedFormIsShownAndAnnounced)
{
    StatusListener listener;
    TestForm allowed;
    EXPECT_TRUE(MDL_Show_Child(&allowed, nullptr, false, true));
    EXPECT_TRUE(allowed.isVisible());
    const QStringList lines = listener.received(1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1("))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("فرم آزمايشي")));
}

TEST_F(FormShow, AModalFormRunsThroughThePrompterThenFocusesTheShortcutBar)
{
    QStringList order;
    formShowHooks().focusShortcutBar = [&order] { order << QStringLiteral("bar"); };
    TestForm modal;
    prompter.windows.insert(modal.objectName(), [&order](QDialog* dialog) {
        order << QStringLiteral("modal");
        dialog->accept();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(MDL_Show_Child(&modal));
    EXPECT_EQ(order, (QStringList{QStringLiteral("modal"), QStringLiteral("bar")}));

    g_Today.clear();  // before start-up has computed the date there is no main window
    order.clear();
    EXPECT_TRUE(MDL_Show_Child(&modal));
    EXPECT_EQ(order, QStringList{QStringLiteral("modal")});
}

TEST_F(FormShow, TestsShowModalFormsWithoutANestedLoop)
{
    MDL_Set_Modal_Showing(false);
    TestForm modal;
    EXPECT_TRUE(MDL_Show_Child(&modal));
    EXPECT_TRUE(modal.isVisible());
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
    modal.cmdExit->click();
    EXPECT_FALSE(modal.isVisible());
}

TEST_F(FormShow, MdiChildrenGoToTheMainWindow)
{
    QWidget* hosted = nullptr;
    formShowHooks().showMdiChild = [&hosted](QWidget* form) { hosted = form; };
    TestForm child;
    child.setMdiChild(true);
    EXPECT_TRUE(MDL_Show_Child(&child, nullptr, false));
    EXPECT_EQ(hosted, &child);
}

class RefusingForm : public TestForm {
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST_F(FormShow, AFormThatRefusesToCloseGetsTheFocusBack)
{
    RefusingForm refusing;
    show(&refusing);
    refusing.cmdNew->setFocus();
    MDL_Form_Close(&refusing);
    EXPECT_TRUE(refusing.isVisible());
    EXPECT_EQ(focused(), refusing.cmdNew);
}
