/*
 * Talks to a child process over its standard streams, one text line per message. Commands go out
 * through command(), and readLines() sorts what comes back into datagrams, requests and other
 * lines. The accessors and waits call it themselves, so the lists grow only when a test asks.
 * start() must succeed before the port is usable.
 */
#include "fake_gateway.h"
#include "support/build_paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

FakeGateway::FakeGateway() = default;

FakeGateway::~FakeGateway()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    command("quit");
    // A process that has not quit within three seconds is killed, and the second wait lets it end
    // before the QProcess member is destroyed.
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool FakeGateway::start()
{
    m_process.start(BuildPaths::fakeGateway(), {});
    if (!m_process.waitForStarted()) {
        ADD_FAILURE() << "velmaris-fake-gateway did not start";
        return false;
    }
    // A timeout, an early exit and an unreadable number all become port 0, which start() reports
    // as failure.
    m_port = quint16(waitForLine("port ").value_or(QByteArray()).toUInt());
    EXPECT_NE(m_port, 0) << "velmaris-fake-gateway named no port";
    return m_port != 0;
}

void FakeGateway::readLines()
{
    // A line still without its newline stays buffered for the next call.
    while (m_process.canReadLine()) {
        const QByteArray line = m_process.readLine().trimmed();
        const QList<QByteArray> words = line.split(' ');
        // "datagram 5000 6869" gives port 5000 and the bytes "hi". An empty payload comes as "-",
        // because trimming would otherwise leave two words.
        if (words.value(0) == "datagram" && words.size() == 3) {
            m_datagrams.append({quint16(words[1].toUInt()), words[2] == "-" ? QByteArray() : QByteArray::fromHex(words[2])});
        } else if (words.value(0) == "request" && words.size() == 8) {
            m_requests.append({quint16(words[1].toUInt()), words[2], words[3], words[4], words[5], words[6],
                               words[7] == "-" ? QString() : QString::fromUtf8(QByteArray::fromHex(words[7]))});
        } else {
            m_otherLines.append(line);
        }
    }
}

const QList<FakeGateway::Datagram>& FakeGateway::datagrams()
{
    readLines();
    return m_datagrams;
}

const QList<FakeGateway::Request>& FakeGateway::requests()
{
    readLines();
    return m_requests;
}

bool FakeGateway::waitForDatagrams(int count, int ms)
{
    // The count is the total since the start, not the number of new arrivals.
    return QTest::qWaitFor([this, count] { return datagrams().size() >= count; }, ms);
}

// Polls without the ten-millisecond sleeps of QTest::qWaitFor: the storm test waits for a line
// thousands of times.
std::optional<QByteArray> FakeGateway::waitForLine(const QByteArray& prefix, int ms)
{
    const QDeadlineTimer deadline(ms);
    for (;;) {
        readLines();
        for (qsizetype i = 0; i < m_otherLines.size(); ++i) {
            if (m_otherLines[i].startsWith(prefix)) {
                QByteArray found = m_otherLines[i].mid(prefix.size());
                // Removing the line keeps one answer from satisfying two waits; lines that do not
                // match stay for later calls.
                m_otherLines.remove(i);
                return found;
            }
        }
        // Tested after the scan, so a line already received is found even when the process has
        // ended.
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return std::nullopt;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_process.waitForReadyRead(2);
    }
}

void FakeGateway::reply(const QByteArray& bytes, quint16 toPort, int delayMs, From from)
{
    const char* source = from == From::OtherPort ? "port" : from == From::OtherAddress ? "address" : "main";
    command("reply " + QByteArray::number(delayMs) + ' ' + source + ' ' + QByteArray::number(toPort) + ' '
            + (bytes.isEmpty() ? QByteArray("-") : bytes.toHex()));
}

void FakeGateway::answerEveryRequest(char status, bool toAll)
{
    command(QByteArray("auto ") + status + (toAll ? " all" : " source"));
    // Waiting for the acknowledgement keeps a test from sending its request before the command is
    // taken.
    EXPECT_TRUE(waitForLine("auto-set").has_value()) << "the fake gateway did not take the command";
}

void FakeGateway::command(const QByteArray& line)
{
    m_process.write(line + '\n');
    m_process.waitForBytesWritten(1000);
}
