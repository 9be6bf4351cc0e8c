/*
 * Lets the user edit the database connection settings and stores them in the settings file.
 * Construction makes the controls, then the layout and signals that use their pointers, and last
 * fills the boxes from the given settings. Saving gathers the boxes into one value, checks it,
 * writes the file and accepts only when the write succeeded, so a refusal leaves the input on
 * screen. The exit button and plain Escape take the same path, which ends the program.
 */
#include "core/server_dialog.h"

#include "core/control_chars.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/window_services.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
const QString NoControl = QStringLiteral("مقادير اتصال به سرور نمي توانند نويسه كنترلي (مانند NUL) داشته باشند");
const QString NoEngine = QStringLiteral("نوع بانك اطلاعاتي را انتخاب نمائيد");
}

}

frmZ_Server::frmZ_Server(QWidget* parent)
    : frmZ_Server(MDL_Current_Server_Settings(), parent)
{
}

frmZ_Server::frmZ_Server(const ServerSettings& shown, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZ_Server"));
    setWindowTitle(Text::Caption);
    setLayoutDirection(Qt::RightToLeft);
    createControls();
    createLayout();
    connectSignals();
    Load_Settings(shown);
    MDL_Window_Services(this, {.boldFocusLook = true, .commonActivation = true});
}

void frmZ_Server::createControls()
{
    // The server name is typed freely, while the engine box stays a fixed list, so its text is one
    // of the known engines or empty.
    Combox.create(this, 0)->setEditable(true);
    Combox.create(this, 1)->addItems(MDL_Server_Engines());
    Combox[1]->setCurrentIndex(0);

    // These defaults stay visible when Load_Settings gets no server, because that branch fills
    // just the server and the data folder.
    TxT.create(this, 0, MDL_Server_Default(ServerDefault::Login));
    TxT.create(this, 1, MDL_Server_Default(ServerDefault::Password))->setEchoMode(QLineEdit::Password);
    TxT.create(this, 2);
    // Paths and names read left to right whatever the window's direction.
    Combox[0]->setLayoutDirection(Qt::LeftToRight);
    for (QLineEdit* box : TxT.elements())
        box->setLayoutDirection(Qt::LeftToRight);

    // The count so far serves as the next index, so the captions are numbered in list order, as
    // createLayout expects.
    for (const QString& caption : {Text::Servers, Text::UserName, Text::Password, Text::DataFolder})
        SkinLabel1.create(this, int(SkinLabel1.elements().size()), caption);

    cmdSave = MDL_New_Control<QPushButton>(this, "cmdSave", Text::Save);
    cmdSave->setDefault(true);
    cmdExit = MDL_New_Control<QPushButton>(this, "cmdExit", Text::Exit);
    // Without this, Exit would take over the default role whenever it has the focus, and Enter
    // would end the program instead of saving.
    cmdExit->setAutoDefault(false);
}

void frmZ_Server::createLayout()
{
    auto* grid = new QGridLayout;
    grid->addWidget(SkinLabel1[0], 0, 0);
    grid->addWidget(Combox[0], 0, 1);
    grid->addWidget(Combox[1], 0, 2);
    // Caption 0 belongs to the server row, so box i goes with caption i + 1. For i = 2 the data
    // folder box and caption 3 land in row 3, the box spanning the two columns that hold the combo
    // boxes above.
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
    // textEdited fires for the user's edits but not for setText, so filling the boxes from code
    // does not pass through dropLeadingPlus.
    connect(TxT[0], &QLineEdit::textEdited, this, &frmZ_Server::dropLeadingPlus);
}

void frmZ_Server::Load_Settings(const ServerSettings& shown)
{
    const QString thisComputer = MDL_Server_Default(ServerDefault::Server);
    if (!shown.server.isEmpty()) {
        Combox[0]->addItem(shown.server);
        // This computer is offered as a second choice unless it is already the shown one:
        // "(local)" does not get "(Local)" listed below it.
        if (shown.server.compare(thisComputer, Qt::CaseInsensitive) != 0)
            Combox[0]->addItem(thisComputer);
        TxT[2]->setText(shown.dataFolder);
        TxT[0]->setText(shown.login);
        TxT[1]->setText(shown.password);
    } else {
        Combox[0]->addItem(thisComputer);
        TxT[2]->setText(MDL_Default_Data_Folder());
    }
    // The engine decides where the data is: shown as given, never guessed; none when not known.
    Combox[1]->setCurrentIndex(Combox[1]->findText(shown.engine, Qt::MatchFixedString));
    Combox[0]->setCurrentIndex(0);
}

void frmZ_Server::dropLeadingPlus(const QString& text)
{
    // A plus is dropped when it is the whole text; "+a" is left alone.
    if (text == QLatin1String("+"))
        TxT[0]->clear();
}

// What the file cannot hold as typed is refused with a message: it would come back otherwise.
bool frmZ_Server::refused(const ServerSettings& values)
{
    // The first test that matches picks the message. Control characters come before
    // MDL_Setting_Storable, which rejects them too and would lead to the comma message. The
    // password may hold a comma, because it is written as base64, which has none.
    QString message;
    if (values.engine.isEmpty())
        message = Text::NoEngine;
    else if (MDL_Has_Control_Chars(values.server + values.login + values.password + values.dataFolder))
        message = Text::NoControl;
    else if (!MDL_Setting_Storable(values.server) || !MDL_Setting_Storable(values.login)
             || !MDL_Setting_Storable(values.dataFolder))
        message = Text::NoComma;
    if (message.isEmpty())
        return false;
    MDL_Msgbox(message, MsgKind::Warning);
    return true;
}

void frmZ_Server::CmdSave_Click()
{
    ServerSettings values;
    // A server name has no blanks at either end; one of blanks only is no server.
    values.server = Combox[0]->currentText().trimmed();
    // Nothing is written and no message appears; the dialog just stays open.
    if (values.server.isEmpty())
        return;
    values.login = TxT[0]->text();
    values.password = TxT[1]->text();
    values.dataFolder = TxT[2]->text();
    values.engine = Combox[1]->currentText();
    if (refused(values))
        return;
    AppError error;
    if (!MDL_Write_Setting_File(MDL_Setting_File_Path(), values, &error)) {
        MDL_Error_Handler(this, error, QStringLiteral("CmdSave_Click"));
        return;
    }
    // Set only after the file is written, so a failed save leaves the variable as it was. The
    // other connection variables wait for the file to be read again.
    g_Server_Machine = MDL_Server_Machine_Part(values.server);
    accept();
}

void frmZ_Server::cmdExit_Click()
{
    // The end is requested before the dialog closes, because askForServer checks g_End_Requested
    // as soon as exec returns.
    MDL_End_Program();
    reject();
}

void frmZ_Server::keyPressEvent(QKeyEvent* event)
{
    // QDialog would merely reject on Escape, and askForServer would take that as a reason to read
    // the file again instead of ending.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdExit_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
