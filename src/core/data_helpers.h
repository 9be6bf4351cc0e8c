// The routines every window reaches the databases through. Each reports its own failures to the
// central error handler under its own name and tells the caller only true/false or a value
// (empty when there is none). All outside values travel as bound parameters ("?" in the text).
#pragma once

#include "core/connection.h"
#include "core/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

class QWidget;

// The main window, handed to the error handler by some routines. The main window installs the
// accessor; until then the routines report without a window.
struct DataHelperForms {
    std::function<QWidget*()> mainForm;  // MDIMainForm
};
DataHelperForms& dataHelperForms();
QWidget* MDL_Hidden_Form();
QWidget* MDL_Main_Form();

// The hourglass pointer for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_set = false;
};

// How a recordset opens: to read, or to add and change rows of the statement's single table.
enum class RecordsetMode { Read = 0, Update = 1 };
// What a save writes: the current row, or every pending row in one transaction.
enum class SaveRows { Current = 0, All = 1 };

// Opens the recordset; a mode outside the enumeration opens nothing and succeeds with the
// recordset closed. A lost connection is logged, reopened on its own database (the connection
// window shows meanwhile) and the statement tried once more.
bool MDL_Open_Recordset(Recordset& rs, Connection& con, const QString& sql, RecordsetMode mode,
                        const QVariantList& params = {});

// Asks "do you want to delete <what>?"; true on yes.
bool MDL_Delete_Question(const QString& what);
// Asks the question above and runs the statement only on yes; true when it ran.
bool MDL_Delete_Recordset(Connection& con, const QString& what, const QString& sql,
                          const QVariantList& params = {});

bool MDL_Update_Recordset(Recordset& rs, SaveRows rows);

// The first column of the first row; empty when there is no row, the value is null, or the
// statement failed (reported).
QVariant MDL_Find_Data(Connection& con, const QString& sql, const QVariantList& params = {});

// Like MDL_Find_Data; the second to sixth columns go into v1..v5 (null becoming empty). A value
// whose column does not exist keeps what it held; with no row or on failure none changes. The
// statement must have at least two columns.
QVariant MDL_Find_DualData(Connection& con, const QString& sql, const QVariantList& params, QVariant* v1,
                           QVariant* v2 = nullptr, QVariant* v3 = nullptr, QVariant* v4 = nullptr,
                           QVariant* v5 = nullptr);

// Runs a statement; a failure is reported only when `report` is set. Never repeated.
bool MDL_Command_Recordset(Connection& con, const QString& sql, bool report, const QVariantList& params = {});

// MDL_Command_Recordset on the program database, a failure reported.
bool runOnProgram(const QString& sql, const QVariantList& params = {});

// Runs a statement that writes, reporting a failure; the number of rows it changed, none after a
// failure. An editor that saves by update tells a save that changed no row (the record was deleted
// meanwhile) from a save.
std::optional<qint64> MDL_Command_Changed(Connection& con, const QString& sql, const QVariantList& params = {});

// Runs `work` (calls of the routines above, each reporting its own failures) as one unit of work
// on `con`: what it wrote is kept only when it returns true, so a save is whole or not at all. It
// takes the write lock when it begins, so workstations saving together wait for one another. A
// commit that had to give way to another workstation's reader runs the unit again, `work`
// included (it reads what it needs inside the unit). A unit that cannot begin or commit is
// reported under `sender`. True when committed.
bool MDL_Run_In_Transaction(Connection& con, const QString& sender, const std::function<bool()>& work);

// The same for a unit that also writes the databases `alsoWritten` names (g_DBName_Hesab ...): it
// takes their write locks when it begins as well. On SQLite a unit that reads such a database first
// and writes it later is refused at once, without waiting, while another connection still holds its
// write lock; and a unit that ends lets go of its own database first and of the others after, so
// the next unit comes in between.
bool MDL_Run_In_Transaction(Connection& con, const QString& sender, const QStringList& alsoWritten,
                            const std::function<bool()>& work);

// The next free code: NewCode(Max(<keyColumn>)) From <rest>; the caller's start value when that
// is empty, null, 0 or 1; empty when the statement failed. keyColumn and rest come from code;
// values in `rest` are "?" placeholders bound from `params`.
QVariant MDL_Max_Data(Connection& con, const QString& keyColumn, const QString& rest, const QVariant& start,
                      const QVariantList& params = {});

// Empty is the invalid QVariant; null a null QVariant of a type.
QVariant MDL_Null_To_Empty(const QVariant& value);
// A text column's value, empty for NULL (MDL_Null_To_Empty(value).toString() without its copy).
QString MDL_Text_Or_Empty(const QVariant& value);
// Empty, an empty text and the number 0 become null; anything else ("0" included) is returned.
QVariant MDL_Empty_To_Null(const QVariant& value);

// One searchable column of a list definition.
struct Search_Column {
    QString Column_Name;     // SQL expression, from code only
    QString Column_Caption;  // Persian caption in the search window
    bool Is_Number = false;  // compared as a number
    QString Stored_Fold;     // a column holding the expression folded, where the engine keeps one
};
void MDL_Set_Triple(Search_Column& entry, const QString& columnName, const QString& caption, bool isNumber);

// Always empty: the record-list window's save button closes it as saved only when this is
// true, which never happens.
QVariant MDL_Empty_Variant(QWidget* form);
