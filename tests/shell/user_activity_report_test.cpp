/*
 * Checks the report of user activity from its filters to the printed page. The fixture writes six
 * log rows marked a to f. The filter tests set up a window, take its report request and read the
 * rows straight from the database, so an expected text such as "bcde" gives both which rows came
 * and in what order. The printing test goes the full way through the printer dialog and the
 * preview to a PDF. The others cover the enabling of inputs, the report right and the keys.
 * Today's date must be set before a window is made, as it becomes the end of the date filter.
 */
#include "shell_database.h"

#include "controls/z_date.h"
#include "core/data_helpers.h"
#include "forms_common/report_support.h"
#include "report_engine/report_data.h"
#include "report_engine/report_preview.h"
#include "shell/user_activity_report.h"
#include "support/date_keys.h"
#include "support/enter_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

// Six log rows of three users, each written at its own moment and marked by its text.
class UserActivityReport : public ShellDatabase {
protected:
    void SetUp() override
    {
        ShellDatabase::SetUp();
        const qint32 ali = addUser({.code = 5, .name = QStringLiteral("علي")});
        const qint32 sara = addUser({.code = 12, .name = QStringLiteral("سارا")});
        const qint32 reza = addUser({.code = 20, .name = QStringLiteral("رضا")});
        // The times sit on the edges of the hour filter: 07:59:59 is just before 8, 12:59:00 still
        // within 12 and 13:00:00 just past it. They rise from a to f, so sorting by time gives the
        // letters in order, while the computers are mixed to make a different order.
        const struct {
            qint32 user;
            const char* date;
            const char* time;
            int kind;
            const char* code;
            const char* computer;
            const char* text;
        } entries[] = {
            {ali, "1394/01/10", "2015-03-30 07:59:59", 0, "", "PC-3", "a"},
            {ali, "1394/02/01", "2015-04-21 08:00:00", 3, "2", "PC-1", "b"},
            {sara, "1394/02/15", "2015-05-05 12:59:00", 3, "45", "PC-6", "c"},
            {sara, "1394/03/01", "2015-05-22 13:00:00", 4, "100", "PC-2", "d"},
            {reza, "1394/03/01", "2015-05-22 13:30:00", 5, "5", "PC-5", "e"},
            {sara, "1394/04/01", "2015-06-22 23:10:00", 1, "", "PC-4", "f"},
        };
        for (const auto& e : entries)
            insert(Con, "user_opr",
                   {{"ID_U", e.user}, {"DTF", QLatin1String(e.date)}, {"Name_Com", QLatin1String(e.computer)},
                    {"Noe_SU", e.kind}, {"Time_SU", QLatin1String(e.time)}, {"Code_SU", QLatin1String(e.code)},
                    {"Matn_SU", QLatin1String(e.text)}});
        // The window takes its closing date from here.
        g_Today = QStringLiteral("1394/06/01");
        g_Name_Company = QStringLiteral("موسسه خيريه");
    }

    // The texts of the rows the window's report lists, in the report's order.
    static QString listed(frm_Z_GUsers& window)
    {
        // Uses the window's own request, so its conditions and order are the ones tested, without
        // a printer or preview.
        const ReportRequest request = window.reportRequest();
        ReportRows read;
        QString error;
        EXPECT_TRUE(MDL_Report_Read(request.data, read, &error)) << error.toStdString();
        QString texts;
        for (int row = 0; row < read.count(); ++row)
            texts += read.value(row, read.column(QStringLiteral("Matn_SU"))).toString();
        return texts;
    }

    // setChecked does not send the clicked signal, so the click handler is called by hand, after
    // the box has its new state.
    static void tick(frm_Z_GUsers& window, int filter)
    {
        window.CheBox[filter]->setChecked(true);
        window.CheBox_Click(filter);
    }
};

}

// Each filter narrows by its own column with its values bound; the rows come in the chosen
// order (here by time, which every row has its own of).
TEST_P(UserActivityReport, FiltersListWhatTheyName)
{
    using Setup = std::function<void(frm_Z_GUsers&)>;
    // The two bounds go into neighbouring boxes, from and from + 1. The inner lambda copies its
    // values because it runs after this one has returned.
    const auto range = [](int filter, int from, const QString& a, const QString& b) {
        return [=](frm_Z_GUsers& w) {
            tick(w, filter);
            w.TxT[from]->setText(a);
            w.TxT[from + 1]->setText(b);
        };
    };
    // In the cases below the list index equals the stored kind: 3 finds b and c, 4 finds d, and 2
    // finds nothing, as no row has it.
    const auto kind = [](int index) {
        return [=](frm_Z_GUsers& w) {
            tick(w, 4);
            w.Combox[0]->setCurrentIndex(index);
        };
    };
    // User codes compare as numbers, so 5 to 12 leaves out only e, whose user is 20. Record codes
    // compare as text: "5" comes after "100", so 5 to 100 is an empty range, while 100 to 5 takes
    // in "100", "2", "45" and "5" but not the empty codes of a and f. The pasted quote comes down
    // to its leading 45, which is the code of c. Hour 12 lasts to its end, so c at 12:59 is in and
    // d at 13:00 is out.
    const struct {
        const char* what;
        Setup setup;
        QString texts;
    } cases[] = {
        {"no filter lists every row", [](frm_Z_GUsers&) {}, QStringLiteral("abcdef")},
        {"user codes 5 to 12", range(0, 0, "5", "12"), QStringLiteral("abcdf")},
        {"an empty box is 0", range(0, 0, "", "5"), QStringLiteral("ab")},
        {"fifteen digits", range(0, 0, "0", "999999999999999"), QStringLiteral("abcdef")},
        {"record codes 5 to 100 compare as text", range(1, 2, "5", "100"), QString()},
        {"record codes 100 to 5", range(1, 2, "100", "5"), QStringLiteral("bcde")},
        {"a pasted quote stays a value", range(1, 2, "45' OR '1'='1", "45' OR '1'='1"), QStringLiteral("c")},
        {"dates, both ends", [](frm_Z_GUsers& w) {
             // b lies on the first date, d and e on the last, so losing either end would show.
             tick(w, 2);
             w.Z_Date[0]->setText(QStringLiteral("1394/02/01"));
             w.Z_Date[1]->setText(QStringLiteral("1394/03/01"));
         },
         QStringLiteral("bcde")},
        {"hours 8 to 12, both ends", range(3, 4, "8", "12"), QStringLiteral("bc")},
        {"deletions", kind(3), QStringLiteral("bc")},
        {"saves of new records", kind(4), QStringLiteral("d")},
        {"reports: none is logged", kind(2), QString()},
        {"an untick filter narrows nothing", [](frm_Z_GUsers& w) { w.TxT[0]->setText("99"); }, QStringLiteral("abcdef")},
    };
    for (const auto& c : cases) {
        // A new window for each case, so that no tick or text is carried over.
        frm_Z_GUsers window;
        window.Combox[2]->setCurrentIndex(3);  // by time
        c.setup(window);
        EXPECT_EQ(listed(window), c.texts) << c.what;
    }

    // Two filters must both hold: user 12 has c, d and f, the deletions are b and c, and only c is
    // in both.
    frm_Z_GUsers both;
    range(0, 0, "12", "12")(both);
    kind(3)(both);
    both.Combox[2]->setCurrentIndex(5);  // by computer
    EXPECT_EQ(listed(both), QStringLiteral("c"));
    frm_Z_GUsers byComputer;
    // PC-1 to PC-6 belong to b, d, a, f, e and c in turn.
    byComputer.Combox[2]->setCurrentIndex(5);
    EXPECT_EQ(listed(byComputer), QStringLiteral("bdafec"));
}

// The window opens with its filters clear and their inputs off, the dates from 1387/01/01 to
// today and every list on its first entry; a tick turns its filter's inputs on.
TEST_P(UserActivityReport, TicksTurnTheirInputsOn)
{
    frm_Z_GUsers window;
    EXPECT_EQ(window.Z_Date[0]->Text(), QStringLiteral("1387/01/01"));
    EXPECT_EQ(window.Z_Date[1]->Text(), QStringLiteral("1394/06/01"));
    for (QComboBox* list : window.Combox.elements())
        EXPECT_EQ(list->currentIndex(), 0);
    // The casts give the list one element type, as the three inputs are of different classes.
    for (QWidget* input : {static_cast<QWidget*>(window.TxT[0]), static_cast<QWidget*>(window.Z_Date[1]),
                           static_cast<QWidget*>(window.Combox[0])})
        EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
    tick(window, 2);
    EXPECT_TRUE(window.Z_Date[0]->isEnabled());
    EXPECT_TRUE(window.Z_Date[1]->isEnabled());
    // An input of the hour filter, which was not ticked, must stay off.
    EXPECT_FALSE(window.TxT[4]->isEnabled());
    // Clearing the tick takes the same two steps as setting it.
    window.CheBox[2]->setChecked(false);
    window.CheBox_Click(2);
    EXPECT_FALSE(window.Z_Date[0]->isEnabled());
}

// Select asks for the printer, then previews the layout "User_Op" with the user's names, the
// kinds' names and the times of day; the report can be kept as a PDF.
TEST_P(UserActivityReport, PrintsThroughTheLayout)
{
    // The layout has to be in the Report folder before Select is pressed, and without it the rest
    // of the test has no meaning.
    ASSERT_TRUE(report_test::copyShippedLayout(QStringLiteral("User_Op"), home->file(QStringLiteral("Report"))));
    logInAsMaster();
    const QString pdf = home->file(QStringLiteral("users.pdf"));
    // The slot is called by its name as text, so renaming it would still compile and fail only
    // when this runs.
    prompter.windows.insert(QStringLiteral("frmPrint"), [](QDialog* dialog) {
        QMetaObject::invokeMethod(dialog, "cmdPrint_Click");
        return int(QDialog::Accepted);
    });
    // The PDF is written inside the handler, while the preview and its document exist. Rejecting
    // then closes the preview.
    prompter.windows.insert(QStringLiteral("frmRPT"), [&](QDialog* dialog) {
        QString error;
        EXPECT_TRUE(qobject_cast<ReportPreview*>(dialog)->document().writePdf(pdf, {}, &error)) << error.toStdString();
        return int(QDialog::Rejected);
    });
    frm_Z_GUsers window;
    tick(window, 4);
    // Deletions, which are rows b and c. Their users are the two names looked for below, and the
    // third user must not appear on the page.
    window.Combox[0]->setCurrentIndex(3);
    window.cmdSelect_Click();
    EXPECT_EQ(prompter.windowsShown, (QStringList{QStringLiteral("frmPrint"), QStringLiteral("frmRPT")}));
    // The page and the expected texts go through the same squeezing, so the spacing of the text
    // taken from the PDF does not matter.
    const QString page = report_test::squeezed(report_test::pdfPages(pdf).join(QString()));
    for (const QString& text : {QStringLiteral("گزارشكاربران"), QStringLiteral("موسسهخيريه"), QStringLiteral("علي"),
                                QStringLiteral("سارا"), QStringLiteral("حذفاطلاعات"), QStringLiteral("08:00:00"),
                                QStringLiteral("12:59:00"), QStringLiteral("1394/02/15"), QStringLiteral("PC-6")})
        EXPECT_TRUE(page.contains(report_test::squeezed(text))) << text.toStdString() << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("رضا")));
}

// Without the report right the right's message is shown and no report is made.
TEST_P(UserActivityReport, AUserWithoutTheReportRightGetsNoReport)
{
    // Puts the program's own check of the right in place, so that the refusal below comes from it.
    reportHooks().canReport = &MDL_Can_Report;
    logIn(addUser({.code = 30}));
    // Set after the login, so that the login cannot change it again.
    g_EN_Report = false;
    prompter.answers = {MsgAnswer::Yes};
    frm_Z_GUsers window;
    window.cmdSelect_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه گزارشگيري از اطلاعات را نداريد")});
    // Not even the printer dialog may open, so the right is checked before it.
    EXPECT_EQ(prompter.windowsShown, QStringList());
}

// The window by its keys: Enter goes down the filters, into a ticked filter's inputs and past a
// clear one, through the two dates (typed with or without Enter after each part alike) and the
// lists to Select; Ctrl+Enter selects (here refused for want of the right); Esc and F12 leave.
TEST_P(UserActivityReport, KeysOfTheWindow)
{
    reportHooks().canReport = &MDL_Can_Report;
    logIn(addUser({.code = 30}));
    g_EN_Report = false;
    {
        // The block ends this window's life before the closing check at the end works with windows
        // of its own.
        frm_Z_GUsers window;
        showActive(&window);
        // Filters 1, 2 and 4 are ticked while 0 and 3 stay clear, so the walk below meets both
        // sorts.
        for (const int filter : {1, 2, 4}) {
            window.CheBox[filter]->setChecked(true);
            window.CheBox_Click(filter);
        }
        expectDateTypedAlikeWithAndWithoutEnter(window.Z_Date[0]);
        expectDateTypedAlikeWithAndWithoutEnter(window.Z_Date[1]);
        // An entry names the step, the widget where Enter is pressed and the one that must get the
        // focus. A clear filter leads to the next tick box and a ticked one to its first input. A
        // date is left from its third part, TxT[2].
        expectEnterMoves({{"clear user filter", window.CheBox[0], window.CheBox[1]},
                          {"ticked record filter", window.CheBox[1], window.TxT[2]},
                          {"from record", window.TxT[2], window.TxT[3]},
                          {"to record", window.TxT[3], window.CheBox[2]},
                          {"ticked date filter", window.CheBox[2], window.Z_Date[0]},
                          {"from date", window.Z_Date[0]->TxT[2], window.Z_Date[1]},
                          {"to date", window.Z_Date[1]->TxT[2], window.CheBox[3]},
                          {"clear hour filter", window.CheBox[3], window.CheBox[4]},
                          {"ticked kind filter", window.CheBox[4], window.Combox[0]},
                          {"kind", window.Combox[0], window.Combox[1]},
                          {"report kind", window.Combox[1], window.Combox[2]},
                          {"order", window.Combox[2], window.cmdSelect}});
        prompter.answers = {MsgAnswer::Yes};
        // Pressed in a text box and not on the button, where plain Enter would just move on to the
        // next box.
        pressIn(window.TxT[2], Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !prompter.messages.empty(); }, 5000));
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه گزارشگيري از اطلاعات را نداريد")});
        // The refusal leaves the window open, so the filters are not lost.
        EXPECT_TRUE(window.isVisible());
    }
    // The function given here names the widget that receives the key.
    expectEscAndF12Close<frm_Z_GUsers>([](frm_Z_GUsers& window) { return window.CheBox[0]; });
}

VELMARIS_ON_EVERY_ENGINE(UserActivityReport);
