/*
 * Loads one settings row into a window's boxes and writes it back with a check against what was
 * read. The stamp in m_read links the two halves: readSettings fills it, a save compares the
 * stored row with it, and a successful save renews it. Save runs the window's own check and write,
 * and closes the window only when both succeed. When the row turns out to have changed, the last
 * read is repeated, so the boxes show the stored values.
 */
#include "forms_common/settings_form.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/msgbox.h"
#include "core/read_stamp.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"

#include <QCheckBox>

namespace {
namespace SettingsFormTexts {
const QString NotRead = QStringLiteral("تنظيمات ذخيره شده خوانده نشد و ذخيره ممكن نيست؛ پنجره را ببنديد و دوباره باز كنيد");
}
}

SettingsRead MDL_Load_Settings_Boxes(Connection& con, const QString& table, const QString& keyColumn,
                                     const QVariant& key, const QList<SettingsBox>& boxes,
                                     const std::function<void(const Recordset&)>& more)
{
    Recordset rs;
    // Only the key is bound as a parameter; the table and column names become part of the SQL text
    // and must therefore come from code.
    if (!MDL_Open_Recordset(rs, con, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
                                         + QStringLiteral(" = ?"),
                            RecordsetMode::Read, {key}))
        return SettingsRead::Failed;
    // A missing row is kept apart from a failed read: it does not block a later save, while a
    // failure does.
    if (rs.eof())
        return SettingsRead::Missing;
    for (const SettingsBox& box : boxes) {
        const QVariant value = rs.value(box.column);
        // NULL converts to 0 and leaves the box unticked; any other number than 0 ticks it.
        if (auto* tick = qobject_cast<QCheckBox*>(box.box))
            tick->setChecked(value.toInt() != 0);
        else
            MDL_Set_Text(box.box, MDL_Null_To_Empty(value).toString());
    }
    if (more)
        more(rs);
    return SettingsRead::Loaded;
}

QList<ColumnValue> MDL_Settings_Box_Values(const QList<SettingsBox>& boxes)
{
    QList<ColumnValue> values;
    for (const SettingsBox& box : boxes) {
        if (auto* tick = qobject_cast<QCheckBox*>(box.box)) {
            // A stored 5 shows as ticked and is written back as 1.
            values.append({box.column, tick->isChecked() ? 1 : 0});
            continue;
        }
        const QString text = MDL_Stored_Letters(MDL_Get_Text(box.box));
        values.append({box.column, box.trimmed ? text.trimmed() : text});
    }
    return values;
}

SettingsForm::SettingsForm(QWidget* parent, const QString& name, const QString& caption)
    : DialogForm(parent, name, caption)
{
}

void SettingsForm::createButtons()
{
    cmdSave = createSaveButton();
    createExitButton();
}

void SettingsForm::CmdSave_Click()
{
    // The write is not tried when the check fails, and either failure leaves the window open with
    // its entries.
    if (readyToSave() && saveSettings())
        MDL_Form_Close(this);
}

void SettingsForm::readSettings(const QString& table, const QString& keyColumn, const QVariant& key,
                                const QList<SettingsBox>& boxes, const std::function<void(const Recordset&)>& more,
                                const QStringList& alsoWritten)
{
    QStringList columns;
    for (const SettingsBox& box : boxes)
        columns << box.column;
    columns += alsoWritten;
    // Dropped before the read, because the stamp is taken only in the callback of a loaded row;
    // otherwise a failed or missing row would leave the stamp of an earlier read in force.
    m_read.forget();
    m_readFailed = MDL_Load_Settings_Boxes(Con_H, table, keyColumn, key, boxes,
                                           [&](const Recordset& rs) {
                                               m_read.take(rs, columns);
                                               if (more)
                                                   more(rs);
                                           })
                   == SettingsRead::Failed;
    // Holds copies, since the caller's arguments may be gone when a conflict repeats the read.
    // Whatever `more` refers to must still exist at that time.
    m_readAgain = [this, table, keyColumn, key, boxes, more, alsoWritten] {
        readSettings(table, keyColumn, key, boxes, more, alsoWritten);
    };
}

bool SettingsForm::saveSettingsRow(const QString& table, const QString& keyColumn, const QVariant& key,
                                   const QList<ColumnValue>& values)
{
    const WriteResult written = writeSettingsRow(table, keyColumn, key, values);
    if (written == WriteResult::Changed)
        tellChangedMeanwhile();
    // A conflict and a failed write both answer false, so the window stays open; only the conflict
    // is told here.
    return written == WriteResult::Written;
}

WriteResult SettingsForm::writeSettingsRow(const QString& table, const QString& keyColumn, const QVariant& key,
                                           const QList<ColumnValue>& values)
{
    const WriteResult written = MDL_Save_Settings_Row_As_Read(Con_H, table, keyColumn, key, values, m_read);
    // The stamp stays as it was when nothing was written, so another attempt is compared with the
    // same reading.
    if (written != WriteResult::Written)
        return written;
    // What was written is what the next save of this window compares.
    QStringList columns;
    for (const ColumnValue& value : values)
        columns << value.column;
    Recordset rs;
    // An existing stamp keeps its own list of columns. When there was no row to read, no stamp
    // exists yet, and the columns just written become the ones to compare.
    if (MDL_Open_Recordset(rs, Con_H,
                           QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
                               + QStringLiteral(" = ?"),
                           RecordsetMode::Read, {key}))
        m_read.take(rs, m_read.isTaken() ? m_read.columns() : columns);
    return written;
}

void SettingsForm::tellChangedMeanwhile()
{
    MDL_Tell_Changed_Meanwhile(this);
    // Empty when the window has not read its row through readSettings.
    if (m_readAgain)
        m_readAgain();
}

bool SettingsForm::refuseUnread()
{
    // True means refused, so the caller must stop before writing. A row that was merely missing
    // passes.
    if (!m_readFailed)
        return false;
    MDL_Msgbox(SettingsFormTexts::NotRead, MsgKind::Warning, windowTitle());
    return true;
}
