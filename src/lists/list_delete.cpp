// Delete of the record-list window: two questions (or the list's own), the level test of the
// lists that stamp one, then the statement and its operation-log row as one unit of work, so a
// deletion is never left without its log row nor a log row without its deletion. The unit runs
// only while the record still holds what its row showed when the user chose it.
#include "core/connection.h"
#include "core/error_handler.h"
#include "core/msgbox.h"
#include "core/pause_points.h"
#include "core/read_stamp.h"
#include "forms_common/form_keys.h"
#include "lists/list_window.h"
#include "shell/usage_log.h"
#include "shell/users.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>

namespace {
namespace ListDeleteTexts {
const QString Warning = QStringLiteral("در صورت حذف اطلاعات، اطلاعات به هيچ وجه بازگردانده نمي شود") + QStringLiteral("\r\n")
                        + QStringLiteral("آيا مايل به ادامه هستيد؟");
// What the log records of the refusal; the user is shown the handler's own message.
const QString NamedElsewhere = QStringLiteral("the record is still named by another table");
}
}

// Archive changes the record only while the list would still show it active: its own conditions
// and status 1, tested on its key.
QString MDL_List_Shown_Condition(const ListDefinition& list)
{
    QStringList conditions;
    if (!list.where.isEmpty())
        conditions << QLatin1Char('(') + list.where + QLatin1Char(')');
    if (!list.status.isEmpty() && !list.statusInHaving)
        conditions << list.status + QStringLiteral(" = 1");
    if (conditions.isEmpty() || list.columns.isEmpty())
        return {};
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + list.from + QStringLiteral(" WHERE ")
           + list.columns.first().expression + QStringLiteral(" = ? AND ") + conditions.join(QStringLiteral(" AND "))
           + QLatin1Char(')');
}

QString MDL_List_Delete_Statement(const ListDefinition& list)
{
    if (!list.remove)
        return {};
    return !list.remove->statement.isEmpty() ? list.remove->statement
                                             : QStringLiteral("DELETE FROM ") + list.table + QStringLiteral(" WHERE ")
                                                   + list.key + QStringLiteral(" = ?");
}

QVariantList frm_Z_SH::shownValues() const
{
    QVariantList values;
    if (!m_filledWith)
        return values;
    for (const int column : MDL_List_Shown_Columns(*m_filledWith))
        values << currentValue(column);
    return values;
}

// The record is removed or rewritten only while it still holds what its row showed when the user
// chose it: not merely a row the list would still show, but that row as it was. Its own row is
// held first, so that on a server another workstation's write to it (and a document's save of its
// lines, which writes its header first) waits for this unit instead of slipping in between the
// reading below and the statement. What the joined tables show (a collector's name) is read in
// the same unit.
WriteResult frm_Z_SH::holdAsShown(qint64 key, const QVariantList& shown)
{
    if (!m_filledWith)
        return WriteResult::Changed;
    const ListDefinition& list = *m_filledWith;
    Connection& con = connection();
    const WriteResult held = MDL_Hold_As_Read(con, list.table, list.key, QStringLiteral(" WHERE ") + list.key + QStringLiteral(" = ?"),
                                              {key}, ReadStamp());
    if (held != WriteResult::Written)
        return held;
    ListQueryState state = m_filledState;
    state.record = key;
    const GridQuery query = MDL_List_Query(list, state);
    const std::optional<QList<QVariantList>> rows = MDL_Read_Rows(con, query.select, query.params);
    if (!rows)
        return WriteResult::Failed;
    const QList<int> columns = MDL_List_Shown_Columns(list);
    for (const QVariantList& row : *rows) {
        QVariantList read;
        for (const int column : columns)
            read << row.value(column);
        if (MDL_Same_Rows({read}, {shown}))
            return WriteResult::Written;
    }
    return WriteResult::Changed;
}

// On a server the rows are locked as they are read: a sheet another workstation hands over right
// then waits for this unit, and finds it gone, rather than being deleted unseen.
WriteResult frm_Z_SH::takenAlongAsRead(qint64 key, const QList<QVariantList>& read)
{
    Connection& con = connection();
    const QString sql = m_definition->remove->takesAlong + con.dialect().choose(QString(), QStringLiteral(" FOR UPDATE"));
    const std::optional<QList<QVariantList>> now = MDL_Read_Rows(con, sql, {key});
    if (!now)
        return WriteResult::Failed;
    return MDL_Same_Rows(*now, read) ? WriteResult::Written : WriteResult::Changed;
}

// A record another table still names stays, as the database refuses a row still referenced.
std::optional<bool> frm_Z_SH::namedElsewhere(qint64 key)
{
    for (const QString& named : m_definition->remove->namedBy) {
        const qsizetype dot = named.indexOf(QLatin1Char('.'));
        const QString sql = QStringLiteral("SELECT 1 FROM ") + named.left(dot) + QStringLiteral(" WHERE ") + named.mid(dot + 1)
                            + QStringLiteral(" = ?");
        const std::optional<QList<QVariantList>> found = MDL_Read_Rows(connection(), sql, {key});
        if (!found)
            return std::nullopt;
        if (!found->isEmpty())
            return true;
    }
    return false;
}

QString frm_Z_SH::deleteDescription(const QString& key) const
{
    const ListDelete& remove = *m_definition->remove;
    const QString named = remove.column >= 0 ? cellText(gridCurrentRow(), remove.column) : key;
    return remove.prefix + named;
}

// A level stamped above the user's closes the record to him; an empty level counts as 0.
bool frm_Z_SH::deleteLevelAllowed(const QString& key) const
{
    const QString level = QStringLiteral("SELECT Noe_BG FROM ") + m_definition->table + QStringLiteral(" WHERE ")
                          + m_definition->key + QStringLiteral(" = ?");
    // A failed read (reported) stops the delete: read as "no level" it would let anyone delete.
    Recordset rs;
    if (!MDL_Open_Recordset(rs, connection(), level, RecordsetMode::Read, {key.toLongLong()}))
        return false;
    return MDL_Check_Level(rs.eof() ? 0 : rs.value(0).toInt());
}

void frm_Z_SH::cmdDelete_Click()
{
    if (!m_definition || !m_definition->remove || showsArchive())
        return;
    const ListDelete& remove = *m_definition->remove;
    refreshCodeSel();
    if (Code_Sel == 0) {
        MSH->setFocus(Qt::OtherFocusReason);
        return;
    }
    // What the row shows: the values the grid holds for it, as the list read them.
    const QVariantList shown = shownValues();
    if (!hasDataRows() || !MDL_Can_Delete())
        return;
    if (MDL_Msgbox(ListDeleteTexts::Warning, MsgKind::StopQuestion, windowTitle()) != MsgAnswer::Yes)
        return;
    const QString key = keyText(Code_Sel);
    if (remove.levelCheck && !deleteLevelAllowed(key))
        return;
    std::optional<QList<QVariantList>> along;
    if (!remove.takesAlong.isEmpty() && !(along = MDL_Read_Rows(connection(), remove.takesAlong, {key.toLongLong()})))
        return;
    if (remove.confirm) {
        if (!remove.confirm(*this, key))
            return;
    } else if (remove.secondQuestion && !MDL_Delete_Question(deleteDescription(key))) {
        return;
    }
    Connection& con = connection();
    const QString statement = MDL_List_Delete_Statement(*m_definition);
    const qint64 record = key.toLongLong();
    const double code = Code_Sel;
    const QVariantList values = QVariantList{record} + (remove.moreValues ? remove.moreValues() : QVariantList());
    WriteResult removed = WriteResult::Failed;
    bool named = false;
    const bool done = MDL_Run_In_Transaction(con, QStringLiteral("cmdDelete_Click"), [&] {
        removed = holdAsShown(record, shown);
        if (removed == WriteResult::Written && along)
            removed = takenAlongAsRead(record, *along);
        if (removed != WriteResult::Written)
            return false;
        MDL_Pause_Point(PausePoint::ListRowFoundAsShown);
        const std::optional<bool> elsewhere = namedElsewhere(record);
        if (!elsewhere || (named = *elsewhere)) {
            removed = WriteResult::Failed;
            return false;
        }
        removed = MDL_Write_As_Read(con, statement, values);
        if (removed != WriteResult::Written)
            return false;
        for (const QString& more : remove.alsoRemoves)
            if (!MDL_Command_Recordset(con, more, true, {record}))
                return false;
        return MDL_Log_Operation(con, OperationKind::Delete, keyText(code), listCaption());
    });
    if (named)
        MDL_Error_Handler(this, AppError{ErrorNumber::StatementFailed, ListDeleteTexts::NamedElsewhere, ErrorKind::InUse},
                          QStringLiteral("cmdDelete_Click"));
    if (!done && removed == WriteResult::Changed)
        MDL_Tell_Changed_Meanwhile(this);
    if (done || removed == WriteResult::Changed)
        SMA(false);
}
