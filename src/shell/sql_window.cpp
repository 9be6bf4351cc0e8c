/*
 * Runs typed SQL on a connection that belongs to the window and shows either its rows or a
 * message. SMA is the centre: it clears the last result, decides whether the text is a plain
 * SELECT, asks for confirmation if not, and hands the text to run or the split list to runList.
 * showOutcome then swaps the grid and the message list. The constructor opens the connection;
 * closing or destroying the window closes it.
 */
#include "shell/sql_window.h"

#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/named_controls.h"
#include "core/windows1256.h"
#include "db/dialect.h"
#include "db/sql_text.h"
#include "forms_common/form_keys.h"
#include "forms_common/form_look.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/grid_export.h"
#include "forms_common/input_helpers.h"
#include "report_engine/grid_print.h"
#include "shell/users.h"
#include "shell/window_table.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QUuid>
#include <QVBoxLayout>

namespace {
namespace SqlWindowTexts {
const QString Caption = QStringLiteral("SQL پردازشگر فرامين");
const QString Save = QStringLiteral("ذخيره");
const QString Open = QStringLiteral("اجرا از روي فايل");
const QString Export = QStringLiteral("خروجي اكسل");
const QString Print = QStringLiteral("چاپ");
const QString Exit = QStringLiteral("خروج");
const QString Warning = QStringLiteral("اين فرمان اجرايي است و ممكن است اطلاعات شما را حذف و يا تغيير دهد آيا "
                                       "مطمئن به ادامه هستيد؟");
const QString Done = QStringLiteral("فرمان با موفقيت اجرا شد");
const QString FileFilter = QStringLiteral("*.SQL");
const QString Unreadable = QStringLiteral("فايل خوانده نشد: ");
}

const QString Key = QStringLiteral("frmSQL");

// Qt keeps database connections by name, and adding one under a name in use replaces the earlier
// one. The random part keeps two of these windows from taking each other's connection.
QString ownConnectionName()
{
    return QStringLiteral("frmSQL_") + QUuid::createUuid().toString(QUuid::Id128);
}

// Nothing a SELECT that runs without the warning does may change data: should the reading of the
// text have taken a list for one statement, the connection still refuses every change.
class ReadOnlyRun {
public:
    // Works by scope: read-only from construction until destruction, so each way out of the block
    // lifts it again. Left on, it would make the next confirmed change on this connection fail.
    explicit ReadOnlyRun(Connection& connection)
        : m_connection(connection)
    {
        set(true);
    }
    ~ReadOnlyRun() { set(false); }

private:
    void set(bool on)
    {
        // Without an open connection there is no session to switch, and the destructor may also
        // meet one that has been closed meanwhile.
        if (!m_connection.isOpen())
            return;
        QSqlQuery query(m_connection.database());
        query.exec(m_connection.dialect().readOnlyStatement(on));
    }

    Connection& m_connection;
};

}

frmSQL::frmSQL(QWidget* parent)
    : ExitForm(parent, Key, SqlWindowTexts::Caption)
    , m_connection(ownConnectionName())
{
    createControls();
    layOut();
    // A window the guard turns down has its controls but never opens a connection.
    if (!MDL_Form_Guard(this))
        return;
    Form_Load(0);
    openConnection();
}

frmSQL::~frmSQL()
{
    // A window deleted without being closed gets no close event, so the connection is closed here
    // as well.
    m_connection.close();
}

void frmSQL::createControls()
{
    txtSQL = MDL_New_Control<QPlainTextEdit>(this, "txtSQL");
    // Statements are written left to right whatever the window's direction.
    txtSQL->setLayoutDirection(Qt::LeftToRight);
    txtSQL->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MSH = MDL_New_Control<QTableView>(this, "MSH");
    MSH->setLayoutDirection(Qt::LeftToRight);
    MSH->hide();
    ListError = MDL_New_Control<QListWidget>(this, "ListError");
    ListError->setLayoutDirection(Qt::LeftToRight);
    cmdSave = MDL_New_Control<QPushButton>(this, "cmdSave", SqlWindowTexts::Save);
    cmdOpen = MDL_New_Control<QPushButton>(this, "cmdOpen", SqlWindowTexts::Open);
    cmdExport = MDL_New_Control<QPushButton>(this, "cmdExport", SqlWindowTexts::Export);
    cmd_MSHPrint = MDL_New_Control<QPushButton>(this, "cmd_MSHPrint", SqlWindowTexts::Print);
    cmdExit = MDL_New_Control<QPushButton>(this, "cmdExit", SqlWindowTexts::Exit);
}

void frmSQL::layOut()
{
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSave, cmdOpen, cmdExport, cmd_MSHPrint})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(txtSQL, 2);
    page->addWidget(MSH, 3);
    page->addWidget(ListError, 3);
    page->addLayout(buttons);
    resize(820, 560);
}

void frmSQL::openConnection()
{
    // A failed open is reported but the window stays; statements run afterwards have no open
    // connection to work on.
    const OpenResult opened = MDL_Open_On_Engine(m_connection, g_DBName_H, false);
    if (!opened.ok)
        MDL_Error_Handler(this, opened.error, QStringLiteral("frmSQL"));
}

void frmSQL::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    txtSQL->setFocus(Qt::OtherFocusReason);
}

bool frmSQL::Form_KeyDown(QKeyEvent* event)
{
    // The modifiers must be exactly Ctrl: Ctrl with Shift or Alt is not passed on, while F12
    // counts with any modifier.
    if (event->key() == Qt::Key_F12 || event->modifiers() == Qt::ControlModifier)
        return MDL_Form_KeyDown(this, event->key());
    return false;
}

void frmSQL::closeEvent(QCloseEvent* event)
{
    // The closed window may live on for a while before it is deleted; the database session does
    // not wait for that.
    m_connection.close();
    Form::closeEvent(event);
}

void frmSQL::CmdSave_Click()
{
    if (!txtSQL->toPlainText().isEmpty())
        SMA();
}

// No headings, no rows: the grid as before any statement ran.
void frmSQL::clearGrid()
{
    // Both pointers are fetched before setModel(nullptr), after which the view no longer gives
    // them out. Qt leaves the old selection model to the caller, hence its deletion here; the data
    // model is deleted only if the grid is its parent, since another owner may still use it.
    QAbstractItemModel* previous = MSH->model();
    QItemSelectionModel* selection = MSH->selectionModel();
    MSH->setModel(nullptr);
    if (selection)
        selection->deleteLater();
    if (previous && previous->parent() == MSH)
        previous->deleteLater();
}

// Message list and grid are emptied before the question is asked, so a declined warning leaves
// both blank and no old result can be taken for the new one.
void frmSQL::SMA()
{
    ListError->clear();
    const QString sql = txtSQL->toPlainText().trimmed();
    clearGrid();
    // Undoes the disabling that an earlier confirmed statement left behind; export stays off only
    // after a statement that is not a plain SELECT.
    cmdExport->setEnabled(true);
    const Dialect& dialect = m_connection.dialect();
    const bool plainSelect = MDL_Is_Plain_Select(sql, dialect);
    if (!plainSelect) {
        if (MDL_Msgbox(SqlWindowTexts::Warning, MsgKind::StopQuestion, windowTitle()) != MsgAnswer::Yes)
            return;
        cmdExport->setEnabled(false);
    }
    const QStringList statements = MDL_Split_Statements(sql, dialect);
    bool ok = false;
    if (plainSelect) {
        // Lives only to the end of this block, so the connection takes changes again before the
        // outcome is shown.
        ReadOnlyRun readOnly(m_connection);
        ok = run(sql);
    } else {
        // Only a list of two or more gets the transaction of runList; a single statement goes to
        // the engine as typed.
        ok = statements.size() > 1 ? runList(statements) : run(sql);
    }
    showOutcome(ok);
}

bool frmSQL::run(const QString& sql)
{
    return MDL_Grid_Fill(MSH, m_connection, sql, {.highlight = true, .fontColumns = 1});
}

// A confirmed list runs statement by statement in one transaction, on both engines alike: all
// of it or none; the grid shows what the last statement gave.
bool frmSQL::runList(const QStringList& statements)
{
    // The list must not be empty, as first() and last() are used unchecked; SMA calls this only
    // with more than one statement.
    QSqlDatabase db = m_connection.database();
    if (!db.transaction()) {
        MDL_Error_Handler(this, db.lastError(), statements.first(), QStringLiteral("frmSQL"));
        return false;
    }
    // Stops short of the last statement: of three, 0 and 1 run as commands and 2 goes through run,
    // which fills the grid.
    for (qsizetype i = 0; i + 1 < statements.size(); ++i) {
        if (!MDL_Command_Recordset(m_connection, statements[i], true)) {
            db.rollback();
            return false;
        }
    }
    if (!run(statements.last())) {
        // Undoes the earlier statements too, and the grid is emptied so that it shows nothing of a
        // list that was taken back.
        db.rollback();
        clearGrid();
        return false;
    }
    if (db.commit())
        return true;
    // A deferred check fails only here; the list is gone, so are its rows.
    MDL_Error_Handler(this, db.lastError(), statements.last(), QStringLiteral("frmSQL"));
    // Comes after the error report because lastError() may be replaced by the next call on the
    // database.
    db.rollback();
    clearGrid();
    return false;
}

void frmSQL::showOutcome(bool ok)
{
    // The text comes from the program-wide last error, so this has to follow the run directly,
    // before another failure overwrites it.
    if (!ok) {
        ListError->addItem(QStringLiteral("Error ") + QString::number(g_Last_Err_Number) + QStringLiteral(" : ")
                           + g_Last_Err_Text);
        MSH->hide();
        ListError->show();
        return;
    }
    ListError->addItem(SqlWindowTexts::Done);
    // A statement that gave a result has at least one column heading; one that changed rows, none.
    const QAbstractItemModel* model = MSH->model();
    // A missing model, no columns or a blank first heading all count as no result, and the message
    // list is shown in place of the grid.
    const bool rows = model && model->columnCount() > 0
                      && !model->headerData(0, Qt::Horizontal).toString().isEmpty();
    MSH->setVisible(rows);
    ListError->setVisible(!rows);
}

void frmSQL::cmdOpen_Click()
{
    const QString path = MDL_File_Dialog(this, QStringLiteral("*.SQL"), SqlWindowTexts::FileFilter, windowTitle(),
                                         MDL_Program_Folder() + QLatin1Char('/'));
    // An empty path means no file was chosen; the text already typed stays.
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MDL_Msgbox(SqlWindowTexts::Unreadable + path, MsgKind::Warning, windowTitle());
        return;
    }
    // Loading only replaces the text; nothing runs until SMA is called, so a loaded file meets the
    // same check and warning as typed text.
    txtSQL->setPlainText(MDL_Decode_Text_File(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmSQL::cmdExport_Click()
{
    MDL_Excell_Fill_Data(MSH);
}

// An empty caption: the preview is titled after the window.
void frmSQL::cmd_MSHPrint_Click()
{
    QString caption;
    MDL_Grid_Print(MSH, caption, true, 1);
}

void MDL_Register_Sql_Window()
{
    // Only the way to make the window is stored; each call of the function creates a new frmSQL
    // for the given owner.
    MDL_Register_Form(Key, [](QWidget* owner) { return new frmSQL(owner); });
}
