// velmaris-seed: fills the program's databases on either engine with a realistic register,
// the same for the same scale and seed. The databases are created (or upgraded) by the
// program's own start-up steps first. A database that holds a register already is refused
// unless --add is given; a failure, an interruption or a refusal leaves nothing half-made.
//
//   velmaris-seed --sqlite DIR [--scale small|medium|large] [--seed N] [--add] [--password P]
//   velmaris-seed --pg "host=... port=... user=... dbname=..." [--scale ...] [--seed N] [--add] [--password P]
// The staff users it adds (login codes 101-105) log in with the password P, "velmaris" without it.
//   velmaris-seed --key [--scale ...] [--seed N]     prints the data set's key (for caches)
#include "../stderr_prompter.h"
#include "seed.h"
#include "seed_target.h"

#include "core/connection.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "modules.h"
#include "sql/schema_upgrade.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <csignal>
#include <unistd.h>

namespace {

// main returns these as the process's exit status, so renumbering them changes what a calling
// script sees.
enum ExitCode { Success = 0, Failed = 1, Usage = 2, CannotWrite = 3, NotEmpty = 4, Interrupted = 5 };

// This is the type the language lets a signal handler write; the progress callback and the failure
// branch of seedInto read it.
volatile std::sig_atomic_t g_interrupted = 0;

// Just sets the flag. The fill stops when its next progress call returns false, so the cleanup
// runs in normal code rather than inside the handler.
void interrupt(int)
{
    g_interrupted = 1;
}

// The locale is fixed, so 1234567 is printed as 1,234,567 whatever the machine's settings are.
QString grouped(qint64 number)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(number);
}

// Prints the problem, if there is one, above the usage text and returns the exit code, so a caller
// can report and set its code in one statement.
int usage(const QString& problem = QString())
{
    if (!problem.isEmpty())
        toolErr() << "velmaris-seed: " << problem << Qt::endl;
    toolErr() << "usage: velmaris-seed --sqlite DIR [--scale small|medium|large] [--seed N] [--add] [--password P]\n"
                 "       velmaris-seed --pg \"host=... port=... user=... dbname=...\" [--scale ...] [--seed N] [--add] "
                 "[--password P]\n"
                 "       velmaris-seed --key [--scale ...] [--seed N]\n"
                 "The staff users added (login codes 101-105) get the password P, \""
              << seed::DefaultStaffPassword << "\" when none is given." << Qt::endl;
    return Usage;
}

// After a successful parse exactly one of sqlite and pg is filled, unless key is set, in which
// case neither is needed.
struct Arguments {
    QString sqlite, pg;
    bool key = false;
    bool add = false;
    seed::Options options;
};

// nullopt after the usage was printed.
std::optional<Arguments> parse(const QStringList& arguments, int* code)
{
    Arguments parsed;
    // The scale stays a name until the loop is over, so the last --scale given wins and is the one
    // checked.
    QString scale = QLatin1String(seed::Scales[0].name);
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // An option that needs a value but stands last fails this test and falls through to the
        // "unexpected argument" branch.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--add")) {
            parsed.add = true;
        } else if (argument == QLatin1String("--key")) {
            parsed.key = true;
        } else if (hasValue && argument == QLatin1String("--sqlite")) {
            parsed.sqlite = arguments[++i];
        } else if (hasValue && argument == QLatin1String("--pg")) {
            parsed.pg = arguments[++i];
        } else if (hasValue && argument == QLatin1String("--password")) {
            // The ++i consumes the next argument whatever it looks like: in "--password --add" the
            // password is "--add" and the add flag stays off.
            parsed.options.staffPassword = arguments[++i];
            if (parsed.options.staffPassword.isEmpty()) {
                *code = usage(QStringLiteral("the password must not be empty"));
                return std::nullopt;
            }
        } else if (hasValue && argument == QLatin1String("--scale")) {
            scale = arguments[++i];
        } else if (hasValue && argument == QLatin1String("--seed")) {
            bool ok = false;
            // The index has already moved to the value, so the message below quotes the text that
            // was refused, such as 12x.
            parsed.options.seed = arguments[++i].toULongLong(&ok);
            if (!ok) {
                *code = usage(QStringLiteral("the seed must be a whole number, not \"%1\"").arg(arguments[i]));
                return std::nullopt;
            }
        } else {
            *code = usage(QStringLiteral("unexpected argument \"%1\"").arg(argument));
            return std::nullopt;
        }
    }
    const std::optional<seed::Scale> named = seed::scaleNamed(scale);
    if (!named) {
        *code = usage(QStringLiteral("unknown scale \"%1\": use %2").arg(scale, seed::scaleNames().join(QStringLiteral(", "))));
        return std::nullopt;
    }
    parsed.options.scale = *named;
    // The two isEmpty results are equal when both targets are missing and when both are given, so
    // one comparison refuses both cases. Asking for the key needs no target.
    if (!parsed.key && parsed.sqlite.isEmpty() == parsed.pg.isEmpty()) {
        *code = usage(QStringLiteral("name one target: --sqlite DIR or --pg CONNINFO"));
        return std::nullopt;
    }
    return parsed;
}

// The name is padded to 18 characters on the right and the number to 11 on the left, so progress
// lines and the summary align. A longer name is not cut.
QString tableLine(const QString& table, qint64 rows)
{
    return QStringLiteral("  %1 %2").arg(table, -18).arg(grouped(rows), 11);
}

// On a terminal one line, rewritten as rows go in; otherwise a line every few seconds.
class ProgressLine {
public:
    // Returning false asks the fill to stop. The interrupt is tested before the time limit, so it
    // is noticed even on calls that would print nothing.
    bool operator()(const QString& table, qint64 rows, const QString& note)
    {
        if (g_interrupted)
            return false;
        // The timer is invalid until the first line is shown, so that one appears at once. Later
        // ones wait 200 ms on a terminal and 5 seconds elsewhere.
        if (m_shown.isValid() && m_shown.elapsed() < (m_terminal ? 200 : 5000))
            return true;
        m_shown.start();
        const QString line = tableLine(table, rows) + QStringLiteral(" rows ") + note;
        m_table = table;
        if (m_terminal)
            toolErr() << '\r' << line.leftJustified(m_width) << Qt::flush;
        else
            toolErr() << line << Qt::endl;
        // The widest line so far sets the padding: after one of 60 characters, one of 50 gets 10
        // spaces, which cover the old tail.
        m_width = qMax(m_width, int(line.size()));
        return true;
    }

    void end()
    {
        // An empty table name means no line was shown, so there is nothing to wipe.
        if (m_terminal && !m_table.isEmpty())
            toolErr() << '\r' << QString(m_width, QLatin1Char(' ')) << '\r' << Qt::flush;
    }

private:
    const bool m_terminal = isatty(STDERR_FILENO);
    QString m_table;
    QElapsedTimer m_shown;
    int m_width = 0;
};

// Stops at the first connection that fails, possibly with the other one open; the caller closes
// both in that case.
bool openBoth()
{
    for (auto [connection, name] : {std::pair{&Con, g_DBName}, std::pair{&Con_H, g_DBName_H}}) {
        const OpenResult opened = MDL_Open_On_Engine(*connection, name, true);
        if (!opened.ok) {
            toolErr() << "velmaris-seed: cannot open " << name << ": " << opened.error.description << Qt::endl;
            return false;
        }
    }
    return true;
}

void closeBoth()
{
    Con_H.close();
    Con.close();
}

void printSummary(const seed::Counts& counts, qint64 milliseconds, const seed::Target& target)
{
    qint64 total = 0;
    for (const auto& [table, rows] : counts) {
        toolErr() << tableLine(table, rows) << Qt::endl;
        total += rows;
    }
    // The time is divided as a floating-point number, so 12340 ms is shown as 12.3 s.
    toolErr() << QStringLiteral("velmaris-seed: %1 rows in %2 s").arg(grouped(total)).arg(milliseconds / 1000.0, 0, 'f', 1);
    if (!target.size().isEmpty())
        toolErr() << QStringLiteral(", %1 on disk").arg(target.size());
    toolErr() << Qt::endl;
}

// Takes the target through its whole life: prepare, open, check, upgrade, fill, close, complete.
// The order carries the promise that a failed run leaves nothing behind, since a failure after
// prepare goes through discard, and complete runs only after a full fill.
int seedInto(seed::Target& target, const Arguments& arguments)
{
    QString error;
    // No connection is open yet, so this returns directly instead of going through the lambda
    // below.
    if (!target.prepare(&error)) {
        toolErr() << "velmaris-seed: " << error << "; nothing was written" << Qt::endl;
        return CannotWrite;
    }
    // The connections are closed before the target is discarded, so none still holds the database
    // being thrown away. The code is passed back so that a caller can return the call itself.
    const auto fail = [&](int code, const QString& why) {
        closeBoth();
        target.discard();
        toolErr() << "velmaris-seed: " << why << "; nothing was written" << Qt::endl;
        return code;
    };
    if (!openBoth())
        return fail(CannotWrite, QStringLiteral("cannot open the databases"));
    // Read before the schema steps, so a refused database is left without an upgrade as well as
    // without new rows.
    const QStringList contents = seed::registerContents();
    if (!contents.isEmpty() && !arguments.add)
        return fail(NotEmpty, QStringLiteral("%1 already holds a register (%2); pass --add to add to it")
                                  .arg(target.describe(), contents.join(QStringLiteral(", "))));
    if (!MdlUpdate_CreateUserOpr() || !MdlUpdate_UpgradeDatabase())
        return fail(Failed, QStringLiteral("the schema could not be created or upgraded"));

    toolErr() << "velmaris-seed: " << arguments.options.scale.name << ", seed " << arguments.options.seed
              << (contents.isEmpty() ? ", into " : ", added to ") << target.describe() << Qt::endl;
    target.tuneForBulk();
    QElapsedTimer clock;
    clock.start();
    ProgressLine progress;
    seed::Counts counts;
    // std::ref makes the fill report to this very object. With a copy, end() below would find no
    // table name and leave the last line on the terminal.
    const bool filled = seed::fill(arguments.options, std::ref(progress), &counts);
    progress.end();
    // The fill returns false both for an error and for a stop asked by the progress callback; the
    // flag tells them apart.
    if (!filled)
        return fail(g_interrupted ? Interrupted : Failed, g_interrupted ? QStringLiteral("interrupted")
                                                                        : QStringLiteral("the fill failed"));
    // This step runs while the connections are still open, whereas complete comes after they are
    // closed.
    target.afterFill();
    closeBoth();
    if (!target.complete(&error)) {
        // Both connections are already closed here, so the target is discarded without the lambda.
        target.discard();
        toolErr() << "velmaris-seed: " << error << "; nothing was written" << Qt::endl;
        return Failed;
    }
    // The clock is read here, so the time shown includes afterFill and complete, not just the
    // inserts.
    printSummary(counts, clock.elapsed(), target);
    return Success;
}

int run(const QStringList& arguments)
{
    int code = Success;
    const std::optional<Arguments> parsed = parse(arguments, &code);
    if (!parsed)
        return code;
    // The key goes to stdout while messages and progress go to stderr, so a script can capture it
    // alone. No database is opened on this path.
    if (parsed->key) {
        QTextStream(stdout) << seed::dataSetKey(parsed->options) << Qt::endl;
        return Success;
    }
    // The directory is removed when this object goes out of scope, so it has to live until
    // seedInto returns.
    QTemporaryDir logs;
    g_Path_Error = logs.path() + QStringLiteral("/Error/");
    // parse has made sure that an empty sqlite means pg was given.
    const std::unique_ptr<seed::Target> target =
        parsed->sqlite.isEmpty() ? seed::Target::postgres(parsed->pg) : seed::Target::sqlite(parsed->sqlite);
    return seedInto(*target, *parsed);
}

}

// Sets up what the program's own code expects before run starts: a QApplication, the installed
// modules, the signal handlers and a prompter. The prompter is a local here so that it lives for
// the whole run.
int main(int argc, char** argv)
{
    // The error window is a widget even when nobody sees it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MDL_Install_Modules();
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, interrupt);
    StderrPrompter answers;
    return run(QApplication::arguments());
}
