// The one rule for every window, dialog and list button that writes one record: the write names
// what was read of the record and counts the rows it changed, so that what another workstation
// did to the record meanwhile is never written over nor removed unseen. The record's state column
// names it where the table has one; where no state column tells, the stored values read are
// compared in the statement, so no column is added for it. A write that finds the record changed
// or removed writes nothing and logs nothing; the window says so with one message and shows the
// stored record again. A database error stays an error (reported), never "changed".
//
//   m_read.take(rs, {"BGN"});                                 // when the record is shown
//   switch (MDL_Write_As_Read(Con_H, "UPDATE T SET ... WHERE Code = ?", {..., code}, m_read)) {
//   case WriteResult::Changed: MDL_Tell_Changed_Meanwhile(this); L_Data(code); ...
#pragma once

#include "core/connection.h"
#include "core/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

class QWidget;

class ReadStamp {
public:
    // Keeps the values of `columns` of the recordset's current row; with no current row nothing
    // is kept (a record not read names nothing).
    void take(const Recordset& rs, const QStringList& columns);
    // Keeps every column of the current row: the stored values where no state column tells.
    void takeRow(const Recordset& rs);
    void take(const QStringList& columns, const QVariantList& values);
    void forget();

    bool isTaken() const { return m_taken; }
    // Taken by takeRow: the stamp names every column the recordset read of the row.
    bool holdsRow() const { return m_wholeRow; }
    const QStringList& columns() const { return m_columns; }
    const QVariantList& values() const { return m_values; }

    // The current row of `rs` holds what was read (compared as read: a null only with a null).
    bool heldBy(const Recordset& rs) const;
    // " AND <column> = ?" for each column kept (" IS NULL" for a null read), its values appended
    // to `params`; empty when nothing was kept.
    QString condition(QVariantList& params) const;

private:
    QStringList m_columns;
    QVariantList m_values;
    bool m_taken = false;
    bool m_wholeRow = false;
};

// Two values read from the database are the same stored value.
bool MDL_Same_Stored(const QVariant& a, const QVariant& b);

enum class WriteResult { Written, Changed, Failed };

// Runs `sql`, an UPDATE or DELETE of one record whose text ends with its WHERE, with the stamp's
// condition appended: Written when it changed a row, Changed when it changed none (another
// workstation changed or removed the record meanwhile), Failed when the database refused it
// (reported).
WriteResult MDL_Write_As_Read(Connection& con, const QString& sql, QVariantList params, const ReadStamp& stamp = {});

// Asks "do you want to delete <what>?" and on yes runs `sql` as MDL_Write_As_Read does, telling
// Changed with the one message: Written when removed, Changed when the record had changed or gone
// meanwhile (the window shows what is stored again), Failed when declined or refused (reported).
WriteResult MDL_Delete_As_Read(QWidget* form, Connection& con, const QString& what, const QString& sql,
                               const QVariantList& params, const ReadStamp& stamp = {});

// Reads the one row `sql` finds and keeps all of it in `stamp` (nothing kept when there is none);
// false when the read failed (reported).
bool MDL_Take_Row_Stamp(ReadStamp& stamp, Connection& con, const QString& sql, const QVariantList& params);

// Takes the record for the current unit of work while it still holds what `stamp` read, before a
// recordset save rewrites it: `where` (" WHERE Key = ?", its values in `params`) names the record,
// `column` any of its columns. Changed when it changed or went meanwhile; nothing is written.
WriteResult MDL_Hold_As_Read(Connection& con, const QString& table, const QString& column, const QString& where,
                             const QVariantList& params, const ReadStamp& stamp);

// Every row of `sql`, each as its values; nothing after a failure (reported).
std::optional<QList<QVariantList>> MDL_Read_Rows(Connection& con, const QString& sql, const QVariantList& params);
bool MDL_Same_Rows(const QList<QVariantList>& a, const QList<QVariantList>& b);

// The one message of a write that met the record changed or removed meanwhile (or `text`, a
// window's own), titled with the window's caption.
void MDL_Tell_Changed_Meanwhile(QWidget* form, const QString& text = QString());
