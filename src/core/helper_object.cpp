#include "core/helper_object.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/named_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QHostInfo>
#include <QMenu>
#include <QNetworkDatagram>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace {

namespace Texts {
const QString MenuTop = QStringLiteral("a");
const QString EditShortcut = QStringLiteral("اصلاح ميانبر");
const QString DeleteShortcut = QStringLiteral("حذف ميانبر");
const QString DeleteQuestion = QStringLiteral("آيا مايل به حذف ميانبر هستيد؟");
const QString ShortcutTitle = QStringLiteral("ميانبر");
}

constexpr int SmsReplyLength = 19;

}

QPointer<QAbstractButton> g_SC_Button;
qint16 g_SC_Index = 0;

HelperObjectHooks& helperObjectHooks()
{
    static HelperObjectHooks hooks;
    return hooks;
}

void DatagramSocket::setRemote(const QString& host, quint16 port)
{
    if (m_lookup >= 0)
        QHostInfo::abortHostLookup(m_lookup);
    m_lookup = -1;
    m_port = port;
    m_address = QHostAddress(host);
    if (!m_address.isNull() || host.isEmpty())
        return;
    QPointer<DatagramSocket> guarded(this);
    m_lookup = QHostInfo::lookupHost(host, this, [guarded](const QHostInfo& info) {
        if (!guarded)
            return;
        guarded->m_lookup = -1;
        const QList<QHostAddress> found = info.addresses();
        if (!found.isEmpty())
            guarded->m_address = found.constFirst();
    });
}

bool DatagramSocket::bindLocal(quint16 port)
{
    if (state() != QAbstractSocket::UnconnectedState)
        close();
    return bind(QHostAddress::AnyIPv4, port < 1024 ? 0 : port, QAbstractSocket::ShareAddress);
}

bool DatagramSocket::sendDatagram(const QByteArray& data)
{
    if (m_address.isNull() || m_port == 0)
        return false;
    return writeDatagram(data, m_address, m_port) == data.size();
}

const char* const HelperObject::SkinNames[SkinCount] = {
    "SSkin_webII", "SSkin_chizh", "SSkin_galaxy",   "SSkin_Winaqua", "SSkin_Green",    "SSkin_Studio",
    "SSkin_Mac",   "SSkin_Media", "SSkin_metallic", "SSkin_Paper",   "SSkin_Zhelezo", "SSkin_TopSecret",
};

HelperObject::HelperObject(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLoad"));
    createTimers();
    createSockets();
    createShortcutMenu();
    createIcon();
}

void HelperObject::createTimers()
{
    timHotkey = new QTimer(this);
    timHotkey->setInterval(1);
    connect(timHotkey, &QTimer::timeout, this, &HelperObject::timHotkey_Timer);

    timUnload = new QTimer(this);
    timUnload->setInterval(5);
    connect(timUnload, &QTimer::timeout, this, &HelperObject::timUnload_Timer);
}

void HelperObject::createSockets()
{
    WNS = new DatagramSocket(this);
    WNS->setObjectName(QStringLiteral("WNS"));
    connect(WNS, &QUdpSocket::readyRead, this, &HelperObject::WNS_DataArrival);
}

void HelperObject::createShortcutMenu()
{
    CMD_SC_MNU = MDL_New_Control<QMenu>(this, "CMD_SC_MNU", Texts::MenuTop);
    MNU_CMD_Edit = CMD_SC_MNU->addAction(Texts::EditShortcut);
    MNU_CMD_Edit->setObjectName(QStringLiteral("MNU_CMD_Edit"));
    MNU_CMD_Delte = CMD_SC_MNU->addAction(Texts::DeleteShortcut);
    MNU_CMD_Delte->setObjectName(QStringLiteral("MNU_CMD_Delte"));
    connect(MNU_CMD_Edit, &QAction::triggered, this, &HelperObject::MNU_CMD_Edit_Click);
    connect(MNU_CMD_Delte, &QAction::triggered, this, &HelperObject::MNU_CMD_Delte_Click);
}

// The program's icon is drawn rather than shipped: a teal tile with the letter "و".
void HelperObject::createIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0x1F, 0x7A, 0x78));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
        QFont font(QStringLiteral("Noto Naskh Arabic"));
        font.setPixelSize(size * 3 / 4);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("و"));
        painter.end();
        icon.addPixmap(pixmap);
    }
    setWindowIcon(icon);
}

QString HelperObject::skinStyleSheet(int number)
{
    if (number < 0 || number >= SkinCount)
        return {};
    const QString path = MDL_Program_Folder() + QStringLiteral("/skins/") + QString::number(number)
                         + QStringLiteral(".qss");
    const auto cached = m_skins.constFind(path);
    if (cached != m_skins.constEnd())
        return *cached;
    QString sheet;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        sheet = QString::fromUtf8(file.readAll());
    m_skins.insert(path, sheet);
    return sheet;
}

bool HelperObject::isOwnSmsReply(const QString& reply, qint32 workstation)
{
    if (reply.size() != SmsReplyLength)
        return false;
    bool ok = false;
    const int number = reply.left(3).trimmed().toInt(&ok);
    return ok && number == workstation;
}

void HelperObject::timHotkey_Timer()
{
    if (helperObjectHooks().hotkey)
        helperObjectHooks().hotkey();
    timHotkey->stop();
}

void HelperObject::timUnload_Timer()
{
    if (FrmUnload)
        FrmUnload->close();
    timUnload->stop();
    FrmUnload = nullptr;
}

// The gateway writes single-byte text: a Latin-1 reading keeps its length and its digits.
void HelperObject::WNS_DataArrival()
{
    while (WNS->hasPendingDatagrams()) {
        const QString reply = QString::fromLatin1(WNS->receiveDatagram().data());
        if (isOwnSmsReply(reply, g_ID_Sys) && helperObjectHooks().MdlSMS_ShowSendResult)
            helperObjectHooks().MdlSMS_ShowSendResult(reply);
    }
}

void HelperObject::MNU_CMD_Edit_Click()
{
    if (helperObjectHooks().showUserShortcuts)
        helperObjectHooks().showUserShortcuts();
}

// The row goes first: a button cleared while its row stays would come back at the next start.
void HelperObject::MNU_CMD_Delte_Click()
{
    QAbstractButton* button = g_SC_Button;
    if (!button || button->text().isEmpty())
        return;
    if (MDL_Msgbox(Texts::DeleteQuestion, MsgKind::WarningQuestion, Texts::ShortcutTitle) != MsgAnswer::Yes)
        return;
    if (!MDL_Command_Recordset(Con, QStringLiteral("Delete From User_SC Where ID_U = ? And Noe_Pr = ? And Index_Sc = ?"),
                               true, {g_ID_U, g_Noe_Pr, g_SC_Index}))
        return;
    button->setText(QString());
    button->setToolTip(QString());
    button->setProperty("Tag", QString());
}

namespace {
QPointer<HelperObject> instance;
}

void MDL_Reset_Helper_Object()
{
    g_SC_Button = nullptr;
    g_SC_Index = 0;
    helperObjectHooks() = {};
    if (!instance)
        return;
    instance->timHotkey->stop();
    instance->timUnload->stop();
    instance->FrmUnload = nullptr;
    instance->WNS->abort();
}

HelperObject* frmLoad()
{
    if (!instance)
        instance = new HelperObject;
    return instance;
}
