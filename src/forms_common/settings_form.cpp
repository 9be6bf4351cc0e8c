#include "forms_common/settings_form.h"

#include "core/data_helpers.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"

SettingsRead MDL_Load_Settings_Boxes(Connection& con, const QString& table, const QString& keyColumn,
                                     const QVariant& key, const QList<SettingsBox>& boxes)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, con, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
                                         + QStringLiteral(" = ?"),
                            RecordsetMode::Read, {key}))
        return SettingsRead::Failed;
    if (rs.eof())
        return SettingsRead::Missing;
    for (const SettingsBox& box : boxes)
        MDL_Set_Text(box.box, MDL_Null_To_Empty(rs.value(box.column)).toString());
    return SettingsRead::Loaded;
}

QList<ColumnValue> MDL_Settings_Box_Values(const QList<SettingsBox>& boxes)
{
    QList<ColumnValue> values;
    for (const SettingsBox& box : boxes)
        values.append({box.column, MDL_Stored_Letters(MDL_Get_Text(box.box))});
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
