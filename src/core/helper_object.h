// frmLoad: the hidden helper window that lives for the whole run. It carries what needs a
// window-bound object but no window of its own: the two timers that run work after the current
// event has returned, the SMS gateway socket, the twelve window skins and the form icon, and the
// popup menu of the main window's shortcut bar.
//
// The status socket (datagrams to the database server's machine) is core/status_socket.h. The
// schema's long SQL texts live with the schema steps in src/sql, so frmLoad holds no scripts.
#pragma once

#include <QHash>
#include <QHostAddress>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QUdpSocket>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QAction;
class QMenu;
class QTimer;

// The shortcut button under the popup menu and its index, written by MDL_Shortcut_Menu.
extern QPointer<QAbstractButton> g_SC_Button;
extern qint16 g_SC_Index;

// What higher subsystems plug into frmLoad; each may stay empty.
struct HelperObjectHooks {
    std::function<void()> hotkey;                                 // MDL_Call_Button
    std::function<void(const QString& reply)> MdlSMS_ShowSendResult;
    std::function<void()> showUserShortcuts;                      // frmUserSC, modal over the main window
};
HelperObjectHooks& helperObjectHooks();

// A datagram socket with a fixed peer: the SMS gateway.
class DatagramSocket : public QUdpSocket {
    Q_OBJECT
public:
    using QUdpSocket::QUdpSocket;

    // A name is looked up in the background; datagrams sent before the answer are dropped.
    // `resolved` runs once the peer's addresses are known (at once for an address), with false
    // when the name did not resolve.
    void setRemote(const QString& host, quint16 port, std::function<void(bool resolved)> resolved = {});
    // Looks the peer's name up now, waiting for the answer, when no address is known yet.
    bool resolveNow();
    // Binds exactly `port` (0: one the system picks), shared with other sockets that share it.
    // False when the system refuses it (a port below 1024 without the privilege, a port another
    // program holds); error() and errorString() say why, and the socket stays unbound.
    bool bindLocal(quint16 port);
    // False when the peer is not known yet or the datagram could not be sent.
    bool sendDatagram(const QByteArray& data);

    // The address datagrams go to: the peer's first IPv4 address, the socket being IPv4.
    QHostAddress remoteAddress() const { return m_address; }
    quint16 remotePortNumber() const { return m_port; }
    QString remoteHost() const { return m_host; }
    // True when `sender` is one of the peer's addresses (any port).
    bool isRemoteAddress(const QHostAddress& sender) const;

private:
    void takeAddresses(const QList<QHostAddress>& found);

    QString m_host;
    QList<QHostAddress> m_addresses;
    QHostAddress m_address;
    quint16 m_port = 0;
    int m_lookup = -1;
};

class HelperObject : public QWidget {
    Q_OBJECT
public:
    static constexpr int SkinCount = 12;

    explicit HelperObject(QWidget* parent = nullptr);

    QTimer* timHotkey = nullptr;    // 1 ms: runs a form's button after its shortcut key
    QTimer* timUnload = nullptr;    // 5 ms: unloads FrmUnload after its load has returned
    QPointer<QWidget> FrmUnload;
    DatagramSocket* WNS = nullptr;  // SMS gateway requests and their replies
    QMenu* CMD_SC_MNU = nullptr;
    QAction* MNU_CMD_Edit = nullptr;
    QAction* MNU_CMD_Delte = nullptr;

    // The style sheet of skin `number`: the template skins/skin.qss of the program folder with
    // the skin's colours filled in. Empty for a number outside 0..11 or a missing template.
    QString skinStyleSheet(int number);

    // A reply the gateway sends back is for this workstation when it is 19 characters long and
    // the number its first three characters begin with ("5ab" is 5) is the workstation number.
    static bool isOwnSmsReply(const QString& reply, qint32 workstation);

public Q_SLOTS:
    void timHotkey_Timer();
    void timUnload_Timer();
    void WNS_DataArrival();
    void MNU_CMD_Edit_Click();
    void MNU_CMD_Delte_Click();

private:
    void createTimers();
    void createSockets();
    void createShortcutMenu();
    void createIcon();

    QHash<QString, QString> m_templates;  // by file path: read once
};

// The one frmLoad of the run, created on first use.
HelperObject* frmLoad();
// The helper's hooks, shortcut-menu values, timers and gateway socket as a new run has them.
void MDL_Reset_Helper_Object();
