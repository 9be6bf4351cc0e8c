#include "core/server_dialog.h"

#include "core/error_handler.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/settings_file.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

namespace Text {
const QString Caption = QStringLiteral("اتصال به سرور  بانك اطلاعاتي");
const QString Servers = QStringLiteral("SQL Servers:");
const QString UserName = QStringLiteral("User Name:");
const QString Password = QStringLiteral("Password:");
const QString DataFolder = QStringLiteral("Data Patch:");
const QString Save = QStringLiteral("ذخيره");
const QString Exit = QStringLiteral("خروج");
const QString NoComma = QStringLiteral("نام سرور، نام كاربر و مسير داده ها نمي توانند كاما داشته باشند");
}

// The file keeps one value per line and cuts each at a comma, so such a value would not
// come back as it was typed.
bool storable(const QString& value)
{
    return !value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
}

}

frmZ_Server::frmZ_Server(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZ_Server"));
    setWindowTitle(Text::Caption);
    setLayoutDirection(Qt::RightToLeft);
    createControls();
    createLayout();
    connectSignals();
    Load_Settings();
}

void frmZ_Server::createControls()
{
    Combox.create(this, 0)->setEditable(true);
    Combox.create(this, 1)->addItems(MDL_Server_Engines());
    Combox[1]->setCurrentIndex(0);

    TxT.create(this, 0, MDL_Server_Default(ServerDefault::Login));
    TxT.create(this, 1, MDL_Server_Default(ServerDefault::Password))->setEchoMode(QLineEdit::Password);
    TxT.create(this, 2);
    // Paths and names read left to right whatever the window's direction.
    Combox[0]->setLayoutDirection(Qt::LeftToRight);
    for (QLineEdit* box : TxT.elements())
        box->setLayoutDirection(Qt::LeftToRight);

    for (const QString& caption : {Text::Servers, Text::UserName, Text::Password, Text::DataFolder})
        SkinLabel1.create(this, int(SkinLabel1.elements().size()), caption);

    cmdSave = MDL_New_Control<QPushButton>(this, "cmdSave", Text::Save);
    cmdSave->setDefault(true);
    cmdExit = MDL_New_Control<QPushButton>(this, "cmdExit", Text::Exit);
    cmdExit->setAutoDefault(false);
}

void frmZ_Server::createLayout()
{
    auto* grid = new QGridLayout;
    grid->addWidget(SkinLabel1[0], 0, 0);
    grid->addWidget(Combox[0], 0, 1);
    grid->addWidget(Combox[1], 0, 2);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(SkinLabel1[i + 1], i + 1, 0);
        grid->addWidget(TxT[i], i + 1, 1, 1, 2);
    }
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);

    auto* page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addLayout(buttons);
    setMinimumWidth(460);
}

void frmZ_Server::connectSignals()
{
    connect(cmdSave, &QPushButton::clicked, this, &frmZ_Server::CmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmZ_Server::cmdExit_Click);
    connect(TxT[0], &QLineEdit::textEdited, this, &frmZ_Server::dropLeadingPlus);
}

void frmZ_Server::Load_Settings()
{
    const QString thisComputer = MDL_Server_Default(ServerDefault::Server);
    if (!g_ServerName.isEmpty()) {
        Combox[0]->addItem(g_ServerName);
        if (g_ServerName.compare(thisComputer, Qt::CaseInsensitive) != 0)
            Combox[0]->addItem(thisComputer);
        TxT[2]->setText(g_Path_Data);
        TxT[0]->setText(g_Server_UID);
        TxT[1]->setText(g_Server_PWD);
        // The engine is kept in the file, so re-saving must not switch it back to the first one.
        Combox[1]->setCurrentIndex(std::max(0, Combox[1]->findText(g_Server_Engine, Qt::MatchFixedString)));
    } else {
        Combox[0]->addItem(thisComputer);
        TxT[2]->setText(MDL_Default_Data_Folder());
    }
    Combox[0]->setCurrentIndex(0);
}

void frmZ_Server::dropLeadingPlus(const QString& text)
{
    if (text == QLatin1String("+"))
        TxT[0]->clear();
}

void frmZ_Server::CmdSave_Click()
{
    ServerSettings values;
    values.server = Combox[0]->currentText().trimmed();
    if (values.server.isEmpty())
        return;
    values.login = TxT[0]->text();
    values.password = TxT[1]->text();
    values.dataFolder = TxT[2]->text();
    values.engine = Combox[1]->currentText();
    if (!storable(values.server) || !storable(values.login) || !storable(values.dataFolder)) {
        MDL_Msgbox(Text::NoComma, MsgKind::Warning);
        return;
    }
    AppError error;
    if (!MDL_Write_Setting_File(MDL_Setting_File_Path(), values, &error)) {
        MDL_Error_Handler(this, error, QStringLiteral("CmdSave_Click"));
        return;
    }
    g_Server_Machine = MDL_Server_Machine_Part(values.server);
    accept();
}

void frmZ_Server::cmdExit_Click()
{
    MDL_End_Program();
    reject();
}

void frmZ_Server::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdExit_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
