/*
 * Turns the program's arguments into one request and carries it out at start-up. The arguments are
 * joined into a stored text, split again at commas and tabs, and read into a CommandLineRequest;
 * reading acts on nothing, so a refused line ends in its report alone. MDL_Command_Line then goes
 * through help, login, statements and restore in that order and returns false when the start-up is
 * not to go on. Login and statements run through hooks that have to be filled in before that call,
 * while a restore is only noted in globals here.
 */
#include "core/command_line.h"

#include "core/backup_restore.h"
#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/msgbox.h"

namespace {

namespace CommandLineTexts {
const QString Publisher = QStringLiteral("Velmaris");
const QString HelpLines[] = {
    QStringLiteral("Command Line Arguments Help:"),
    QStringLiteral("   /H                                                         (Help Command)"),
    QStringLiteral("   /U, Username, Pasword                       (Fast User Mode)"),
    QStringLiteral("   /R, Database Name, BackUp File Dir    (Restore Databae From Back Up File)"),
};
// Spells the limit out in words, so it has to change together with CommandLineMaxArguments.
const QString TooMany = QStringLiteral("خط فرمان بيش از ده آرگومان دارد؛ برنامه بدون اجراي آن بسته مي شود.");
const QString Unknown = QStringLiteral("آرگومان ناشناخته در خط فرمان: ");
const QString MissingArguments = QStringLiteral("سوئيچ خط فرمان آرگومانهاي لازم را ندارد: ");
const QString CodeNotNumber = QStringLiteral("كد كاربر در خط فرمان عدد نيست: ");
const QString UnknownDatabase = QStringLiteral("بانك اطلاعاتي خط فرمان در اين برنامه نيست: ");
const QString NotAvailable = QStringLiteral("اين سوئيچ خط فرمان در اين اجرا در دسترس نيست: ");
const QString HelpHint = QStringLiteral("براي راهنما برنامه را با /H اجرا كنيد.");
}

const QString CommandLineSender = QStringLiteral("Main");

enum class Switch { None, Login, Restore, Help, Statement };

// One switch: its spellings in capitals, since switchOf compares in upper case, with nullptr for
// an unused place, and the number of values that follow it. takeSwitch indexes the values by that
// number, so the two have to agree.
struct SwitchRow {
    const char* names[3];
    Switch kind;
    int arguments;
};

const SwitchRow Switches[] = {
    {{"/U", "-U", nullptr}, Switch::Login, 2},
    {{"/R", "-R", nullptr}, Switch::Restore, 2},
    {{"/H", "-H", "/?"}, Switch::Help, 0},
    {{"/S", "-S", nullptr}, Switch::Statement, 1},
};

// Blanks around the word and its letter case do not matter: " /u" finds the "/U" row. Gives
// nullptr for anything that is not a switch.
const SwitchRow* switchOf(const QString& argument)
{
    const QString word = argument.trimmed().toUpper();
    for (const SwitchRow& row : Switches)
        for (const char* name : row.names)
            if (name && word == QLatin1String(name))
                return &row;
    return nullptr;
}

QString& commandLineText()
{
    static QString text;
    return text;
}

// Takes off one pair of quotes, and only a full pair: a single quote character alone is left as it
// stands.
QString unquoted(const QString& text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

// The first refusal stays and later ones are dropped, so the user is told of the earliest problem.
void refuse(CommandLineRequest& request, const QString& text)
{
    if (request.refusal.isEmpty())
        request.refusal = text;
}

bool hasBlank(const QStringList& values)
{
    for (const QString& value : values)
        if (value.trimmed().isEmpty())
            return true;
    return false;
}

// Decides by toInt, so a sign is accepted, while an empty text or a number beyond the range of int
// is not.
bool isWholeNumber(const QString& text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// Needs exactly row.arguments values, none of them blank; MDL_Read_Command_Line checks both before
// calling. The request is filled in even after a refusal, which MDL_Command_Line looks at before
// any other field.
void takeSwitch(CommandLineRequest& request, const SwitchRow& row, const QStringList& values)
{
    switch (row.kind) {
    case Switch::Login:
        if (!isWholeNumber(values[0].trimmed()))
            refuse(request, CommandLineTexts::CodeNotNumber + values[0].trimmed());
        request.login = CommandLineRequest::Login{values[0].trimmed(), values[1].trimmed()};
        break;
    case Switch::Restore: {
        const QString database = MDL_Restorable_Database(values[0].trimmed());
        if (database.isEmpty())
            refuse(request, CommandLineTexts::UnknownDatabase + values[0].trimmed());
        // A file given as "" is as missing as one not given at all.
        const QString file = unquoted(values[1].trimmed());
        if (file.trimmed().isEmpty())
            refuse(request, CommandLineTexts::MissingArguments + QLatin1String(row.names[0]));
        request.restore = CommandLineRequest::Restore{database, file};
        break;
    }
    case Switch::Help:
        request.help = true;
        break;
    case Switch::Statement:
        // Statements add up in the order given, whereas a second login or restore replaces the
        // first.
        request.statements << values[0].trimmed();
        break;
    case Switch::None:
        break;
    }
}

// A refusal with its switch or argument named, reported as a failed start-up step.
void report(const QString& text)
{
    MDL_Error_Handler(MDL_Hidden_Form(), ErrorNumber::Fail, text + QStringLiteral("\r\n") + CommandLineTexts::HelpHint, CommandLineSender);
}

// False ends the start-up: a hook is not installed or the login did not succeed. Both hooks are
// tested before either is called, so nobody is asked to log in for a switch that cannot run.
bool runStatements(const QStringList& statements)
{
    CommandLineHooks& hooks = commandLineHooks();
    if (!hooks.ensureLogin || !hooks.sqlWindowAllowed) {
        report(CommandLineTexts::NotAvailable + QStringLiteral("/S"));
        return false;
    }
    if (!hooks.ensureLogin())
        return false;
    // A user without the SQL window's right is told so; the start-up goes on without the statement.
    if (!hooks.sqlWindowAllowed())
        return true;
    for (const QString& statement : statements)
        MDL_Command_Recordset(Con, statement, true);
    return true;
}

}

// Splits at commas and tabs, a run of them counting as one: "/U,,12" gives "/U" and "12". Blanks
// stay in the arguments, and quotes do not protect a comma. `more` becomes true only when a
// further argument really begins after the last one allowed, so closing separators do no harm.
qint16 MDL_Parse_List(const QString& line, QStringList& arguments, bool* more)
{
    arguments.clear();
    bool inside = false;
    bool dropped = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('\t') || c == QLatin1Char(',')) {
            inside = false;
            continue;
        }
        if (!inside) {
            if (arguments.size() == CommandLineMaxArguments) {
                dropped = true;
                break;
            }
            inside = true;
            arguments << QString();
        }
        arguments.last() += c;
    }
    if (more)
        *more = dropped;
    return qint16(arguments.size());
}

// Blanks join but do not separate: the arguments "/U," "12," "x" become "/U, 12, x" and are split
// into three, while "/U 12 x" stays one unknown argument.
void MDL_Set_Command_Line(const QStringList& programArguments)
{
    commandLineText() = programArguments.join(QLatin1Char(' '));
}

QString MDL_Command_Line_Text()
{
    return commandLineText();
}

bool MDL_Is_Backup_Argument(const QString& argument, QString* file)
{
    // Trimmed: the blank after a comma is the joining of the program's arguments, not the name's.
    QString name = argument.trimmed();
    // Counted before any quotes come off: a plain a.BAK has five characters and is not taken,
    // ab.BAK is.
    if (name.size() <= 5)
        return false;
    if (name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    if (!name.endsWith(QLatin1String(".BAK"), Qt::CaseInsensitive))
        return false;
    if (file)
        *file = name;
    return true;
}

CommandLineRequest MDL_Read_Command_Line(const QStringList& arguments, bool more)
{
    CommandLineRequest request;
    if (more)
        refuse(request, CommandLineTexts::TooMany);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (const SwitchRow* row = switchOf(argument)) {
            // mid() stops at the end of the list, so a switch with too few values shows up as a
            // short list.
            const QStringList values = arguments.mid(i + 1, row->arguments);
            if (values.size() < row->arguments || hasBlank(values)) {
                refuse(request, CommandLineTexts::MissingArguments + argument.trimmed());
                // Past an incomplete switch, values and switches can no longer be told apart, so
                // reading stops.
                break;
            }
            takeSwitch(request, *row, values);
            // Steps over the values only; the loop's own increment steps over the switch. With
            // "/U, 12, x, /H", i goes from 0 to 2 and then to 3. A value is therefore never read
            // as a switch itself.
            i += row->arguments;
            continue;
        }
        QString file;
        if (MDL_Is_Backup_Argument(argument, &file)) {
            // A backup file given by itself names no database, so it is meant for g_DBName_H; it
            // replaces an earlier restore in the same line.
            request.restore = CommandLineRequest::Restore{g_DBName_H, file};
            continue;
        }
        // An argument of blanks alone is passed over here, though as a switch's value it is
        // refused.
        if (!argument.trimmed().isEmpty())
            refuse(request, CommandLineTexts::Unknown + argument.trimmed());
    }
    return request;
}

QString MDL_Publisher_Name()
{
    return CommandLineTexts::Publisher;
}

QString MDL_Command_Line_Help()
{
    QString text = CommandLineTexts::Publisher + QStringLiteral("\r\n\r\n");
    for (const QString& line : CommandLineTexts::HelpLines)
        text += line + QStringLiteral("\r\n");
    return text;
}

CommandLineHooks& commandLineHooks()
{
    static CommandLineHooks hooks;
    return hooks;
}

bool MDL_Command_Line()
{
    const QString text = MDL_Command_Line_Text();
    if (text.isEmpty())
        return true;
    QStringList arguments;
    bool more = false;
    MDL_Parse_List(text, arguments, &more);
    const CommandLineRequest request = MDL_Read_Command_Line(arguments, more);
    if (!request.refusal.isEmpty()) {
        report(request.refusal);
        return false;
    }
    // Help wins over everything else in the line: no login, statement or restore follows it.
    if (request.help) {
        MDL_Msgbox(MDL_Command_Line_Help(), MsgKind::Notice, MDL_Publisher_Name());
        return false;
    }
    if (request.login) {
        CommandLineHooks& hooks = commandLineHooks();
        if (!hooks.fastLogin) {
            report(CommandLineTexts::NotAvailable + QStringLiteral("/U"));
            return false;
        }
        // A code and password that match no user end the program without a word.
        if (!hooks.fastLogin(request.login->code, request.login->password))
            return false;
    }
    if (!request.statements.isEmpty() && !runStatements(request.statements))
        return false;
    // Comes last, so a failed login or statement step leaves the restore globals untouched.
    // Nothing is restored here; the flag is set once the database and file are in place.
    if (request.restore) {
        g_Restore_DB = request.restore->database;
        g_Restore_File = request.restore->file;
        g_Restore_Pending = true;
    }
    return true;
}
