// A list of the record-list window as data: what the window shows, how it reads its rows, which
// fields the user searches, and what New, Edit, Delete, Archive, Print, SMS and the follow-up
// buttons do with the chosen row. The window (list_window.h) runs every definition the same way;
// the few lists that behave in a way of their own carry a small hook next to their data.
//
// Statements are written in the SQL both engines run (|| joins texts, COALESCE, CAST, functions
// without "dbo."). Expressions come from here only; what the user types reaches a statement only
// as a bound value.
//
// Adding a list is adding a definition (lists/definitions/) and naming it in the registry
// (list_registry.cpp); an editor plugs in by registering its form under the definition's
// `editor.form` (MDL_Register_Form), and until it does New and Edit stay disabled.
#pragma once

#include "core/data_helpers.h"
#include "lists/list_filter.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class frm_Z_SH;

// The buttons of the window that a definition shows, hides or relabels.
enum class ListButton { New, Edit, Active, BGN, Delete, Tahghigh, Print, Peyvast, Diabet, SMS };

struct ButtonSetting {
    ListButton button;
    bool visible = true;
    QString caption;  // empty: the design caption
};

// How a grid column looks. Combine with |.
enum ColumnLook : unsigned {
    Plain = 0,
    Key = 1,           // the record's key: column 0, hidden
    Amount = 2,        // grouped digits in blue
    SecondAmount = 4,  // grouped digits in red
    NumberFont = 8,    // the grid font of codes, dates and telephone numbers
    Bold = 16,
    RowNumber = 32,    // 1, 2, 3 ... down the rows (the statement gives a placeholder)
    Constant = 64,     // the last column keeps the statement's value on every row
    Grouped = 128,     // digits grouped as amounts are, in the ordinary colour
};

struct GridColumn {
    QString expression;  // the select item
    QString header;
    double width = 0;    // fraction of the grid's width; 0: as the grid sizes it
    unsigned look = Plain;
    qreal fontSize = 0;  // 0: the grid's size
    QString fontName;    // empty: the grid's family
};

// A field the user searches by, in the quick filter and the advanced search.
struct SearchField {
    QString name;     // SQL expression over the list's FROM
    QString caption;  // empty: taken from `captionSetting`
    bool number = false;
    // An extra user field is captioned by a setting read when the list fills (empty: no caption).
    const QString* captionSetting = nullptr;
    bool trimSetting = true;
    // A column over the same FROM holding `name` folded, searched in its place where the engine
    // keeps it (sql/name_keys.h).
    QString storedFold;
};

// The record editor of New and Edit. Either a registered form and its edit key, or a routine of
// its own (goods notes, the receipt-sheet settlement).
struct ListEditor {
    QString form;             // the editor's window key (MDL_Register_Form)
    qint32* key = nullptr;    // its edit key: 0 asks for a new record
    bool checkRight = false;  // the window right by the editor's name is tested first
    bool onNew = true;
    bool onEdit = true;
    bool newOnly = false;     // Edit too opens the editor on a new record, the chosen row not handed
    std::function<void(frm_Z_SH& list, qint32 key)> open;  // key 0: a new record
    std::function<bool()> available;                       // for `open`: whether it can open now
};

// Delete: the record's table row goes, or a step of its life is taken back (own statement).
struct ListDelete {
    QString statement;  // one "?" for the key; empty: "Delete from <record table> Where <key> = ?"
    // The second question names the record: prefix + the key, or prefix + the text of a column.
    QString prefix;
    int column = -1;
    bool levelCheck = false;      // the record's Noe_BG must not be above the user's level
    bool secondQuestion = true;
    // Asks in place of the second question; false stops.
    std::function<bool(frm_Z_SH& list, const QString& keyText)> confirm;
    // Run with the key once the record went (its lines, where no reference removes them).
    QStringList alsoRemoves;
    // The rows the record takes with it that its row does not show (a book's sheets), one "?" for
    // the key: read as Delete is chosen, before the questions that rest on them, and the record
    // goes only while they still read so.
    QString takesAlong;
    // Columns of other tables naming the record ("M_Afrad.Code_M"): while one does, the record is
    // not deleted, as the database refuses a row that another still references.
    QStringList namedBy;
    // Values bound after the key in the statement (the run a member copy belongs to).
    std::function<QVariantList()> moreValues;
};

// The lines a record is made of (a document's), which go with it. The list reads them with every
// row as one version, so that Delete sees a line changed after the list was filled though the row
// shows only their number.
struct ListLines {
    QString table;        // "A_FFaktor"
    QString key;          // the line's own key, the order they are read in
    QString parent;       // its column holding the record's key
    QStringList columns;  // what a line holds, compared where the engine keeps no version of a row
};

// The archive dialog: how it names the record, the reasons offered and what it writes.
struct ListArchive {
    QString name;             // expression naming the record ("Name_U")
    QStringList reasons;      // empty: no reason, date or note asked
    int code = 2;             // the BGN written
    bool codeByReason = false;  // BGN = code + the reason's position
    QString dateColumn;       // gets the archive date
    QString reasonColumn;     // gets the reason's position
    QString noteColumn;       // gets the note
    bool appendNote = false;  // the note follows "-" after what the column held
};

enum class PrintLaunch { Signed, WithDialog };

// A list that offers its print kinds without a layout for any of them shows the choice and a print
// button that is never enabled.
struct ListPrint {
    QString title;
    QStringList layouts;   // one layout per print kind
    QStringList kinds;     // captions of the print-kind choice; empty: no choice shown
    QString source;        // the table or view the layouts read
    QString keyColumn;     // its column that the chosen row's key selects
    PrintLaunch launch = PrintLaunch::Signed;
    int textColumn = -1;   // a grid column handed to the layout as @Matn
    // Or the @Matn read for the record (a file's number of members); nullopt stops the print.
    std::function<std::optional<QString>(Connection& con, qint64 key)> readText;
    // Builds what the layout reads first (a report view); false stops the print.
    std::function<bool(frm_Z_SH& list, qint64 key)> prepare;
    // Prints in a way of its own (the receipt-book acknowledgement).
    std::function<void(frm_Z_SH& list)> custom;
};

// Whom a message goes to: the mobile number, the code of the record it is about and the kind of
// that record (the SMS window's audience kind).
struct SmsParty {
    QString number;
    double code = 0;
    qint32 audience = 0;
};

struct ListSms {
    int codeColumn = 0;
    int numberColumn = -1;  // the mobile number is this grid column's text, or
    QString lookupTable;    // it is read by "Select Mobile From <table> Where <key> = ?" (a table or a join)
    QString lookupKey;
    std::function<QString(frm_Z_SH& list, qint64 code)> number;  // or found in a way of its own
    qint32 audience = 0;
    bool amount = false;
    // Or the whole party found for the chosen row, whose kind decides the audience (a record's
    // benefactor, general or participating).
    std::function<SmsParty(frm_Z_SH& list)> party;
};

// A follow-up button (a payments list, a slaughter form, ...).
struct ListFollowUp {
    ListButton button;
    QString caption;
    std::function<void(frm_Z_SH& list)> run;
    std::function<bool()> available;  // empty: always
    bool needsRow = true;             // nothing happens without a current record
};

// The steps of single lists.
struct ListDefinition;

struct ListHooks {
    std::function<void(frm_Z_SH& list)> settings;            // window settings beyond the data
    std::function<void(const frm_Z_SH& list, ListFilter& own)> conditions;  // conditions by state
    std::function<void(frm_Z_SH& list)> afterFill;           // layout after the rows
    std::function<void(frm_Z_SH& list)> enter;               // Enter on a data row in place of Edit
    std::function<void(frm_Z_SH& list)> archiveButton;       // the archive button does this instead
    // Reshapes a copy of the definition before each fill, for what depends on the window or the
    // day (the source a picker reads, the month a column counts).
    std::function<void(const frm_Z_SH& list, ListDefinition& shaped)> shape;
};

enum class ListDatabase { Program, Common };

struct ListDefinition {
    int number = 0;
    QString caption;  // the window's caption for a list without a title
    ListDatabase database = ListDatabase::Program;
    int width = 0;    // the window's width in twips (15 to a pixel); 0: the design width
    int height = 0;   // the window's height in twips; 0: the design height
    bool archiveBox = false;
    bool dateBox = false;  // the date box beside the search row, holding today when the window opens
    QList<ButtonSetting> buttons;

    // The statement: SELECT <columns> FROM <from> WHERE <where> AND <status test> AND <filters>
    // GROUP BY .. HAVING .. ORDER BY <orderBy>, <key> LIMIT <row limit>.
    QList<GridColumn> columns;
    int fontColumns = 2;     // the last columns drawn in the grid font
    // Each row's back colour by the text of one of its columns (the pledge states).
    int rowColourColumn = -1;
    std::function<std::optional<QColor>(const QString& text)> rowColour;
    QString from;
    // LEFT JOIN clauses of `from`, as written there, each to a table joined by its key: they
    // neither drop nor repeat a row, so the row count leaves them out unless its conditions
    // name the table.
    QStringList countLeftOut;
    // An INNER JOIN clause of `from`, as written there, to a lookup table by its key, and the
    // list's column that it joins on: it only drops the rows whose key the table lacks. Where
    // looking that key up once for every row is the slower way (SQLite), the row count counts the
    // rows per key first and looks up the keys alone, unless its conditions name the table.
    struct CountedLookup {
        QString join;    // "INNER JOIN K_Jop ON K.ID_K_Jop = K_Jop.ID_K_Jop"
        QString column;  // "K.ID_K_Jop"
        QString key;     // "K_Jop.ID_K_Jop"
    };
    std::optional<CountedLookup> countLookup;
    QString where;           // complete on its own; empty: none
    QString status;          // the status column the archive box tests; empty: none
    bool statusInHaving = false;
    QString groupBy;
    QString having;
    bool filtersInHaving = false;  // the user's conditions may name aggregates
    QString orderBy;
    bool rowLimit = true;          // the window's row limit applies

    QList<SearchField> search;
    int pickColumn = 0;  // the grid column a pick returns

    // The record a row stands for: its table and key column.
    QString table;
    QString key;

    std::optional<ListLines> lines;

    ListEditor editor;
    std::optional<ListDelete> remove;
    std::optional<ListArchive> archive;
    QString reactivate;  // the SET of re-activation ("BGN = 1"); empty: none
    std::optional<ListPrint> print;
    std::optional<ListSms> sms;
    QList<ListFollowUp> followUps;
    ListHooks hooks;
};
