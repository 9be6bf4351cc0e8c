// A plain-text listing of the schema of the common and program databases: every table (columns
// in order with type and nullability, primary key, unique keys, foreign keys), every view (its
// columns) and every function, sorted, in one format on both engines. Tools print it and tests
// compare it with an expected listing.
#pragma once

#include <QString>

class Connection;

// Lists the program database (as `program` sees its own database) and then the common
// database. A failing catalogue query is reported through the central error handler and sets
// `ok` to false; the listing then holds what could be read.
QString MDL_Schema_Listing(Connection& program, Connection& common, bool* ok = nullptr);
