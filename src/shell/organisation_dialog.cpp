#include "shell/organisation_dialog.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "core/read_stamp.h"
#include "core/version.h"
#include "forms_common/dialog_layout.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace OrganisationDialogTexts {
const QString Caption = QStringLiteral("مشخصات موسسه");
const QString NameLabel = QStringLiteral(":نام سورانه");
const QString VersionLabel = QStringLiteral(":نسخه نرم افزار");
}

// The code a new organisation row gets when it is named for the first time.
constexpr qint32 FirstOrganisationCode = 1;
}

frmTSetting::frmTSetting(QWidget* parent)
    : SettingsForm(parent, QStringLiteral("frmTSetting"), OrganisationDialogTexts::Caption)
{
    createControls();
    layOut();
    Form_Load();
    L_Data();
}

void frmTSetting::createControls()
{
    TxT.create(this, 5)->setMaxLength(50);
    QLineEdit* version = TxT.create(this, 6);
    version->setReadOnly(true);
    // Enter in the name moves on to the save button, past the read-only version.
    version->setFocusPolicy(Qt::NoFocus);
    createButtons();
}

void frmTSetting::layOut()
{
    auto* fields = new QFormLayout;
    fields->addRow(OrganisationDialogTexts::NameLabel, TxT[5]);
    fields->addRow(OrganisationDialogTexts::VersionLabel, TxT[6]);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addLayout(MDL_Button_Row({cmdSave, cmdExit}));
    setMinimumWidth(420);
}

void frmTSetting::L_Data()
{
    MDL_Form_Clear(this);
    m_read.forget();
    TxT[6]->setText(MDL_Program_Version_Numbers());
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con, QStringLiteral("Select Name_Company, Code_Company from Setting"), RecordsetMode::Read)
        || rs.eof())
        return;
    m_read.takeRow(rs);
    TxT[5]->setText(rs.value(QStringLiteral("Name_Company")).toString());
}

// The name travels as a bound value, so a name with an apostrophe is saved as typed (the
// statement built from the text failed on it and the window still closed as saved). The row is
// written whole or not at all, and only while it still holds the name and code read: the
// organisation named or given its code by another workstation meanwhile is not written over.
bool frmTSetting::S_Data()
{
    const QString name = TxT[5]->text();
    const qint32 code = g_Code_Company == 0 ? FirstOrganisationCode : g_Code_Company;
    QString sql = QStringLiteral("Update Setting Set Name_Company = ?, Matn = '', Company_Add = ''");
    QVariantList values{name};
    if (g_Code_Company == 0) {
        sql += QStringLiteral(", Code_Company = ?");
        values << code;
    }
    // The one row of the table: the values read name it.
    switch (MDL_Write_As_Read(Con, sql + QStringLiteral(" Where 1 = 1"), values, m_read)) {
    case WriteResult::Written:
        break;
    case WriteResult::Changed:
        MDL_Tell_Changed_Meanwhile(this);
        L_Data();
        return false;
    case WriteResult::Failed:
        return false;
    }
    g_Code_Company = code;
    g_Name_Company = name;
    return true;
}

bool frmTSetting::readyToSave()
{
    return MDL_Check_Required(TxT[5], CheckRule::NotEmpty);
}

bool frmTSetting::saveSettings()
{
    return S_Data();
}

bool MDL_Show_Organisation_Dialog()
{
    frmTSetting dialog(frmLoad());
    MDL_Show_Child(&dialog);
    return g_Code_Company != 0;
}
