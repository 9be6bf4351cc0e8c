#include "core/server_dialog.h"

#include "core/error_handler.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/settings_file.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QGridLayout>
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
    m_server = new QComboBox(this);
    m_server->setObjectName(QStringLiteral("Combox_0"));
    m_server->setEditable(true);

    m_engine = new QComboBox(this);
    m_engine->setObjectName(QStringLiteral("Combox_1"));
    m_engine->addItems(MDL_Server_Engines());
    m_engine->setCurrentIndex(0);

    const auto textBox = [this](int index, const QString& initial) {
        auto* box = new QLineEdit(initial, this);
        box->setObjectName(QStringLiteral("TxT_%1").arg(index));
        return box;
    };
    m_login = textBox(0, MDL_Server_Default(ServerDefault::Login));
    m_password = textBox(1, MDL_Server_Default(ServerDefault::Password));
    m_password->setEchoMode(QLineEdit::Password);
    m_dataFolder = textBox(2, QString());
    // Paths and names read left to right whatever the window's direction.
    for (QWidget* box : {static_cast<QWidget*>(m_server), static_cast<QWidget*>(m_login),
                         static_cast<QWidget*>(m_password), static_cast<QWidget*>(m_dataFolder)})
        box->setLayoutDirection(Qt::LeftToRight);

    const QString captions[4] = {Text::Servers, Text::UserName, Text::Password, Text::DataFolder};
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(captions[i], this);
        m_labels[i]->setObjectName(QStringLiteral("SkinLabel1_%1").arg(i));
    }

    m_save = new QPushButton(Text::Save, this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    m_save->setDefault(true);
    m_exit = new QPushButton(Text::Exit, this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    m_exit->setAutoDefault(false);
}

void frmZ_Server::createLayout()
{
    auto* grid = new QGridLayout;
    grid->addWidget(m_labels[0], 0, 0);
    grid->addWidget(m_server, 0, 1);
    grid->addWidget(m_engine, 0, 2);
    QWidget* rows[3] = {m_login, m_password, m_dataFolder};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(m_labels[i + 1], i + 1, 0);
        grid->addWidget(rows[i], i + 1, 1, 1, 2);
    }
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_exit);

    auto* page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addLayout(buttons);
    setMinimumWidth(460);
}

void frmZ_Server::connectSignals()
{
    connect(m_save, &QPushButton::clicked, this, &frmZ_Server::CmdSave_Click);
    connect(m_exit, &QPushButton::clicked, this, &frmZ_Server::cmdExit_Click);
    connect(m_login, &QLineEdit::textEdited, this, &frmZ_Server::dropLeadingPlus);
}

void frmZ_Server::Load_Settings()
{
    const QString thisComputer = MDL_Server_Default(ServerDefault::Server);
    if (!g_ServerName.isEmpty()) {
        m_server->addItem(g_ServerName);
        if (g_ServerName.compare(thisComputer, Qt::CaseInsensitive) != 0)
            m_server->addItem(thisComputer);
        m_dataFolder->setText(g_Path_Data);
        m_login->setText(g_Server_UID);
        m_password->setText(g_Server_PWD);
        // The engine is kept in the file, so re-saving must not switch it back to the first one.
        m_engine->setCurrentIndex(std::max(0, m_engine->findText(g_Server_Engine, Qt::MatchFixedString)));
    } else {
        m_server->addItem(thisComputer);
        m_dataFolder->setText(MDL_Default_Data_Folder());
    }
    m_server->setCurrentIndex(0);
}

void frmZ_Server::dropLeadingPlus(const QString& text)
{
    if (text == QLatin1String("+"))
        m_login->clear();
}

void frmZ_Server::CmdSave_Click()
{
    ServerSettings values;
    values.server = m_server->currentText().trimmed();
    if (values.server.isEmpty())
        return;
    values.login = m_login->text();
    values.password = m_password->text();
    values.dataFolder = m_dataFolder->text();
    values.engine = m_engine->currentText();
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
