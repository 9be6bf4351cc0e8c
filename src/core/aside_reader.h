// A second connection to the database of a program connection, owned by a thread of its own, on
// which a statement runs while the caller goes on: a grid counts its rows there while its window
// is built and painted. What is read aside is what the caller's connection would read at that
// moment outside a unit of work: the committed rows.
#pragma once

#include "core/connection.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

// Reads the first value of the first row of `sql` (with `params` bound) on the second connection
// to the database `source` is open on, which opens at the first read and stays open until
// `source` closes. `done` runs later on the calling thread (the main one) with the value, or
// without one when it could not be read there: the caller then reads it on its own connection,
// which reports a failure as every read does. Nothing runs once `receiver` is gone. False when
// nothing was started: `source` is inside a unit of work (what it wrote there is not committed,
// and a reader aside would not see it), or no second connection could be opened.
bool MDL_Read_Aside(Connection& source, const QString& sql, const QVariantList& params, QObject* receiver,
                    std::function<void(const std::optional<QVariant>& value)> done);

// Closes the second connection of `source` once the reads handed to it are done; the next read
// opens it again. Connection::close() calls it.
void MDL_Close_Aside(const Connection& source);
