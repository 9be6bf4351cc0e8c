#include "documents/row_write.h"

#include "core/data_helpers.h"
#include "documents/taken_code.h"
#include "forms_common/input_helpers.h"
#include "forms_common/posted_record.h"

namespace {
// The table and key are the window's own names, never typed text.
QString rowQuery(const char* table, const char* key)
{
    return QStringLiteral("SELECT * FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ") + QLatin1String(key)
           + QStringLiteral(" = ?");
}
}

bool MDL_Open_Row(Recordset& rs, const char* table, const char* key, qint64 code)
{
    return MDL_Read_Row(rs, table, key, code) && !rs.eof();
}

bool MDL_Read_Row(Recordset& rs, const char* table, const char* key, qint64 code)
{
    return MDL_Open_Recordset(rs, Con_H, rowQuery(table, key), RecordsetMode::Read, {code});
}

RowWrite MDL_Open_Row_For_Write(Recordset& rs, const char* table, const char* key, qint64 code, const ReadStamp& read)
{
    // The row still as read is taken for this unit first: what the caller writes beside it (a
    // document's lines) is then written by one workstation at a time, even where the row itself
    // ends up unchanged. One that changed is told apart below.
    if (code > 0 && read.isTaken()) {
        const QString lock = QStringLiteral("UPDATE ") + QLatin1String(table) + QStringLiteral(" SET ") + QLatin1String(key)
                             + QStringLiteral(" = ") + QLatin1String(key) + QStringLiteral(" WHERE ") + QLatin1String(key)
                             + QStringLiteral(" = ?");
        if (MDL_Write_As_Read(Con_H, lock, {code}, read) == WriteResult::Failed)
            return RowWrite::Failed;
    }
    if (!MDL_Open_Recordset(rs, Con_H, rowQuery(table, key), RecordsetMode::Update, {code}))
        return RowWrite::Failed;
    if (code > 0 && rs.eof())
        return RowWrite::Gone;
    if (MDL_Is_Posted(rs))
        return RowWrite::Posted;
    if (code > 0 && read.isTaken()) {
        if (!read.heldBy(rs))
            return RowWrite::Changed;
        rs.matchAsRead(read.columns());
    }
    if (rs.eof() && !rs.addNew())
        return RowWrite::Failed;
    return RowWrite::Written;
}

bool MDL_Open_Row_As_Read(Recordset& rs, const char* table, const char* key, qint64 code, const ReadStamp& read)
{
    if (code <= 0 || !read.holdsRow())
        return false;
    rs.openRow(Con_H, QLatin1String(table), read.columns(), read.values());
    // The row is found by its key as read: a stamp of another row would write that one.
    const QVariant readCode = rs.value(QLatin1String(key));
    // Every column is compared, the state too: a row posted as read stays posted while the write
    // would find it, and one posted since is not found.
    if (readCode.isNull() || readCode != QVariant(code) || MDL_Is_Posted(rs)) {
        rs.close();
        return false;
    }
    rs.matchAsRead(read.columns());
    return true;
}

RowWrite MDL_Save_Row(Recordset& rs, QWidget* form, const QString& sender)
{
    AppError error;
    if (rs.save(false, &error))
        return RowWrite::Written;
    if (MDL_Is_Taken_Code(error))
        return RowWrite::Taken;
    if (MDL_Row_Changed_Meanwhile(error))
        return RowWrite::Changed;
    MDL_Error_Handler(form, error, sender);
    return RowWrite::Failed;
}

void MDL_Tell_Row_Write(QWidget* form, RowWrite outcome, QLineEdit* codeBox, const char* key, const char* table,
                        const QString& question)
{
    if (outcome == RowWrite::Taken)
        MDL_Ask_New_Code(codeBox, key, table, question);
    else if (outcome == RowWrite::Posted)
        MDL_Tell_Posted(form);
    else if (outcome == RowWrite::Gone)
        MDL_Tell_Record_Gone(form);
    else if (outcome == RowWrite::Changed)
        MDL_Tell_Changed_Meanwhile(form);
}
