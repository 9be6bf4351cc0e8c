/*
 * Checks how MDL_Show_Child and MDL_Form_Close behave by their visible effects: whether the form
 * appears, which hooks run and in what order, and which status lines go out over UDP. Hooks are
 * replaced with lambdas that write into a test's locals, and a scripted prompter takes the place
 * of a nested modal loop. StatusListener points the status destination at its own socket, so it
 * has to exist before the form is shown.
 */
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
        // Port 0 lets the system pick a free port, so localPort() has a usable value only after
        // this bind.
        socket.bind(QHostAddress::LocalHost, 0);
        MDL_Status_Destination(QStringLiteral("127.0.0.1"), socket.localPort());
    }

    // The lines sent before: a marker line goes out last, and what came before it is returned.
    QStringList received()
    {
        MDL_Socket_Send(0, QStringLiteral("marker"));
        QStringList lines;
        // Waiting for the marker rather than for a fixed time lets a test prove that nothing was
        // sent: the marker is then the only line.
        const bool arrived = QTest::qWaitFor(
            [&] {
                // Several datagrams may be pending at one poll, so all are drained before the last
                // line is looked at.
                while (socket.hasPendingDatagrams())
                    lines << QString::fromUtf8(socket.receiveDatagram().data());
                return !lines.isEmpty() && lines.constLast().endsWith(QStringLiteral("[marker]"));
            },
            5000);
        EXPECT_TRUE(arrived) << "the marker line never came";
        // After a time-out the list has no marker at its end, and removing the last line would
        // lose a real one or fail on an empty list.
        if (arrived)
            lines.removeLast();
        return lines;
    }

    QUdpSocket socket;
};

class FormShow : public ShownForm {};

}

TEST_F(FormShow, ARefusedFormShowsNothingAndSendsNoStatusLine)
{
    StatusListener listener;
    QStringList asked;
    // The hook gets the form's key and whether a refusal may show a message; "frm_Test" with true
    // is recorded as "frm_Test message".
    formShowHooks().formAllowed = [&asked](const QString& key, bool showMessage) {
        asked << key + (showMessage ? QStringLiteral(" message") : QString());
        return false;
    };
    TestForm refused;
    EXPECT_FALSE(MDL_Show_Child(&refused, Showing::Modeless, RightsCheck::Check));
    EXPECT_FALSE(refused.isVisible());
    EXPECT_EQ(asked, QStringList{QStringLiteral("frm_Test message")});
    EXPECT_TRUE(listener.received().isEmpty());
}

TEST_F(FormShow, AnAllowedFormIsShownAndAnnounced)
{
    StatusListener listener;
    TestForm allowed;
    EXPECT_TRUE(MDL_Show_Child(&allowed, Showing::Modeless, RightsCheck::Check));
    EXPECT_TRUE(allowed.isVisible());
    const QStringList lines = listener.received();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1("))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("فرم آزمايشي")));
}

TEST_F(FormShow, AModalFormRunsThroughThePrompterThenFocusesTheShortcutBar)
{
    QStringList order;
    formShowHooks().focusShortcutBar = [&order] { order << QStringLiteral("bar"); };
    TestForm modal;
    // The handler is found by the dialog's object name and runs where the modal loop would, so
    // "modal" is noted before the call returns.
    prompter.windows.insert(modal.objectName(), [&order](QDialog* dialog) {
        order << QStringLiteral("modal");
        dialog->accept();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(MDL_Show_Child(&modal));
    EXPECT_EQ(order, (QStringList{QStringLiteral("modal"), QStringLiteral("bar")}));

    g_Today.clear();  // before start-up has computed the date there is no main window
    // The handler and the bar hook both stay in place, so a missing "bar" in the second run comes
    // from the empty date alone.
    order.clear();
    EXPECT_TRUE(MDL_Show_Child(&modal));
    EXPECT_EQ(order, QStringList{QStringLiteral("modal")});
}

TEST_F(FormShow, TestsShowModalFormsWithoutANestedLoop)
{
    // With modal showing off the call returns while the form is still open, so the test can click
    // its buttons itself.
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
    EXPECT_TRUE(MDL_Show_Child(&child, Showing::Modeless));
    EXPECT_EQ(hosted, &child);
}

class RefusingForm : public TestForm {
protected:
    // Ignoring the close event makes Qt keep the window open, which is the refusal the next test
    // needs.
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
