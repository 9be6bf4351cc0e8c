/*
 * Turns a failed database call into an AppError with a number and a kind, then decides from tables
 * what the user sees and where the failure is recorded. Classification reads the driver's native
 * code and the first word of the statement. Reporting looks the kind up in handlerRows and shows a
 * message box, the error window, both in turn, or nothing. The other handler overloads end in the
 * one that takes an AppError, which sets the last-error globals and writes Log.log before it shows
 * anything. A kind without a row falls through to the error window.
 */
#include "core/error_handler.h"

#include "core/clock.h"
#include "core/error_window.h"
#include "core/globals.h"
#include "core/logs.h"
#include "core/msgbox.h"
#include "core/prompter.h"
#include "core/status_socket.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QWidget>
#include <utility>

namespace {

// The handler's texts, as the user reads them.
namespace ErrorHandlerTexts {
// In order: "this code is a duplicate", "this account has been used and cannot be deleted", "the
// code you entered is not in the database" and "database not found, please check the database".
constexpr const char* Duplicate = "اين كد تكراري است";
constexpr const char* InUse = "اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد";
constexpr const char* MissingReference = "كد ورودي شما در بانك اطلاعاتي موجود نمي باشد";
constexpr const char* DatabaseNotFound = "بانك اطلاعاتي پيدا نشد، لطفا بانك اطلاعاتي را چك نمائيد";
// "The database could not be read; its place cannot be reached:", "...; its file cannot be
// reached:", "...; its file is not a database or is damaged:" and "... could not be made there:",
// followed by the place and the reason.
constexpr const char* DatabaseUnreadable = "بانك اطلاعاتي خوانده نشد، محل آن در دسترس نيست:";
constexpr const char* DatabaseFileUnreadable = "بانك اطلاعاتي خوانده نشد، فايل آن در دسترس نيست:";
constexpr const char* DatabaseDamaged = "بانك اطلاعاتي خوانده نشد، فايل آن بانك اطلاعاتي نيست يا خراب است:";
constexpr const char* DatabaseNotCreated = "بانك اطلاعاتي در اين محل ساخته نشد:";
// "Reason: ", put before AppError::reason on the last line of a text that carries place and
// reason.
constexpr const char* Reason = "علت: ";
// "The program was not installed completely, please install it again."
constexpr const char* NotInstalled = "نصب برنامه كامل انجام نشده است لطفا برنامه را مجدد نصب نمائيد";
constexpr const char* ErrorWord = "خطا";
// "Error number "; the trailing space matters, since MDL_Error_Show appends the number directly.
constexpr const char* ErrorNumberTitle = "خطاي شماره ";
}

// ---- Classification: driver code -> condition -> (number, kind) --------------------------

enum class Condition {
    // No table knew the code. It becomes Fail with kind Other, which has no handler row and so
    // opens the error window.
    Unknown,
    Unique,
    ForeignKey,
    // A broken constraint that is neither a duplicate nor a reference, such as a null in a NOT
    // NULL column. No short message fits it, so its kind is Other, but the number stays
    // StatementFailed.
    Integrity,
    DatabaseMissing,
    Damaged,
    ConnectionLost,
    ServerUnreachable,
};

// One entry of a code table. Codes are compared as whole strings, so the order of rows in these
// tables has no effect, unlike in outcomes.
struct CodeRow {
    const char* code;
    Condition condition;
};

// SQLite result codes as QSQLITE reports them (extended codes are on). A code that is not
// listed is looked up again by its primary code, the low byte.
constexpr CodeRow sqliteCodes[] = {
    {"1555", Condition::Unique},          // SQLITE_CONSTRAINT_PRIMARYKEY
    {"2067", Condition::Unique},          // SQLITE_CONSTRAINT_UNIQUE
    {"2579", Condition::Unique},          // SQLITE_CONSTRAINT_ROWID
    {"787", Condition::ForeignKey},       // SQLITE_CONSTRAINT_FOREIGNKEY
    {"19", Condition::Integrity},         // SQLITE_CONSTRAINT: not null, check, ...
    {"14", Condition::DatabaseMissing},   // SQLITE_CANTOPEN
    {"26", Condition::Damaged},           // SQLITE_NOTADB: the file is there
    {"11", Condition::Damaged},           // SQLITE_CORRUPT
};

// PostgreSQL SQLSTATE codes. A code that is not listed is looked up again by its class, the
// first two characters.
constexpr CodeRow postgresCodes[] = {
    {"23505", Condition::Unique},             // unique_violation
    {"23503", Condition::ForeignKey},         // foreign_key_violation
    {"23", Condition::Integrity},             // integrity constraint violation
    {"3D000", Condition::DatabaseMissing},    // invalid_catalog_name
    {"3F000", Condition::DatabaseMissing},    // invalid_schema_name
    {"08001", Condition::ServerUnreachable},  // sqlclient_unable_to_establish_sqlconnection
    {"08004", Condition::ServerUnreachable},  // sqlserver_rejected_establishment_of_sqlconnection
    {"57P03", Condition::ServerUnreachable},  // cannot_connect_now
    {"08", Condition::ConnectionLost},        // connection exception
    {"57P01", Condition::ConnectionLost},     // admin_shutdown
    {"57P02", Condition::ConnectionLost},     // crash_shutdown
};

// The statement's leading keyword, as far as it changes the meaning of an error: the same foreign
// key violation is InUse for a DELETE and MissingReference for an INSERT.
enum class Verb { Any, Insert, Update, Delete };

// Maps a condition and a verb to the number and kind reported. A row for a specific verb has to
// stand before the Any row of its condition, or it is never reached: a duplicate in an UPDATE
// would then come out as DuplicateKey.
struct OutcomeRow {
    Condition condition;
    Verb verb;  // Any matches every statement
    qint32 number;
    ErrorKind kind;
};

// First matching row wins.
constexpr OutcomeRow outcomes[] = {
    {Condition::Unique, Verb::Update, ErrorNumber::ChangesRejected, ErrorKind::DuplicateChange},
    {Condition::Unique, Verb::Any, ErrorNumber::StatementFailed, ErrorKind::DuplicateKey},
    {Condition::ForeignKey, Verb::Delete, ErrorNumber::StatementFailed, ErrorKind::InUse},
    {Condition::ForeignKey, Verb::Update, ErrorNumber::StatementFailed, ErrorKind::UpdateConflict},
    {Condition::ForeignKey, Verb::Insert, ErrorNumber::StatementFailed, ErrorKind::MissingReference},
    {Condition::ForeignKey, Verb::Any, ErrorNumber::StatementFailed, ErrorKind::Other},
    {Condition::Integrity, Verb::Any, ErrorNumber::StatementFailed, ErrorKind::Other},
    {Condition::DatabaseMissing, Verb::Any, ErrorNumber::StatementFailed, ErrorKind::DatabaseNotFound},
    {Condition::Damaged, Verb::Any, ErrorNumber::Fail, ErrorKind::DatabaseDamaged},
    {Condition::ConnectionLost, Verb::Any, ErrorNumber::Fail, ErrorKind::ConnectionLost},
    {Condition::ServerUnreachable, Verb::Any, ErrorNumber::Fail, ErrorKind::ServerUnreachable},
    {Condition::Unknown, Verb::Any, ErrorNumber::Fail, ErrorKind::Other},
};

// N is deduced from the array, so one function searches both tables. The result points into a
// constant table and stays valid; it is null when the code is not listed.
template <std::size_t N>
const CodeRow* findCode(const CodeRow (&table)[N], const QString& code)
{
    for (const CodeRow& row : table) {
        if (code == QLatin1String(row.code))
            return &row;
    }
    return nullptr;
}

// Tells the engines apart by the shape of the code alone, without asking the connection which
// driver it uses. An error without a code can only be judged by its Qt type: a connection error
// counts as an unreachable server.
Condition conditionOf(const QSqlError& error)
{
    const QString code = error.nativeErrorCode().trimmed();
    if (code.isEmpty())
        return error.type() == QSqlError::ConnectionError ? Condition::ServerUnreachable : Condition::Unknown;
    // A SQLSTATE always has five characters; SQLite's codes are decimal numbers below 10000.
    if (code.size() == 5) {
        // The exact code goes first so that it can differ from its class: 08001 is
        // ServerUnreachable, while 08006 is not listed and falls back to "08", ConnectionLost.
        // 57014 has no row under "57" either and stays Unknown.
        const CodeRow* row = findCode(postgresCodes, code);
        if (!row)
            row = findCode(postgresCodes, code.left(2));
        return row ? row->condition : Condition::Unknown;
    }
    const CodeRow* row = findCode(sqliteCodes, code);
    bool numeric = false;
    // An extended SQLite code keeps its primary code in the low byte: 1299 (a NOT NULL violation)
    // is 5 * 256 + 19, so it is found again as 19, Integrity. Text that is not a number skips this
    // second lookup.
    const int value = code.toInt(&numeric);
    if (!row && numeric)
        row = findCode(sqliteCodes, QString::number(value & 0xFF));
    return row ? row->condition : Condition::Unknown;
}

// Reads only the first word, in any letter case, after leading spaces and opening parentheses. A
// statement that begins otherwise, with WITH or a comment for example, gives Any, as does an empty
// one; a foreign key violation there gets kind Other.
Verb verbOf(const QString& statement)
{
    qsizetype start = 0;
    while (start < statement.size() && (statement.at(start).isSpace() || statement.at(start) == QLatin1Char('(')))
        ++start;
    qsizetype end = start;
    while (end < statement.size() && statement.at(end).isLetter())
        ++end;
    const QString word = statement.mid(start, end - start).toUpper();
    // REPLACE writes a row as INSERT does, so a reference it breaks is likewise a code that does
    // not exist.
    if (word == QLatin1String("INSERT") || word == QLatin1String("REPLACE"))
        return Verb::Insert;
    if (word == QLatin1String("UPDATE"))
        return Verb::Update;
    if (word == QLatin1String("DELETE"))
        return Verb::Delete;
    return Verb::Any;
}

// ---- The handler's message table ---------------------------------------------------------

// Window: the error window, the row's text with the place and the reason describing the error.
enum class Shown { Message, Nothing, MessageAndWindow, Window };
// Where a message box takes its title from: g_Title_Pr, the caption of the form that failed, or
// the fixed word for "error".
enum class TitleFrom { ProgramTitle, FormCaption, ErrorWord };

// Whether the message goes on with the error's place and reason.
enum class Detail { None, PlaceAndReason };

// How one kind of error is told. `text` may be null only where `shown` is Nothing, because the
// other rows have their text read by rowText. `boxKind` and `title` count only for rows that open
// a message box.
struct HandlerRow {
    ErrorKind kind;
    Shown shown;
    const char* text;
    MsgKind boxKind;
    TitleFrom title;
    Detail detail = Detail::None;
};

// Kinds that are not listed are shown in the error window.
constexpr HandlerRow handlerRows[] = {
    {ErrorKind::DuplicateKey, Shown::Message, ErrorHandlerTexts::Duplicate, MsgKind::Notice, TitleFrom::ProgramTitle},
    {ErrorKind::DuplicateChange, Shown::Message, ErrorHandlerTexts::Duplicate, MsgKind::Notice, TitleFrom::ProgramTitle},
    {ErrorKind::InUse, Shown::Message, ErrorHandlerTexts::InUse, MsgKind::Notice, TitleFrom::FormCaption},
    {ErrorKind::UpdateConflict, Shown::Nothing, nullptr, MsgKind::Notice, TitleFrom::ProgramTitle},
    {ErrorKind::MissingReference, Shown::Message, ErrorHandlerTexts::MissingReference, MsgKind::Notice, TitleFrom::FormCaption},
    {ErrorKind::DatabaseNotFound, Shown::Message, ErrorHandlerTexts::DatabaseNotFound, MsgKind::Notice, TitleFrom::FormCaption},
    {ErrorKind::DatabaseUnreadable, Shown::Message, ErrorHandlerTexts::DatabaseUnreadable, MsgKind::Stop,
     TitleFrom::ProgramTitle, Detail::PlaceAndReason},
    {ErrorKind::DatabaseFileUnreadable, Shown::Message, ErrorHandlerTexts::DatabaseFileUnreadable, MsgKind::Stop,
     TitleFrom::ProgramTitle, Detail::PlaceAndReason},
    {ErrorKind::DatabaseDamaged, Shown::Window, ErrorHandlerTexts::DatabaseDamaged, MsgKind::Stop,
     TitleFrom::ProgramTitle, Detail::PlaceAndReason},
    {ErrorKind::DatabaseNotCreated, Shown::Message, ErrorHandlerTexts::DatabaseNotCreated, MsgKind::Stop,
     TitleFrom::ProgramTitle, Detail::PlaceAndReason},
    {ErrorKind::MissingComponent, Shown::MessageAndWindow, ErrorHandlerTexts::NotInstalled, MsgKind::Stop, TitleFrom::ErrorWord},
};

// Null means the kind has no row, which the handler treats as a case for the error window, not as
// a failure.
const HandlerRow* handlerRowFor(ErrorKind kind)
{
    for (const HandlerRow& row : handlerRows) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

// Accepts null, for errors raised without a window or whose window has gone by the time they are
// logged.
QString formCaption(QWidget* form)
{
    return form ? form->windowTitle() : QString();
}

QString titleFor(TitleFrom from, const QString& caption)
{
    switch (from) {
    case TitleFrom::ProgramTitle:
        return g_Title_Pr;
    case TitleFrom::FormCaption:
        return caption;
    case TitleFrom::ErrorWord:
        return QString::fromUtf8(ErrorHandlerTexts::ErrorWord);
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn about an enumerator left out.
    return {};
}

// Place and reason must be filled in by whoever builds the AppError: MDL_Classify_Error sets only
// number, description and kind.
QString rowText(const HandlerRow& row, const AppError& error)
{
    const QString text = QString::fromUtf8(row.text);
    return row.detail == Detail::PlaceAndReason ? MDL_With_Place_And_Reason(text, error) : text;
}

void showMessage(const HandlerRow& row, const QString& caption, const AppError& error)
{
    MDL_Msgbox(rowText(row, error), row.boxKind, titleFor(row.title, caption));
}

// The error as the logs and the error window tell it: a window row's own text says what failed.
AppError described(const AppError& error, const HandlerRow* row)
{
    if (!row || row->shown != Shown::Window)
        return error;
    // Works on a copy, so the caller's error keeps the driver's own description. The new one goes
    // to g_Last_Err_Text, both logs and the error window alike.
    AppError told = error;
    told.description = rowText(*row, error);
    return told;
}

QString nowTime()
{
    return MDL_Now().time().toString(QStringLiteral("HH:mm:ss"));
}

// Holds the replacement sender. Being local to the function, it is constructed on first use, so it
// is ready even for an error raised while other static objects are being set up. The reference
// lets MDL_Set_Status_Sender assign to it.
StatusSender& statusSender()
{
    static StatusSender sender;
    return sender;
}

void sendStatus(qint32 kind, const QString& text)
{
    // Datagrams are best effort: whatever the socket does, the error goes on to the user.
    try {
        // An empty std::function tests false, which selects the real socket.
        if (const StatusSender& replacement = statusSender())
            replacement(kind, text);
        else
            MDL_Socket_Send(kind, text);
    } catch (...) {
    }
}

// Callers that only know the number 429 mean a missing component.
ErrorKind kindOf(const AppError& error)
{
    // Only kind Other is reinterpreted; a kind the caller set explicitly wins over the number. The
    // result picks the table row and is not written back into the error.
    if (error.kind == ErrorKind::Other && error.number == ErrorNumber::MissingComponent)
        return ErrorKind::MissingComponent;
    return error.kind;
}

}

// Three lines result: the text, the place, and the reason behind its heading. An empty place still
// leaves its line, so the layout does not shift.
QString MDL_With_Place_And_Reason(const QString& text, const AppError& error)
{
    return text + QLatin1Char('\n') + error.place + QLatin1Char('\n') + QString::fromUtf8(ErrorHandlerTexts::Reason)
           + error.reason;
}

// Example: SQLite code 2067 is Unique; with "UPDATE ..." the first row matches and gives
// ChangesRejected and DuplicateChange, with "INSERT ..." the second gives StatementFailed and
// DuplicateKey.
AppError MDL_Classify_Error(const QSqlError& error, const QString& statement)
{
    const Condition condition = conditionOf(error);
    const Verb verb = verbOf(statement);
    for (const OutcomeRow& row : outcomes) {
        if (row.condition == condition && (row.verb == Verb::Any || row.verb == verb))
            return {row.number, error.text(), row.kind};
    }
    // Every condition has an Any row in outcomes, so this is reached only if a new Condition is
    // added without one.
    return {ErrorNumber::Fail, error.text(), ErrorKind::Other};
}

AppError MDL_Classify_Error(const QSqlQuery& failed)
{
    AppError error = MDL_Classify_Error(failed.lastError(), failed.lastQuery());
    const QSqlDriver* driver = failed.driver();
    // Only an error that got no specific kind is reconsidered, so a recognised duplicate or
    // reference violation keeps its meaning even if the connection closed afterwards. The number
    // is reset too, since Other can also carry StatementFailed.
    if (error.kind == ErrorKind::Other && driver && !driver->isOpen()) {
        error.number = ErrorNumber::Fail;
        error.kind = ErrorKind::ConnectionLost;
    }
    return error;
}

namespace {
// Describes the latest error only: MDL_Error_Handler sets it anew on each call, so it has to be
// asked before another error is handled.
bool lastErrorUnshown = false;
}

bool MDL_Last_Error_Unshown()
{
    return lastErrorUnshown;
}

// The caption is taken first, while the form certainly exists, because the modal windows below run
// event loops in which it can be destroyed. From then on the form is reached through `owner`,
// which turns null in that case.
void MDL_Error_Handler(QWidget* form, const AppError& given, const QString& sender)
{
    // The form may go away while a modal window is open above it.
    const QPointer<QWidget> owner(form);
    const QString caption = formCaption(form);
    const HandlerRow* row = handlerRowFor(kindOf(given));
    const AppError error = described(given, row);
    g_Last_Err_Number = error.number;
    g_Last_Err_Text = error.description;
    MDL_Activity_Log(form, error.number, error.description, sender);

    // Set before the early returns, so an error that does show a message clears what an ignored
    // update conflict left behind.
    lastErrorUnshown = row && row->shown == Shown::Nothing;
    // A plain message stays out of Error.log and sends no status datagram; Log.log already has it.
    if (row && row->shown == Shown::Message) {
        showMessage(*row, caption, error);
        return;
    }
    if (row && row->shown == Shown::Nothing)
        return;
    if (row && row->shown == Shown::MessageAndWindow) {
        // Logged before the two modal windows, so the record does not depend on the user closing
        // them. The form is closed last, and only if it still exists.
        MDL_Error_Log(owner, error.number, error.description, sender);
        showMessage(*row, caption, error);
        MDL_Error_Show(error.number, error.description, sender);
        if (owner)
            owner->close();
        return;
    }
    // The provider's own numbers are shown before they are logged, every other after.
    if (error.number == ErrorNumber::ChangesRejected || error.number == ErrorNumber::StatementFailed) {
        // A NOT NULL violation comes this way with StatementFailed. The form may be gone once the
        // window closes; Error.log then gets an empty caption.
        MDL_Error_Show(error.number, error.description, sender);
        MDL_Error_Log(owner, error.number, error.description, sender);
    } else {
        MDL_Error_Log(owner, error.number, error.description, sender);
        MDL_Error_Show(error.number, error.description, sender);
    }
}

// With kind Other the number alone decides: 429 gives the missing component message, any other
// number the error window.
void MDL_Error_Handler(QWidget* form, qint32 number, const QString& description, const QString& sender)
{
    MDL_Error_Handler(form, AppError{number, description, ErrorKind::Other}, sender);
}

void MDL_Error_Handler(QWidget* form, const QSqlError& error, const QString& statement, const QString& sender)
{
    MDL_Error_Handler(form, MDL_Classify_Error(error, statement), sender);
}

void MDL_Error_Handler(QWidget* form, const QSqlQuery& failed, const QString& sender)
{
    MDL_Error_Handler(form, MDL_Classify_Error(failed), sender);
}

// The globals must be filled before frmError is constructed, because its constructor reads them.
// Numbers appear signed, so StatementFailed reads -2147217873. The call returns when the prompter
// is done with the window.
void MDL_Error_Show(qint32 number, const QString& description, const QString& sender)
{
    const QString crlf = QStringLiteral("\r\n");
    g_Error_Title = QString::fromUtf8(ErrorHandlerTexts::ErrorNumberTitle) + QString::number(number);
    g_Error_Text = QStringLiteral("Date : (") + MDL_Log_Date() + QStringLiteral(")")
                   + QLocale::system().toString(MDL_Now(), QLocale::ShortFormat) + crlf
                   + QStringLiteral("ErrorNumber : ") + QString::number(number) + crlf
                   + QStringLiteral("Description : ") + description + crlf + QStringLiteral("ErrSender : ") + sender;
    frmError window(QApplication::activeWindow());
    prompter().exec(&window);
}

// The datagram reads "number {sender}: description". It goes out before the line is written, and
// sendStatus swallows its exceptions, so a failing socket cannot keep the error out of the file.
void MDL_Error_Log(QWidget* form, qint32 number, const QString& description, const QString& sender)
{
    sendStatus(2, QString::number(number) + QStringLiteral(" {") + sender + QStringLiteral("}: ") + description);
    MDL_Append_Log(QStringLiteral("Error.log"), {QString::number(number), MDL_Log_Date(), nowTime(), description, sender,
                                                 formCaption(form)});
}

void MDL_Activity_Log(QWidget*, qint32 number, const QString& description, const QString& sender)
{
    // The empty last field stands where Error.log has the form's caption, so lines of both logs
    // have six fields.
    MDL_Append_Log(QStringLiteral("Log.log"),
                   {QString::number(number), MDL_Log_Date(), nowTime(), description, sender, QString()});
}

// Takes effect from the next error sent; the previous sender is dropped.
void MDL_Set_Status_Sender(StatusSender sender)
{
    statusSender() = std::move(sender);
}
