/*
 * Formats one-line status texts and sends them through a single UDP socket, created on first use
 * and owned by the application object. Setting the destination fills that socket's address and
 * port, at once for a numeric address, otherwise from a lookup callback that needs the event loop.
 * Sending reads both, so it does nothing until a destination has been resolved.
 */
#include "core/status_socket.h"

#include "core/globals.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>
#include <QUdpSocket>

namespace {

// Parented to the application so that it goes before the event dispatcher it relies on.
class StatusSocket : public QUdpSocket {
public:
    using QUdpSocket::QUdpSocket;

    QHostAddress address;
    quint16 port = StatusRemotePort;
    int pendingLookup = -1;
};

// Becomes null by itself when the application deletes the socket, so late callers get no dangling
// pointer.
QPointer<StatusSocket>& socketHolder()
{
    static QPointer<StatusSocket> holder;
    return holder;
}

StatusSocket* statusSocket()
{
    QPointer<StatusSocket>& holder = socketHolder();
    // Left unbound: the first datagram binds an ephemeral port, as a fixed port below 1024
    // would need privileges and the receiver does not look at the source port.
    if (!holder && QCoreApplication::instance())
        holder = new StatusSocket(QCoreApplication::instance());
    return holder;
}

}

QString MDL_Status_Text(qint32 kind, const QString& computer, const QString& user, const QString& today,
                        const QString& text)
{
    // Kind 3, PC1, Ali, 1403/01/01 and "Login" give "3(PC1\Ali) :  Date = 1403/01/01 [Login]".
    return QString::number(kind) + QLatin1Char('(') + computer + QLatin1Char('\\') + user + QStringLiteral(") : ")
           + QStringLiteral(" Date = ") + today + QStringLiteral(" [") + text + QLatin1Char(']');
}

void MDL_Status_Destination(const QString& host, quint16 port)
{
    StatusSocket* socket = statusSocket();
    if (!socket)
        return;
    // A late answer for the previous host would otherwise overwrite the new address.
    if (socket->pendingLookup >= 0)
        QHostInfo::abortHostLookup(socket->pendingLookup);
    socket->pendingLookup = -1;
    socket->port = port;
    // A host name does not parse and leaves this null, which also stops sends to the former
    // destination.
    socket->address = QHostAddress(host);
    if (!socket->address.isNull() || host.isEmpty())
        return;
    QPointer<StatusSocket> guarded(socket);
    socket->pendingLookup = QHostInfo::lookupHost(host, socket, [guarded](const QHostInfo& info) {
        if (!guarded)
            return;
        guarded->pendingLookup = -1;
        const QList<QHostAddress> found = info.addresses();
        // A failed lookup leaves the address null, so sends stay dropped until a destination is
        // set again.
        if (!found.isEmpty())
            guarded->address = found.constFirst();
    });
}

void MDL_Socket_Send(qint32 kind, const QString& text)
{
    StatusSocket* socket = statusSocket();
    if (!socket || socket->address.isNull())
        return;
    socket->writeDatagram(MDL_Status_Text(kind, g_Name_Com, g_Name_U, g_Today, text).toUtf8(), socket->address,
                          socket->port);
}
