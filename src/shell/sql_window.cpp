#include "shell/sql_window.h"

#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/sql_text.h"
#include "core/windows1256.h"
#include "forms_common/form_keys.h"
#include "forms_common/form_look.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/grid_export.h"
#include "forms_common/grid_print.h"
#include "forms_common/input_helpers.h"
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
namespace Texts {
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
constexpr int CriticalQuestion = 5;

QString ownConnectionName()
{
    return QStringLiteral("frmSQL_") + QUuid::createUuid().toString(QUuid::Id128);
}

// A PostgreSQL server that reads a backslash as an escape in every quoted text.
bool backslashEscapes(Connection& connection)
{
    if (connection.engine() != Engine::PostgreSQL || !connection.isOpen())
        return false;
    QSqlQuery query(connection.database());
    return query.exec(QStringLiteral("SHOW standard_conforming_strings")) && query.next()
           && query.value(0).toString() == QLatin1String("off");
}

// Nothing a SELECT that runs without the warning does may change data: on PostgreSQL a statement
// the reading of the text took for one SELECT still runs in a read-only transaction.
class ReadOnlyRun {
public:
    explicit ReadOnlyRun(Connection& connection)
        : m_connection(connection.engine() == Engine::PostgreSQL ? &connection : nullptr)
    {
        set(true);
    }
    ~ReadOnlyRun() { set(false); }

private:
    void set(bool on)
    {
        if (!m_connection || !m_connection->isOpen())
            return;
        QSqlQuery query(m_connection->database());
        query.exec(on ? QStringLiteral("SET default_transaction_read_only = on")
                      : QStringLiteral("SET default_transaction_read_only = off"));
    }

    Connection* m_connection;
};

}

frmSQL::frmSQL(QWidget* parent)
    : Form(parent)
    , m_connection(ownConnectionName())
{
    setObjectName(Key);
    setWindowTitle(Texts::Caption);
    createControls();
    layOut();
    if (!MDL_Form_Guard(this))
        return;
    Form_Load(0);
    openConnection();
}

frmSQL::~frmSQL()
{
    m_connection.close();
}

void frmSQL::createControls()
{
    txtSQL = new QPlainTextEdit(this);
    txtSQL->setObjectName(QStringLiteral("txtSQL"));
    // Statements are written left to right whatever the window's direction.
    txtSQL->setLayoutDirection(Qt::LeftToRight);
    txtSQL->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MSH = new QTableView(this);
    MSH->setObjectName(QStringLiteral("MSH"));
    MSH->setLayoutDirection(Qt::LeftToRight);
    MSH->hide();
    ListError = new QListWidget(this);
    ListError->setObjectName(QStringLiteral("ListError"));
    ListError->setLayoutDirection(Qt::LeftToRight);
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdSave = button("cmdSave", Texts::Save);
    cmdOpen = button("cmdOpen", Texts::Open);
    cmdExport = button("cmdExport", Texts::Export);
    cmd_MSHPrint = button("cmd_MSHPrint", Texts::Print);
    cmdExit = button("cmdExit", Texts::Exit);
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
    if (event->key() == Qt::Key_F12 || event->modifiers() == Qt::ControlModifier)
        return MDL_Form_KeyDown(this, event->key());
    return false;
}

void frmSQL::closeEvent(QCloseEvent* event)
{
    m_connection.close();
    Form::closeEvent(event);
}

void frmSQL::cmdExit_Click()
{
    MDL_Form_Close(this);
}

void frmSQL::CmdSave_Click()
{
    if (!txtSQL->toPlainText().isEmpty())
        SMA();
}

// No headings, no rows: the grid as before any statement ran.
void frmSQL::clearGrid()
{
    QAbstractItemModel* previous = MSH->model();
    QItemSelectionModel* selection = MSH->selectionModel();
    MSH->setModel(nullptr);
    if (selection)
        selection->deleteLater();
    if (previous && previous->parent() == MSH)
        previous->deleteLater();
}

void frmSQL::SMA()
{
    ListError->clear();
    const QString sql = txtSQL->toPlainText().trimmed();
    clearGrid();
    cmdExport->setEnabled(true);
    const SqlLexing lexing{m_connection.engine(), backslashEscapes(m_connection)};
    const bool plainSelect = MDL_Is_Plain_Select(sql, lexing);
    if (!plainSelect) {
        if (MDL_Msgbox(Texts::Warning, CriticalQuestion, windowTitle()) != 6)
            return;
        cmdExport->setEnabled(false);
    }
    const QStringList statements = MDL_Split_Statements(sql, lexing);
    bool ok = false;
    if (plainSelect) {
        ReadOnlyRun readOnly(m_connection);
        ok = run(sql);
    } else {
        ok = statements.size() > 1 ? runList(statements) : run(sql);
    }
    showOutcome(ok);
}

bool frmSQL::run(const QString& sql)
{
    return MDL_Grid_Fill(MSH, m_connection, sql, true, -1, -1, 1, false);
}

// A confirmed list runs statement by statement in one transaction, on both engines alike: all
// of it or none; the grid shows what the last statement gave.
bool frmSQL::runList(const QStringList& statements)
{
    QSqlDatabase db = m_connection.database();
    if (!db.transaction()) {
        MDL_Error_Handler(this, db.lastError(), statements.first(), QStringLiteral("frmSQL"));
        return false;
    }
    for (qsizetype i = 0; i + 1 < statements.size(); ++i) {
        if (!MDL_Command_Recordset(m_connection, statements[i], true)) {
            db.rollback();
            return false;
        }
    }
    if (!run(statements.last())) {
        db.rollback();
        clearGrid();
        return false;
    }
    return db.commit();
}

void frmSQL::showOutcome(bool ok)
{
    if (!ok) {
        ListError->addItem(QStringLiteral("Error ") + QString::number(g_Last_Err_Number) + QStringLiteral(" : ")
                           + g_Last_Err_Text);
        MSH->hide();
        ListError->show();
        return;
    }
    ListError->addItem(Texts::Done);
    // A statement that gave a result has at least one column heading; one that changed rows, none.
    const QAbstractItemModel* model = MSH->model();
    const bool rows = model && model->columnCount() > 0
                      && !model->headerData(0, Qt::Horizontal).toString().isEmpty();
    MSH->setVisible(rows);
    ListError->setVisible(!rows);
}

void frmSQL::cmdOpen_Click()
{
    const QString path = MDL_File_Dialog(this, QStringLiteral("*.SQL"), Texts::FileFilter, windowTitle(),
                                         MDL_Program_Folder() + QLatin1Char('/'));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MDL_Msgbox(Texts::Unreadable + path, 1, windowTitle());
        return;
    }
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
    MDL_Register_Form(Key, [](QWidget* owner) { return new frmSQL(owner); });
}
