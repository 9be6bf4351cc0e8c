// Database functions written into the statement that needs them, for statements over many rows:
// the same value for each row as the function, with one index seek (DateNext) or a join
// (Get_Add) instead of the queries a call runs per row, or the function's own expression
// (Noe_Ghabz). PostgreSQL reads a statement that calls none of the program's functions with
// several processes.
#pragma once

#include <QString>

// DateNext(benefactor.Code_KM) of a K_Velmar_M row named `benefactor`: its latest receipt's date
// plus its period, or its start date when it has no dated receipt. One aggregate over the
// benefactor's receipts in IX_K_KM_Ghabz, read once.
QString MDL_Next_Due_Expression(const QString& benefactor);

// The joins that MDL_Address_Expression reads, after a FROM clause naming `benefactor` (a row
// with ID_AKx): the street as `street`, its region as `region`.
QString MDL_Address_Joins(const QString& benefactor, const QString& street, const QString& region);
// Get_Add(benefactor.ID_AKx, benefactor.P_ADD) over those joins.
QString MDL_Address_Expression(const QString& benefactor, const QString& street, const QString& region);

// Jens(title): the salutation of a title code (1..3), NULL for any other.
QString MDL_Salutation_Expression(const QString& title);

// Noe_Ghabz(state): the name of a receipt's state (1, 2, 9, 10), '' for any other.
QString MDL_Receipt_State_Expression(const QString& state);
