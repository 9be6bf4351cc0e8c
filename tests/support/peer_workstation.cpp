/*
 * Drives the peer program through its standard input and output: start waits for its first line,
 * goOn and letGo write one-word commands, and finish collects the exit code.
 */
#include "peer_workstation.h"
#include "support/build_paths.h"

#include <QDeadlineTimer>

PeerWorkstation::PeerWorkstation(const QProcessEnvironment& environment)
{
    m_process.setProcessEnvironment(environment);
}

QString PeerWorkstation::start(const QStringList& arguments, int waitMs)
{
    m_process.start(BuildPaths::testPeer(), arguments);
    if (!m_process.waitForReadyRead(waitMs))
        return {};
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

void PeerWorkstation::letGo()
{
    if (m_toldToGo)
        return;
    m_toldToGo = true;
    m_process.write("done\n");
    m_process.waitForBytesWritten();
}

void PeerWorkstation::goOn()
{
    m_process.write("go\n");
    m_process.waitForBytesWritten();
}

QString PeerWorkstation::nextLine(int waitMs)
{
    QDeadlineTimer deadline(waitMs);
    // A line already buffered is taken without waiting; one that arrives in parts is gathered
    // under a single deadline.
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

int PeerWorkstation::finish()
{
    // A peer still waiting for the word would otherwise use up the whole minute below.
    letGo();
    m_process.waitForFinished(60000);
    if (m_process.state() != QProcess::NotRunning || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

void PeerWorkstation::kill()
{
    m_process.kill();
    m_process.waitForFinished(60000);
}
