/*
 * Guards the write of one record against changes made since it was read. A ReadStamp keeps column
 * names with the values read for them, and condition() turns these into further terms of a WHERE,
 * so that the comparison and the write are one statement and the count of rows changed tells
 * Written from Changed. Deleting a record and holding it before a recordset save both go through
 * MDL_Write_As_Read. The stamp has to be taken before the write is tried: an empty one adds no
 * condition.
 */
#include "core/read_stamp.h"

#include "core/data_helpers.h"
#include "core/msgbox.h"

#include <QWidget>

namespace {
namespace ReadStampTexts {
const QString ChangedMeanwhile = QStringLiteral("اين ركورد در اين فاصله توسط كاربر ديگري تغيير كرده است");
}
}

void ReadStamp::take(const Recordset& rs, const QStringList& columns)
{
    forget();
    if (rs.eof())
        return;
    for (const QString& column : columns)
        m_values << rs.value(column);
    m_columns = columns;
    m_taken = true;
}

void ReadStamp::takeRow(const Recordset& rs)
{
    take(rs, rs.fieldNames());
    // Set after take(), which clears the flag through forget(); at the end of the rows m_taken is
    // false, so an empty stamp never claims a whole row.
    m_wholeRow = m_taken;
}

void ReadStamp::take(const QStringList& columns, const QVariantList& values)
{
    // The two lists run in parallel: heldBy() and condition() read a value for each column by its
    // index, so `values` must be at least as long as `columns`.
    m_columns = columns;
    m_values = values;
    m_taken = true;
    m_wholeRow = false;
}

void ReadStamp::forget()
{
    m_columns.clear();
    m_values.clear();
    m_taken = false;
    m_wholeRow = false;
}

bool ReadStamp::heldBy(const Recordset& rs) const
{
    if (rs.eof())
        return false;
    for (int i = 0; i < m_columns.size(); ++i)
        if (!MDL_Same_Stored(rs.value(m_columns.at(i)), m_values.at(i)))
            return false;
    return true;
}

// The columns are the window's own names, never typed text.
QString ReadStamp::condition(QVariantList& params) const
{
    QString text;
    for (int i = 0; i < m_columns.size(); ++i) {
        const QVariant& value = m_values.at(i);
        if (value.isNull()) {
            text += QStringLiteral(" AND ") + m_columns.at(i) + QStringLiteral(" IS NULL");
        } else {
            text += QStringLiteral(" AND ") + m_columns.at(i) + QStringLiteral(" = ?");
            params << value;
        }
    }
    return text;
}

bool MDL_Same_Stored(const QVariant& a, const QVariant& b)
{
    // Nulls are settled before ==, because Qt finds a null QString equal to an empty one, and a
    // null column is not an empty text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

WriteResult MDL_Write_As_Read(Connection& con, const QString& sql, QVariantList params, const ReadStamp& stamp)
{
    // The stamp's values are appended after the caller's own, matching the order of the question
    // marks: the condition comes last in the text.
    const QString statement = sql + stamp.condition(params);
    const std::optional<qint64> changed = MDL_Command_Changed(con, statement, params);
    if (!changed)
        return WriteResult::Failed;
    return *changed > 0 ? WriteResult::Written : WriteResult::Changed;
}

WriteResult MDL_Delete_As_Read(QWidget* form, Connection& con, const QString& what, const QString& sql,
                               const QVariantList& params, const ReadStamp& stamp)
{
    if (!MDL_Delete_Question(what))
        return WriteResult::Failed;
    const WriteResult removed = MDL_Write_As_Read(con, sql, params, stamp);
    if (removed == WriteResult::Changed)
        MDL_Tell_Changed_Meanwhile(form);
    return removed;
}

bool MDL_Take_Row_Stamp(ReadStamp& stamp, Connection& con, const QString& sql, const QVariantList& params)
{
    stamp.forget();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, con, sql, RecordsetMode::Read, params))
        return false;
    stamp.takeRow(rs);
    return true;
}

// Names are the window's own, never typed text.
WriteResult MDL_Hold_As_Read(Connection& con, const QString& table, const QString& column, const QString& where,
                             const QVariantList& params, const ReadStamp& stamp)
{
    // Setting the column to itself alters no value but still counts the row, as in "UPDATE T SET A
    // = A WHERE Code = ? AND BGN = ?": one row means the record is as read.
    return MDL_Write_As_Read(con,
                             QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = ")
                                 + column + where,
                             params, stamp);
}

std::optional<QList<QVariantList>> MDL_Read_Rows(Connection& con, const QString& sql, const QVariantList& params)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, con, sql, RecordsetMode::Read, params))
        return std::nullopt;
    // A statement that finds no row gives an empty list, which the caller can tell from the
    // nullopt of a failure.
    QList<QVariantList> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QVariantList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.value(i);
        rows << row;
    }
    return rows;
}

bool MDL_Same_Rows(const QList<QVariantList>& a, const QList<QVariantList>& b)
{
    if (a.size() != b.size())
        return false;
    // Rows are compared by position, so the same rows in another order count as different; both
    // statements need the same ORDER BY.
    for (qsizetype row = 0; row < a.size(); ++row) {
        if (a.at(row).size() != b.at(row).size())
            return false;
        for (qsizetype i = 0; i < a.at(row).size(); ++i)
            if (!MDL_Same_Stored(a.at(row).at(i), b.at(row).at(i)))
                return false;
    }
    return true;
}

void MDL_Tell_Changed_Meanwhile(QWidget* form, const QString& text)
{
    MDL_Msgbox(text.isEmpty() ? ReadStampTexts::ChangedMeanwhile : text, MsgKind::Warning, form ? form->windowTitle() : QString());
}
