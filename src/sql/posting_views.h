// The posting views V_H_*: one per kind of transaction, each turning its transactions into
// voucher rows for the accounting link. Every view yields the same eleven columns in the same
// order and of the same types on both engines (Code_H, SHarh, Bed, bes, Code_SF, Code_Pr,
// Code_Hz, source, Date_S, ID_K_SetN, BGN), so the link can unite any of them.
#pragma once

#include <QString>

class StepContext;

// Each form a posting view has had; a view's later form replaces its earlier one.
enum class PostingView {
    Naghd,             // cash donations
    Sodor,             // issued participation receipts
    SodorOnce,         // the issue of every participation receipt, posted once whatever became of it
    Vosol,             // collected participation receipts
    Barghasht,         // participation receipts returned unpaid
    Marasem,           // wreath orders
    Pardakht,          // wreath payments
    ChecksOnReceipt,   // cheques while the receipt itself held the cheque
    Checks,            // cheques, one pair of rows per distinct cheque line
    Khadamat,          // services received
    KhadamatTotal,     // services received, each line its unit value times its count
    BB_SefartvkFirst,  // sacrifice orders, described with the wreath-order text
    BB_Sefartvk,       // sacrifice orders
    BB_SefartvkTotal,  // sacrifice orders, each its price per weight unit times the weight
    BB_PardakhtFirst,  // sacrifice payments, described with the wreath-payment text
    BB_Pardakht,       // sacrifice payments
    BedehiFirst,       // pledges, described with the wreath-order text
    Bedehi,            // pledges
};

// The view's name in the database ("V_H_Checks" for both cheque forms).
const char* MDL_Posting_View_Name(PostingView view);
// The SELECT the view is made of, in the SQL both engines run.
QString MDL_Posting_View_Select(PostingView view);
// Creates the view, replacing an earlier form of it.
bool MDL_Create_Posting_View(StepContext& context, PostingView view);

// A condition on the view's columns that holds on exactly the lines posting to their income
// heading's own account ("1 = 0" for a view with no such side), so that a line is told from the
// heading's whatever accounts the two hold, none alike.
QString MDL_Posting_View_Heading_Lines(PostingView view);

// The table whose records a posting view posts, their key (alias.column of the view's SELECTs)
// and the column of the table that tells whether the view has posted them (3: sent). Marking sets
// that column to 3 and, where given, `alsoSet` ("column = expression") with it. `date` is the
// table's own column that the view's date range reads.
struct PostedRecords {
    const char* table;
    const char* key;
    const char* status;
    const char* alsoSet;
    const char* date;
};
PostedRecords MDL_Posting_View_Records(PostingView view);

// A SELECT of the keys of the records whose lines the view yields with its status other than 3,
// on either side, optionally within an income-heading range and a date range of the view's own
// columns: "?" placeholders, bound per side in that order (two values for each range chosen).
QString MDL_Posting_View_Keys(PostingView view, bool headingRange, bool dateRange);
// The same for one record of the view's table, the table named by itself in the statement: a
// SELECT with a row for each side that yields a line of it, for an EXISTS. The engine then looks
// up the lines of each record it is asked about by the record's key, rather than reading both
// sides whole (the table twice) to gather every key. Values bound as above.
QString MDL_Posting_View_Record_Lines(PostingView view, bool headingRange, bool dateRange);

// The posting views a new program database starts with (cash donations and issued receipts);
// the dated steps create the others. Call after the base tables exist.
bool MDL_Create_Base_Views(StepContext& context);
