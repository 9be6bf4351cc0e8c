// The command line: a fast login with a code and password, a restore of a backup file, one
// statement to run on the common database, or the help text. The whole line is read and judged
// before anything acts on it, so a line with a mistake changes nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

constexpr int CommandLineMaxArguments = 10;

// Splits the command-line text at every TAB and comma into at most ten arguments; blanks stay
// part of the arguments and consecutive separators make no empty argument. Returns the count;
// `more` tells whether arguments after the tenth were dropped.
qint16 MDL_Parse_List(const QString& line, QStringList& arguments, bool* more = nullptr);

// The text the platform handed to the program: its arguments without the program's own name,
// joined by blanks (the shell has already split "/U, 5, pw" at the blanks).
void MDL_Set_Command_Line(const QStringList& programArguments);
QString MDL_Command_Line_Text();

// What a command line asks for.
struct CommandLineRequest {
    struct Login {
        QString code;
        QString password;
    };
    struct Restore {
        QString database;
        QString file;
    };
    bool help = false;
    std::optional<Login> login;        // "/U, code, password"
    std::optional<Restore> restore;    // "/R, database, file" or a bare backup file (the last wins)
    QStringList statements;            // "/S, statement", in order
    QString refusal;                   // why the line cannot be acted on; empty when it can
};

// Judges the arguments. A switch takes the arguments after it (they are not read as switches or
// backup files themselves); an argument that is neither a switch, one of its arguments nor a
// backup file, a switch without its arguments, a login code that is not a number, a restore of a
// database this program does not have, and a line of more than ten arguments are refused.
CommandLineRequest MDL_Read_Command_Line(const QStringList& arguments, bool more);

// True for an argument that names a backup file: trimmed, longer than five characters, and
// ending in ".BAK" in any letter case once a pair of enclosing double quotes is gone. `file` gets
// the name.
bool MDL_Is_Backup_Argument(const QString& argument, QString* file = nullptr);

// The help box's text and title.
QString MDL_Command_Line_Help();
QString MDL_Publisher_Name();

// What the command line needs of the higher subsystems; each may stay empty (then the switch
// that needs it fails as a refusal).
struct CommandLineHooks {
    // Logs the user with this code and password in; false when no user matches.
    std::function<bool(const QString& code, const QString& password)> fastLogin;
    // Makes sure someone is logged in (the login window when nobody is); false ends the program.
    std::function<bool()> ensureLogin;
    // Whether the logged-in user may open the SQL window; a refusal is announced.
    std::function<bool()> sqlWindowAllowed;
};
CommandLineHooks& commandLineHooks();

// MDL_Command_Line: acts on the command line at start-up. False ends the program: the help was
// shown, the fast login failed, or the line was refused (reported with the sender "Main").
// A statement of "/S" runs on the common database only once a user whose rights open the SQL
// window is logged in; for that the login comes before the statement.
bool MDL_Command_Line();
