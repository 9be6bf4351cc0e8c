// The statement a list definition reads its rows with, for the state the window is in, and the
// look its grid takes.
#pragma once

#include "core/connection.h"
#include "forms_common/grid.h"
#include "forms_common/grid_query.h"
#include "lists/list_definition.h"

#include <optional>

// What the window adds to a definition's own statement.
struct ListQueryState {
    bool archived = false;  // the archive box is ticked: the records whose status is not 1
    ListFilter own;         // the definition's conditions of the moment (its conditions hook)
    ListFilter quick;       // the quick filter
    ListFilter opener;      // the filter of the window that opened the list
    ListFilter advanced;    // the advanced search, kept together as one condition
    qint64 rowLimit = 200;  // g_TOP_Select, for the lists it applies to
    // Only the rows of this record (its key in column 0), as Delete reads the chosen one again.
    std::optional<qint64> record;
};

Connection& MDL_List_Connection(const ListDefinition& definition);

// The grid's statement: the definition's columns, conditions and order; the status test of the
// archive box; the window's filters; the key last in the order, so that pages never overlap.
// After the columns, unseen by the grid, the version of each row's lines where the definition
// names them.
GridQuery MDL_List_Query(const ListDefinition& definition, const ListQueryState& state);

// The columns of a row that say what it showed: each of the definition's but the row number,
// which the grid counts, and the version of its lines where the list reads one.
QList<int> MDL_List_Shown_Columns(const ListDefinition& definition);

// The grid look of the definition's columns.
GridLook MDL_List_Look(const ListDefinition& definition);
QStringList MDL_List_Headers(const ListDefinition& definition);
