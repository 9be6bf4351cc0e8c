// The usage log (sysUse: who started and stopped the program) and the operation log (User_Opr:
// logins, exits, deletions and saves), both in the common database. Only a user with a PUser
// row is logged: nothing is written under the master login or before a login.
#pragma once

#include "core/connection.h"
#include "forms_common/service_hooks.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

// The kinds of an operation-log row are OperationKind (forms_common/service_hooks.h).

// Kind 1 start, 2 stop. Dated with today's Persian date computed at the moment of writing.
void MDL_Log_Use(qint32 kind);

// One row: the kind (a save of kind 4 whose code is a positive number is written as 5), the
// record's code as text (empty value: no code) and a text, as a rule the window's caption.
// Values are stored as given; what is longer than its column is cut to the column's width.
// A failed write is reported and the caller goes on.
void MDL_Log_Operation(qint32 kind, const QVariant& code, const QString& text);
// The same row written through `con`, so that it joins the unit of work open there: a deletion
// from the program database and its log row are kept or lost together. False when the write
// failed (reported); true when it was written or nothing is logged for the current user.
bool MDL_Log_Operation(Connection& con, qint32 kind, const QVariant& code, const QString& text);

// One row for each code that `codes` selects, as the routine above writes one, in the order of
// the codes: the log of many records in one statement of the unit of work on `con`. `codes`
// comes from code and names its one whole-number column Code; its values are bound from
// `params`. False when the write failed (reported).
bool MDL_Log_Operations(Connection& con, qint32 kind, const QString& codes, const QVariantList& params,
                        const QString& text);
