#include "shell/organisation_dialog.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "core/schema_upgrade.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace Texts {
const QString Caption = QStringLiteral("مشخصات موسسه");
const QString NameLabel = QStringLiteral(":نام سورانه");
const QString VersionLabel = QStringLiteral(":نسخه نرم افزار");
const QString Save = QStringLiteral("ذخيره");
const QString Exit = QStringLiteral("خروج");
}

// The code a new organisation row gets when it is named for the first time.
constexpr qint32 FirstOrganisationCode = 1;
}

frmTSetting::frmTSetting(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmTSetting"));
    setWindowTitle(Texts::Caption);
    createControls();
    layOut();
    Form_Load();
    L_Data();
}

void frmTSetting::createControls()
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("TxT_5"));
    m_name->setMaxLength(50);
    m_version = new QLineEdit(this);
    m_version->setObjectName(QStringLiteral("TxT_6"));
    m_version->setReadOnly(true);
    // Enter in the name moves on to the save button, past the read-only version.
    m_version->setFocusPolicy(Qt::NoFocus);
    m_save = new QPushButton(Texts::Save, this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    m_exit = new QPushButton(Texts::Exit, this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
}

void frmTSetting::layOut()
{
    auto* fields = new QFormLayout;
    fields->addRow(Texts::NameLabel, m_name);
    fields->addRow(Texts::VersionLabel, m_version);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_exit);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addLayout(buttons);
    setMinimumWidth(420);
}

void frmTSetting::L_Data()
{
    MDL_Form_Clear(this);
    m_name->setText(MDL_Find_Data(Con, QStringLiteral("Select Name_Company from Setting")).toString());
    m_version->setText(MDL_Program_Version_Numbers());
}

// The name travels as a bound value, so a name with an apostrophe is saved as typed (the
// statement built from the text failed on it and the window still closed as saved).
bool frmTSetting::S_Data()
{
    const QString name = m_name->text();
    if (!MDL_Command_Recordset(Con, QStringLiteral("Update Setting Set Name_Company = ?"), true, {name})
        || !MDL_Command_Recordset(Con, QStringLiteral("Update Setting Set Matn = '', Company_Add = ''"), true))
        return false;
    if (g_Code_Company == 0) {
        if (!MDL_Command_Recordset(Con, QStringLiteral("Update Setting Set Code_Company = ?"), true,
                                   {FirstOrganisationCode}))
            return false;
        g_Code_Company = FirstOrganisationCode;
    }
    g_Name_Company = name;
    return true;
}

void frmTSetting::CmdSave_Click()
{
    if (!MDL_Check_Required(m_name, 0))
        return;
    if (S_Data())
        MDL_Form_Close(this);
}

void frmTSetting::cmdExit_Click()
{
    MDL_Form_Close(this);
}

bool MDL_Show_Organisation_Dialog()
{
    frmTSetting dialog(frmLoad());
    MDL_Show_Child(&dialog, frmLoad(), true);
    return g_Code_Company != 0;
}
