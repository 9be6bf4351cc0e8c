#include "forms_common/settings_form.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/msgbox.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"

#include <QCheckBox>

namespace {
namespace Texts {
const QString NotRead = QStringLiteral("تنظيمات ذخيره شده خوانده نشد و ذخيره ممكن نيست؛ پنجره را ببنديد و دوباره باز كنيد");
}
}

SettingsRead MDL_Load_Settings_Boxes(Connection& con, const QString& table, const QString& keyColumn,
                                     const QVariant& key, const QList<SettingsBox>& boxes,
                                     const std::function<void(const Recordset&)>& more)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, con, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
                                         + QStringLiteral(" = ?"),
                            RecordsetMode::Read, {key}))
        return SettingsRead::Failed;
    if (rs.eof())
        return SettingsRead::Missing;
    for (const SettingsBox& box : boxes) {
        const QVariant value = rs.value(box.column);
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
    if (readyToSave() && saveSettings())
        MDL_Form_Close(this);
}

void SettingsForm::readSettings(const QString& table, const QString& keyColumn, const QVariant& key,
                                const QList<SettingsBox>& boxes, const std::function<void(const Recordset&)>& more)
{
    m_readFailed = MDL_Load_Settings_Boxes(Con_H, table, keyColumn, key, boxes, more) == SettingsRead::Failed;
}

bool SettingsForm::refuseUnread()
{
    if (!m_readFailed)
        return false;
    MDL_Msgbox(Texts::NotRead, MsgKind::Warning, windowTitle());
    return true;
}
