/*
 * Exercises the report launch from its inputs to its output: formula text and conditions become
 * entries and bound SQL, rows are read and sorted, a layout is filled, and the pages end in a
 * preview dialog or a PDF. The plain tests check the parsers and the printer dialog alone; the
 * parameterised ones share a fixture with a small donations table, a shipped layout and a request
 * over both. Dialogs are answered by a scripted prompter, which finds a handler by the window's
 * object name and records the names shown, so handlers must be registered before the launch. The
 * launch passes its choices through program-wide state, which is put back after a test so that no
 * printer, title or hook reaches the next one.
 */
#include "report_support.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "report_engine/report_launch.h"
#include "report_engine/report_preview.h"
#include "report_engine/report_printer.h"
#include "support/engine_fixture.h"
#include "support/report_codes.h"
#include "support/scripted_prompter.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>

using namespace report_test;

namespace {

// Creates the missing folders first, since QFile does not. WriteOnly truncates, so a second call
// replaces a layout, and the file is closed on return, before the launch reads it. A failed
// assertion leaves only this function, not the calling test.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Restores the program-wide state the launch changes.
class LaunchState {
public:
    // MDL_Current_Printer() gives access to the shared object itself, so a copy is needed to have
    // something to put back.
    LaunchState() : m_printer(MDL_Current_Printer()) {}
    ~LaunchState()
    {
        // Only the printer returns to its earlier value; the other globals are set to their empty
        // state, whatever they held before.
        MDL_Current_Printer() = m_printer;
        // Hooks may hold lambdas that refer to a test's local variables, so they must not outlive
        // that test.
        reportHooks() = {};
        g_Print_Go = false;
        g_Print_Text.clear();
        g_Noe_Chart = 0;
        g_Where_Chart = {};
    }

private:
    CurrentPrinter m_printer;
};

// One caller's window, a table of donations and the layout "Donations" over it.
class ReportLaunch : public EngineTest {
protected:
    // The base set-up and the opened databases come first, because the table and the layout rely
    // on Con_H and home. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("CREATE TABLE Gifts (Code INTEGER, Name VARCHAR(40), Price BIGINT)"), true));
        // Row 1 holds characters that HTML must escape. Row 3 lies outside the filter of
        // request(), so a lost filter would show in the total: 4,100 instead of 4,000.
        const QVariantList gifts[] = {{1, QStringLiteral("x<y & z"), 1500}, {2, QStringLiteral("نيكوكار"), 2500},
                                      {3, QStringLiteral("ديگري"), 100}};
        for (const QVariantList& gift : gifts)
            ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO Gifts VALUES (?, ?, ?)"), true, gift));
        // The company name reaches the layout as the standard formula @Company.
        g_Name_Company = QStringLiteral("موسسه آزمايشي");
        g_Today = QStringLiteral("1394/06/01");
        // The part between rows and endrows is repeated for each record; the closing paragraph
        // appears once. @Note is optional: without it the paragraph ends in a blank after the sum.
        writeFile(home->file(QStringLiteral("Report/Donations.html")),
                  "{% rows %}<p>{{ Code }} {{ Name }} {{ Price | amount }}</p>{% endrows %}"
                  "<p>{{ @Company }} {{ sum(Price) | amount }} {{ @Note }}</p>");
        owner.setWindowTitle(QStringLiteral("فهرست كمكها"));
    }

    // Selects codes 1 and 2 in code order, which gives 1500 + 2500 = 4000 as the total. No
    // connection is named, so the default of ReportData applies.
    ReportRequest request(const QString& name = QStringLiteral("Donations"))
    {
        ReportRequest request;
        request.owner = &owner;
        request.name = name;
        request.data.source = QStringLiteral("Gifts");
        request.data.where = {{QStringLiteral("Code"), ReportOperator::In, {1, 2}}};
        request.data.sort = {QStringLiteral("Code")};
        return request;
    }

    // Records what the preview was opened with, then closes it.
    void watchPreview()
    {
        // The values are copied into the fixture because the checks run after the launch has
        // returned, when the dialog may be gone.
        prompter.windows.insert(QStringLiteral("frmRPT"), [this](QDialog* dialog) {
            auto* preview = qobject_cast<ReportPreview*>(dialog);
            previewCaption = dialog->windowTitle();
            previewTitle = preview->document().title();
            previewPages = preview->document().pageHtml(0);
            return int(QDialog::Rejected);
        });
    }

    // A null title leaves the text the dialog proposed; an empty but non-null one would be typed
    // over it.
    void pressPrintInPrinterDialog(const QString& title = QString())
    {
        prompter.windows.insert(QStringLiteral("frmPrint"), [title](QDialog* dialog) {
            if (!title.isNull())
                dialog->findChild<QLineEdit*>(QStringLiteral("TxT_1"))->setText(title);
            // The slot is called by name and, being in the same thread, has finished before the
            // handler returns.
            QMetaObject::invokeMethod(dialog, "cmdPrint_Click");
            return int(QDialog::Accepted);
        });
    }

    // Declared first, so it is built before SetUp changes any global and destroyed after the
    // prompter and the owner window.
    LaunchState state;
    ScriptedPrompter prompter;
    QWidget owner;
    QString previewCaption;
    QString previewTitle;
    QStringList previewPages;
};

}

// The two standard entries come first and carry no at sign. After them the text is cut before each
// @, and whatever precedes the first @ is dropped. Blanks after a value stay in the entry, as in
// "@A='1' ". A CR LF pair becomes one space while a lone LF is kept, so "line\r\nnext\n" gives
// "line next\n".
TEST(ReportFormulas, TheFormulaTextGivesOneEntryPerAtSign)
{
    g_Name_Company = QStringLiteral("موسسه");
    g_Today = QStringLiteral("1394/06/01");
    const QStringList standard{QStringLiteral("Company= 'موسسه'"), QStringLiteral("Date_P= '1394/06/01'")};
    const struct {
        QString formulas;
        QStringList extra;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("no formula here"), {}},
        {QStringLiteral("@A='1' @B='2'"), {QStringLiteral("@A='1' "), QStringLiteral("@B='2'")}},
        {QStringLiteral("ignored@A='1'@B='2'"), {QStringLiteral("@A='1'"), QStringLiteral("@B='2'")}},
        {QStringLiteral("@Emza1='line\r\nnext\n'"), {QStringLiteral("@Emza1='line next\n'")}},
    };
    // Comparing whole lists checks the order and the number of entries as well as their text.
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Report_Formula_Entries(c.formulas), standard + c.extra) << c.formulas.toStdString();
}

// The leading @ is optional and the name ends at the equals sign. Only the outer quotes go, so
// 'it's' yields it's, and an unquoted 5 is taken as it stands. An entry without an equals sign,
// with an empty name or with a blank inside the name gives no formula.
TEST(ReportFormulas, AnEntryIsANameAndAValue)
{
    const struct {
        QString entry;
        std::optional<ReportFormula> formula;
    } cases[] = {
        {QStringLiteral("@A='1' "), ReportFormula{QStringLiteral("A"), QStringLiteral("1")}},
        {QStringLiteral("Company= 'موسسه'"), ReportFormula{QStringLiteral("Company"), QStringLiteral("موسسه")}},
        {QStringLiteral("@N=5"), ReportFormula{QStringLiteral("N"), QStringLiteral("5")}},
        {QStringLiteral("@T='it's'"), ReportFormula{QStringLiteral("T"), QStringLiteral("it's")}},
        {QStringLiteral("@E=''"), ReportFormula{QStringLiteral("E"), QString()}},
        {QStringLiteral("@bad"), std::nullopt},
        {QStringLiteral("@='x'"), std::nullopt},
        {QStringLiteral("@two words='x'"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Parse_Formula(c.entry), c.formula) << c.entry.toStdString();
}

// A bare table without conditions is selected directly; conditions wrap the source as report_rows.
// Sort names never reach the SQL, as the rows are sorted after reading, yet they are checked too:
// "Code DESC" is refused because it is more than a column name. An empty In list becomes 1 = 0, so
// it matches no row rather than all of them, and Between needs both its bounds.
TEST(ReportData, ConditionsBecomeBoundTermsAndNamesComeOnlyFromCode)
{
    const struct {
        ReportData data;
        QString sql;  // empty: refused
        // Values follow the order of the placeholders: the source's own parameters, then those of
        // the conditions. In the third case 5 belongs to Price > ? and 1, 2, 3 to the In list.
        QVariantList values;
    } cases[] = {
        {{&Con_H, QStringLiteral("Gifts"), {}, {}, {}}, QStringLiteral("SELECT * FROM Gifts"), {}},
        {{&Con_H, QStringLiteral("Gifts"), {}, {{QStringLiteral("Code"), ReportOperator::Between, {1, 9}},
                                               {QStringLiteral("Name"), ReportOperator::NotEqual, {QString()}}},
          {QStringLiteral("Name"), QStringLiteral("Code")}},
         QStringLiteral("SELECT * FROM (SELECT * FROM Gifts) report_rows WHERE Code BETWEEN ? AND ? AND Name <> ?"),
         {1, 9, QString()}},
        {{&Con_H, QStringLiteral("SELECT Code FROM Gifts WHERE Price > ?"), {5}, {{QStringLiteral("Code"), ReportOperator::In, {1, 2, 3}}}, {}},
         QStringLiteral("SELECT * FROM (SELECT Code FROM Gifts WHERE Price > ?) report_rows WHERE Code IN (?, ?, ?)"),
         {5, 1, 2, 3}},
        {{&Con_H, QStringLiteral("Gifts"), {}, {{QStringLiteral("Code"), ReportOperator::In, {}}}, {}},
         QStringLiteral("SELECT * FROM (SELECT * FROM Gifts) report_rows WHERE 1 = 0"), {}},
        {{&Con_H, QStringLiteral("Gifts; DELETE FROM Gifts"), {}, {}, {}}, QString(), {}},
        {{&Con_H, QStringLiteral("Gifts"), {}, {{QStringLiteral("Code = 1 OR 1"), ReportOperator::Equal, {1}}}, {}}, QString(), {}},
        {{&Con_H, QStringLiteral("Gifts"), {}, {{QStringLiteral("Code"), ReportOperator::Between, {1}}}, {}}, QString(), {}},
        {{&Con_H, QStringLiteral("Gifts"), {}, {}, {QStringLiteral("Code DESC")}}, QString(), {}},
    };
    for (const auto& c : cases) {
        QVariantList values;
        QString error;
        EXPECT_EQ(MDL_Report_Statement(c.data, values, &error), c.sql) << c.data.source.toStdString();
        // A refusal returns no SQL but must explain itself; the bound values mean nothing then and
        // are not compared.
        if (c.sql.isEmpty())
            EXPECT_FALSE(error.isEmpty());
        else
            EXPECT_EQ(values, c.values) << c.sql.toStdString();
    }
}

TEST(PrinterDialog, TheCopiesBoxNeverShowsLessThanOne)
{
    LaunchState state;
    ScriptedPrompter prompter;
    // Must be set before the window is built, as the dialog takes its proposed title from here.
    g_Print_Text = QStringLiteral("عنوان");
    frmPrint window;
    auto* copies = window.findChild<QLineEdit*>(QStringLiteral("TxT_0"));
    auto* title = window.findChild<QLineEdit*>(QStringLiteral("TxT_1"));
    EXPECT_EQ(title->text(), QStringLiteral("عنوان"));
    // The box corrects itself as soon as its text changes, without waiting for the focus to leave:
    // empty and 0 become 1, a Persian digit becomes a Latin one, and leading zeros go.
    const struct {
        QString typed;
        QString shown;
    } cases[] = {{QString(), QStringLiteral("1")},      {QStringLiteral("0"), QStringLiteral("1")},
                 {QStringLiteral("12"), QStringLiteral("12")}, {QStringLiteral("۳"), QStringLiteral("3")},
                 {QStringLiteral("007"), QStringLiteral("7")}};
    for (const auto& c : cases) {
        copies->setText(c.typed);
        EXPECT_EQ(copies->text(), c.shown) << c.typed.toStdString();
    }
    // Enter moves from the printer list to the copies, the title and the Print button.
    window.show();
    // Qt reports a focus widget only while one of the program's windows is active, so the key
    // clicks below would have no target without this.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.findChild<QWidget*>(QStringLiteral("Combo1"))->setFocus();
    QStringList visited;
    // Each key goes to the widget that the previous step focused, so one wrong move shows in all
    // later names. The third Enter lands on the button without pressing it.
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{QStringLiteral("TxT_0"), QStringLiteral("TxT_1"), QStringLiteral("cmdPrint")}));

    copies->setText(QStringLiteral("4"));
    title->setText(QStringLiteral("عنوان تازه"));
    // The dialog hands its result over in globals: the go-ahead flag, the title, and the printer's
    // name and copies.
    window.cmdPrint_Click();
    EXPECT_TRUE(g_Print_Go);
    EXPECT_EQ(g_Print_Text, QStringLiteral("عنوان تازه"));
    EXPECT_EQ(MDL_Current_Printer().copies, 4);
    EXPECT_TRUE(MDL_Printer_Names().contains(MDL_Current_Printer().name));
}

// The rows are sorted after reading: text in Persian order (گ before ن, Latin after Persian,
// unlike the code points), numbers by value, nulls first, on both engines alike.
TEST_P(ReportLaunch, RowsComeSortedInPersianOrder)
{
    // Two rows share a name and differ in price, so the second sort key has to decide between
    // them; another has no name at all.
    for (const QVariantList& gift : {QVariantList{4, QStringLiteral("گلناز"), 10}, QVariantList{5, QVariant(), 10},
                                     QVariantList{6, QStringLiteral("گلناز"), 5}})
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO Gifts VALUES (?, ?, ?)"), true, gift));
    ReportData data;
    data.source = QStringLiteral("Gifts");
    // A column may be written with its table in front; the name still has to match the plain
    // column Price.
    data.sort = {QStringLiteral("Name"), QStringLiteral("Gifts.Price")};
    // Code 5 leads with its null name. Codes 6 and 4 share a name and are ordered by price, 5
    // before 10; compared as text, "10" would come before "5" and swap them.
    EXPECT_EQ(reportCodes(data, QStringLiteral("Code")), (QList<int>{5, 3, 6, 4, 2, 1}));

    ReportRows rows;
    QString error;
    data.sort = {QStringLiteral("NoSuchColumn")};
    // A sort name that is not among the columns read fails the whole read instead of being
    // ignored.
    EXPECT_FALSE(MDL_Report_Read(data, rows, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("NoSuchColumn")));
}

// A value the engine's own library is not handed (a date) makes the rows come through Qt: they
// keep their column names, so the sort and the layout's fields still find them.
TEST_P(ReportLaunch, RowsReadThroughQtKeepTheirColumnNames)
{
    ReportData data;
    // The condition holds for any date, so all three rows pass; it is there to give the date
    // parameter a place.
    data.source = QStringLiteral("SELECT * FROM Gifts WHERE CAST(? AS VARCHAR(20)) <> ''");
    data.params = {QDate(2015, 8, 23)};
    data.sort = {QStringLiteral("Name")};
    ReportRows rows;
    QString error;
    ASSERT_TRUE(MDL_Report_Read(data, rows, &error)) << error.toStdString();
    EXPECT_EQ(rows.columns.size(), 3);
    // An index of zero or more means the column was found by its name.
    EXPECT_GE(rows.column(QStringLiteral("Price")), 0);
    EXPECT_EQ(rows.count(), 3);
}

TEST_P(ReportLaunch, PrintReportAsksThePrinterThenPreviewsUnderTheCallersCaption)
{
    pressPrintInPrinterDialog();
    watchPreview();
    MDL_Print_Report(request());
    // The list keeps the order of opening, so this also proves that the printer is asked before
    // the preview appears.
    EXPECT_EQ(prompter.windowsShown, (QStringList{QStringLiteral("frmPrint"), QStringLiteral("frmRPT")}));
    EXPECT_EQ(previewTitle, QStringLiteral("فهرست كمكها"));
    EXPECT_EQ(previewCaption, QStringLiteral("فهرست كمكها"));
    // Values are escaped and amounts grouped by thousands. The blank before the last closing tag
    // is where the unset @Note would stand.
    EXPECT_EQ(previewPages, (QStringList{QStringLiteral("<p>1 x&lt;y &amp; z 1,500</p>"), QStringLiteral("<p>2 نيكوكار 2,500</p>"),
                                         QStringLiteral("<p>موسسه آزمايشي 4,000 </p>")}));

    // The title the user types in the printer dialog is the report's.
    prompter.windowsShown.clear();
    // Takes the place of the earlier handler for the same window; the one watching the preview
    // stays as it was.
    pressPrintInPrinterDialog(QStringLiteral("عنوان ديگر"));
    MDL_Print_Report(request());
    EXPECT_EQ(previewTitle, QStringLiteral("عنوان ديگر"));
}

TEST_P(ReportLaunch, NothingOpensWithoutTheRightOrWhenThePrinterDialogIsLeft)
{
    prompter.reject({"frmPrint"});  // the user leaves it
    watchPreview();
    // The right is asked before any window opens, in all three entry points tried here.
    reportHooks().canReport = [] { return false; };
    MDL_Print_Report(request());
    MDL_Report_Signs(request(), false);
    MDL_Open_Chart(&owner, 1);
    EXPECT_TRUE(prompter.windowsShown.isEmpty());

    // With no function in the hook the report is allowed, so only the rejected printer dialog
    // stops it now.
    reportHooks().canReport = {};
    MDL_Print_Report(request());
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frmPrint")});
}

// Unlike the printed report, this one does not fall back on the owner's caption: the document's
// title stays empty, and only the preview window gets a general word as its caption.
TEST_P(ReportLaunch, ReportSignsPreviewsWithoutThePrinterDialogAndKeepsAnEmptyTitle)
{
    watchPreview();
    ReportRequest signs = request();
    signs.formulas = QStringLiteral("@Note='يادداشت'");
    MDL_Report_Signs(signs, false);
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frmRPT")});
    EXPECT_EQ(previewTitle, QString());
    EXPECT_EQ(previewCaption, QStringLiteral("گزارش"));
    EXPECT_EQ(previewPages.last(), QStringLiteral("<p>موسسه آزمايشي 4,000 يادداشت</p>"));
}

// The caller's flag: a report that does not keep the window gets the preview's fixed size and
// the paper at its own size; one that keeps it (and the signed reports) opens maximised with the
// page as wide as the window.
TEST_P(ReportLaunch, ThePreviewTakesItsFixedSizeAndZoomUnlessTheCallerKeepsItsWindow)
{
    struct Shown {
        bool maximised = false;
        QSize size;
        double zoom = 0;
    } shown;
    // The handler writes to a local variable, so the launches that use it must run within this
    // test.
    prompter.windows.insert(QStringLiteral("frmRPT"), [&shown](QDialog* dialog) {
        auto* preview = qobject_cast<ReportPreview*>(dialog);
        // The size, the maximised state and the zoom are read only once the window is really on
        // screen, because they may still change until then.
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        shown = {dialog->isMaximized(), dialog->size(), preview->pages()->zoom()};
        return int(QDialog::Rejected);
    });
    pressPrintInPrinterDialog();

    MDL_Print_Report(request());
    EXPECT_FALSE(shown.maximised);
    EXPECT_EQ(shown.size, ReportPreview::fixedSize());
    EXPECT_EQ(shown.zoom, 1.0);

    ReportRequest kept = request();
    kept.keepWindow = true;
    MDL_Print_Report(kept);
    EXPECT_TRUE(shown.maximised);
    EXPECT_NE(shown.zoom, 1.0);

    // Cleared so that the values checked next cannot be left over from the launch before.
    shown = {};
    MDL_Report_Signs(request(), false);
    EXPECT_TRUE(shown.maximised);
    EXPECT_NE(shown.zoom, 1.0);
}

TEST_P(ReportLaunch, AMissingLayoutOrAnUnknownFieldIsReportedAndNothingPrinted)
{
    prompter.reject({"frmError"});
    // Not expected to run; a preview opened by mistake would then appear in windowsShown and fail
    // the comparison.
    watchPreview();
    ReportRequest missing = request(QStringLiteral("Nothing"));
    Mdl_Report_Load(missing, false, false);
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frmError")});
    EXPECT_TRUE(g_Error_Text.contains(QStringLiteral("ErrSender : Mdl_Report_Load"))) << g_Error_Text.toStdString();
    EXPECT_TRUE(g_Error_Text.contains(QStringLiteral("«Nothing.html» نه در پوشه «Report» برنامه پيدا شد و نه در پوشه «My Report»")))
        << g_Error_Text.toStdString();

    prompter.windowsShown.clear();
    // The layout of the same name in "My Report" goes ahead of the shipped one. Its field matches
    // no column of Gifts, so the load must stop there.
    writeFile(home->file(QStringLiteral("My Report/Donations.html")), "{% rows %}<p>{{ Nmae }}</p>{% endrows %}");
    ReportRequest unknown = request();
    Mdl_Report_Load(unknown, false, false);
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frmError")});
    EXPECT_TRUE(g_Error_Text.contains(QStringLiteral("فيلد «Nmae» را مي خواهد"))) << g_Error_Text.toStdString();

    // A formula the layout does not know, and a malformed one.
    ASSERT_TRUE(QFile::remove(home->file(QStringLiteral("My Report/Donations.html"))));
    // With the user's layout removed above, the shipped one is used again; otherwise its unknown
    // field would hide the formula errors.
    prompter.windowsShown.clear();
    ReportRequest formula = request();
    // Well formed, but the layout uses only @Company and @Note.
    formula.formulas = QStringLiteral("@Emza1='x'");
    Mdl_Report_Load(formula, false, false);
    EXPECT_TRUE(g_Error_Text.contains(QStringLiteral("فرمول «@Emza1» را نمي شناسد"))) << g_Error_Text.toStdString();
    // Without an equals sign the entry cannot be split into name and value, even though the layout
    // knows the name.
    formula.formulas = QStringLiteral("@Note");
    Mdl_Report_Load(formula, false, false);
    EXPECT_EQ(prompter.windowsShown, (QStringList{QStringLiteral("frmError"), QStringLiteral("frmError")}));
    EXPECT_TRUE(g_Error_Text.contains(QStringLiteral("فرمول «@Note» درست نوشته نشده است"))) << g_Error_Text.toStdString();
}

TEST_P(ReportLaunch, APieceIsTakenFromTheOwnFolderThenTheShippedOneAndNeverFromOutside)
{
    // Replaces the layout from SetUp. The include stands inside the row part, so the piece is
    // filled again for each record with that record's fields.
    writeFile(home->file(QStringLiteral("Report/Donations.html")),
              "{% rows %}{% include Line %}{% endrows %}<p>{{ @Company }} {{ sum(Price) | amount }}</p>");
    writeFile(home->file(QStringLiteral("Report/Line.html")), "<p>shipped {{ Code }}</p>");
    // Pages exist only after paginate(). A failed preparation or pagination gives an empty list,
    // with any explanation of the preparation left in the error text.
    const auto firstPage = [this](QString* error) {
        auto document = MDL_Report_Prepare(request(), error);
        return document && document->paginate() ? document->pageHtml(0) : QStringList();
    };
    QString error;
    EXPECT_EQ(firstPage(&error), (QStringList{QStringLiteral("<p>shipped 1</p>"), QStringLiteral("<p>shipped 2</p>"),
                                              QStringLiteral("<p>موسسه آزمايشي 4,000</p>")}))
        << error.toStdString();

    // Each file is looked up on its own: the piece now comes from "My Report" although the layout
    // including it is still the shipped one.
    writeFile(home->file(QStringLiteral("My Report/Line.html")), "<p>own {{ Name }}</p>");
    // Index 1 is the second row, code 2; value() gives an empty string instead of failing when the
    // page has fewer entries.
    EXPECT_EQ(firstPage(&error).value(1), QStringLiteral("<p>own نيكوكار</p>")) << error.toStdString();

    // A name that would leave the two folders is refused before any file is looked for, even
    // when the file it points at is there.
    writeFile(home->file(QStringLiteral("Secret.html")), "<p>secret</p>");
    writeFile(home->file(QStringLiteral("Report/Donations.html")), "<p>{% include ../Secret %}</p>");
    EXPECT_TRUE(firstPage(&error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("«include» نام يك فايل قالب از پوشه هاي گزارش مي خواهد، نه «../Secret»")))
        << error.toStdString();

    writeFile(home->file(QStringLiteral("Report/Donations.html")), "<p>a</p>\n{% include Missing %}");
    EXPECT_TRUE(firstPage(&error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("قالب گزارش «Donations»، سطر 2 قالب: در «Missing»: فايل قالب گزارش «Missing.html» "
                                              "نه در پوشه «Report» برنامه پيدا شد و نه در پوشه «My Report»")))
        << error.toStdString();
}

TEST_P(ReportLaunch, StraightToThePdfPrinterWritesTheValuesAsTyped)
{
    // The flag passed below sends the report to the current printer without a preview, so the
    // printer has to be chosen beforehand.
    MDL_Current_Printer().name = MDL_Pdf_Printer();
    const QString pdf = home->file(QStringLiteral("out/report"));
    QDir().mkpath(home->file(QStringLiteral("out")));
    // Answers the question for a file name. It has no extension, and the report is expected under
    // the same name with .pdf added.
    prompter.files.push_back(pdf);
    MDL_Report_Signs(request(), true);
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
    const QStringList pages = pdfPages(pdf + QStringLiteral(".pdf"));
    // Stops the test here if there is no page, as pages[0] is read next.
    ASSERT_EQ(pages.size(), 1);
    // The escaping needed in the page's HTML must not reach the paper: the reader sees x<y & z,
    // not the entities.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("x<y & z"))) << pages[0].toStdString();
    // Compared without blanks, so the result does not hang on how the PDF's text is spaced.
    EXPECT_TRUE(squeezed(pages[0]).contains(QStringLiteral("موسسهآزمايشي4,000"))) << pages[0].toStdString();
}

TEST_P(ReportLaunch, ThePreviewShowsThePagesAndSavesThemAsPdf)
{
    const QString pdf = home->file(QStringLiteral("preview.pdf"));
    int darkPixels = 0;
    prompter.windows.insert(QStringLiteral("frmRPT"), [&](QDialog* dialog) {
        auto* preview = qobject_cast<ReportPreview*>(dialog);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(preview->pages()->currentPage(), 0);
        const QImage page = preview->pages()->pageImage(0);
        // Counts pixels darker than mid-grey; each comparison adds 0 or 1. A blank page would
        // leave the count at zero.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                darkPixels += qGray(page.pixel(x, y)) < 128;
        const double zoom = preview->pages()->zoom();
        preview->cmdZoomIn_Click();
        EXPECT_GT(preview->pages()->zoom(), zoom);
        // The file name must be waiting before the button is pressed, because the save asks for it
        // at once.
        prompter.files.push_back(pdf);
        preview->cmdPDF_Click();
        preview->cmdExit_Click();
        return int(QDialog::Rejected);
    });
    MDL_Report_Signs(request(), false);
    // Also fails when the preview never opened, since the count then stays at zero.
    EXPECT_GT(darkPixels, 100);
    EXPECT_EQ(pdfPages(pdf).size(), 1);
}

TEST_P(ReportLaunch, TheReceiptAndChartWindowsAreFilledAndShown)
{
    prompter.reject({"frmResid", "GfrmChart"});
    ReceiptTitles received;
    // The hook only builds the window and keeps the titles; showing it is left to the launch. The
    // object name is what lets the prompter recognise and close it, and the owner as parent sees
    // to its deletion.
    reportHooks().receiptWindow = [&](QWidget* owner, const ReceiptTitles& titles) {
        received = titles;
        auto* window = new QDialog(owner);
        window->setObjectName(QStringLiteral("frmResid"));
        return window;
    };
    MDL_Receipt_Titles(&owner, 42, 2, QStringLiteral("1,500"), QStringLiteral("1394/06/01"), QStringLiteral("بابت"),
                       QStringLiteral("صندوقدار"), QStringLiteral("طرف حساب"), 7);
    // The heading is chosen by the receipt's kind, here 2; the other arguments are passed on
    // unchanged.
    EXPECT_EQ(received.Titr_Resid, QStringLiteral("پرداخت نقدي به مددجويان"));
    EXPECT_EQ(received.C_Num, 42);
    EXPECT_EQ(received.Noe_Resid, 2);
    EXPECT_EQ(received.C_Price, QStringLiteral("1,500"));
    EXPECT_EQ(received.C_Babat, QStringLiteral("بابت"));
    EXPECT_EQ(received.C_Kelvash, QStringLiteral("صندوقدار"));
    EXPECT_EQ(received.C_Name_Hesab, QStringLiteral("طرف حساب"));
    EXPECT_EQ(received.C_Code, 7);
    // Kind 9 has no heading. The window is still built and shown, and the empty text replaces the
    // heading kept from the first call.
    MDL_Receipt_Titles(&owner, 1, 9, {}, {}, {}, {}, {}, 0);
    EXPECT_TRUE(received.Titr_Resid.isEmpty());

    reportHooks().chartWindow = [](QWidget* owner) {
        auto* window = new QDialog(owner);
        window->setObjectName(QStringLiteral("GfrmChart"));
        return window;
    };
    // The chart's kind and filter travel in globals, with the condition's text apart from its
    // bound values so that the 7 never becomes part of the SQL text.
    MDL_Open_Chart(&owner, 1, {QStringLiteral(" And Code_K = ?"), {7}});
    EXPECT_EQ(g_Noe_Chart, 1);
    EXPECT_EQ(g_Where_Chart.text, QStringLiteral(" And Code_K = ?"));
    EXPECT_EQ(g_Where_Chart.values, QVariantList{7});
    EXPECT_EQ(prompter.windowsShown,
              (QStringList{QStringLiteral("frmResid"), QStringLiteral("frmResid"), QStringLiteral("GfrmChart")}));
}

// Parameterised tests run only once they are instantiated; this gives the fixture its engines.
VELMARIS_ON_EVERY_ENGINE(ReportLaunch);
