// How the windows that own their rows (service documents, order payments) write the row of their
// current code, and what they tell when it could not be written. The row is found by the code the
// window loaded (0 for a new one): a row another workstation deleted meanwhile is not made anew,
// one that accounting holds (BGN 3) is not saved over, one another workstation changed since the
// window read it (what its ReadStamp names) is not written over, and a taken code asks for a new
// one, whichever key (primary or unique) the driver names.
#pragma once

#include "core/read_stamp.h"
#include "core/recordset.h"

#include <QString>

class QLineEdit;
class QWidget;

enum class RowWrite { Written, Taken, Posted, Gone, Changed, Failed };

// Reads `table`'s row whose `key` is `code`; true when the recordset stands on it.
bool MDL_Open_Row(Recordset& rs, const char* table, const char* key, qint64 code);
// The same, true whenever the statement ran: the recordset is then at its end when there is no
// such row. A failure was reported.
bool MDL_Read_Row(Recordset& rs, const char* table, const char* key, qint64 code);

// Opens `table`'s row whose `key` is `code` for writing, a new row when `code` is 0 (or has none
// yet); Written when the recordset stands on the row to fill. With a stamp taken, the row must
// still hold what it names (else Changed), and its save writes only while it does. Failed was
// reported.
RowWrite MDL_Open_Row_For_Write(Recordset& rs, const char* table, const char* key, qint64 code,
                                const ReadStamp& read = {});

// Stands `rs` on the row of `code` as `read` names it, reading nothing: true when the stamp holds
// the whole row of that code and accounting did not hold it as read. Its save writes only while
// the row holds every value read, and takes it for the unit as MDL_Open_Row_For_Write does; a row
// posted, changed or deleted since fails as changed, which that function then tells apart.
bool MDL_Open_Row_As_Read(Recordset& rs, const char* table, const char* key, qint64 code, const ReadStamp& read);

// Writes the filled row: Written, Taken, Changed (the row changed meanwhile), or Failed (reported
// under `sender` over `form`).
RowWrite MDL_Save_Row(Recordset& rs, QWidget* form, const QString& sender);

// After a save that did not commit: asks `question` for a taken code (Yes puts the next free code
// of `key` in `table` into `codeBox`), or tells that the row is held by accounting, gone or
// changed meanwhile.
void MDL_Tell_Row_Write(QWidget* form, RowWrite outcome, QLineEdit* codeBox, const char* key, const char* table,
                        const QString& question);
