// Status datagrams: one UDP line to the database server's machine per login, form opened,
// report run, error shown and exit. Best effort: nothing comes back and a failure is silent.
#pragma once

#include <QString>
#include <QtGlobal>

// The port the receiver on the server's machine listens on.
constexpr quint16 StatusRemotePort = 11;

// The datagram text: kind(computer\user) :  Date = today [text]
QString MDL_Status_Text(qint32 kind, const QString& computer, const QString& user, const QString& today,
                        const QString& text);

// Aims the status socket at `host` (a name or an address) and `port`. A name is looked up in
// the background; datagrams sent before the answer arrives are dropped.
void MDL_Status_Destination(const QString& host, quint16 port = StatusRemotePort);

// Sends MDL_Status_Text(kind, g_Name_Com, g_Name_U, g_Today, text) as UTF-8.
void MDL_Socket_Send(qint32 kind, const QString& text);
