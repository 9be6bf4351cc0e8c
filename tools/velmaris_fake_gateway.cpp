// velmaris-fake-gateway: a stand-in for the SMS gateway program, for the tests of the gateway link
// and for a workstation that has no gateway machine to send its messages to.
// It listens on 127.0.0.1 only, on a port of its own choosing, and speaks through its standard
// streams, a line each:
//
//   out  port <p>                                  the port it listens on
//   out  datagram <source port> <hex bytes>        every datagram it receives
//   out  request <source port> <workstation> <kind> <user> <code> <mobile> <hex UTF-8 text>
//                                                  a datagram that reads as a request (fields by
//                                                  their widths, the text in Windows-1256)
//   in   reply <delay ms> <main|port|address> <to port> <hex bytes>
//                                                  sends bytes from its own socket, another port,
//                                                  or another address (127.0.0.2)
//   in   auto <status|off> <source|all>            answers each later request with its
//                                                  workstation, the status and its code, to the
//                                                  sender or to every port it has heard from;
//                                                  "auto-set" once it holds
//   in   random <to port> <count> <seed> <workstation>
//                                                  seeded random replies, 100 at a time: after each
//                                                  batch "chunk <sent>" and a wait for "next"; at
//                                                  the end "random-done <replies that show a box>"
//   in   quit
#include "core/windows1256.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QSet>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>
#include <random>
#include <unistd.h>

namespace {

constexpr int RandomBatch = 100;

void say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool allDigits(const QByteArray& bytes)
{
    for (char c : bytes) {
        if (c < '0' || c > '9')
            return false;
    }
    return !bytes.isEmpty();
}

struct Request {
    QByteArray workstation, kind, user, code, mobile, text;
};

// Fields by their widths: 3, 3, 5, 15, then an 11-digit mobile number and the text.
std::optional<Request> readRequest(const QByteArray& bytes)
{
    if (bytes.size() < 37)
        return std::nullopt;
    Request request{bytes.mid(0, 3), bytes.mid(3, 3), bytes.mid(6, 5), bytes.mid(11, 15), bytes.mid(26, 11), bytes.mid(37)};
    if (!allDigits(bytes.left(37)))
        return std::nullopt;
    return request;
}

class Gateway : public QObject {
public:
    Gateway()
    {
        m_main.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        m_otherPort.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        m_otherAddress.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0);
        connect(&m_main, &QUdpSocket::readyRead, this, &Gateway::receive);
        m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(m_input, &QSocketNotifier::activated, this, &Gateway::readCommands);
        say("port " + QByteArray::number(m_main.localPort()));
    }

private:
    void receive()
    {
        while (m_main.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = m_main.receiveDatagram();
            const quint16 port = quint16(datagram.senderPort());
            m_peers.insert(port);
            const QByteArray bytes = datagram.data();
            QByteArray lines = "datagram " + QByteArray::number(port) + ' ' + (bytes.isEmpty() ? QByteArray("-") : bytes.toHex());
            const std::optional<Request> request = readRequest(bytes);
            if (!request) {
                say(lines);
                continue;
            }
            // The datagram and its reading leave in one write, so a test that has seen the one
            // has the other.
            const QByteArray text = MDL_From_Windows1256(request->text).toUtf8();
            lines += "\nrequest " + QByteArray::number(port) + ' ' + request->workstation + ' ' + request->kind + ' '
                     + request->user + ' ' + request->code + ' ' + request->mobile + ' '
                     + (text.isEmpty() ? QByteArray("-") : text.toHex());
            say(lines);
            if (m_autoStatus.isEmpty())
                continue;
            const QByteArray reply = request->workstation + m_autoStatus + request->code;
            const QSet<quint16> targets = m_autoToAll ? m_peers : QSet<quint16>{port};
            for (quint16 target : targets)
                m_main.writeDatagram(reply, QHostAddress(QStringLiteral("127.0.0.1")), target);
        }
    }

    void readCommands()
    {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        m_pending.append(buffer, int(got));
        qsizetype end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(end).trimmed();
            m_pending.remove(0, end + 1);
            run(line.split(' '));
        }
    }

    void run(const QList<QByteArray>& words)
    {
        const QByteArray command = words.value(0);
        if (command == "quit") {
            QCoreApplication::quit();
        } else if (command == "reply" && words.size() == 5) {
            QUdpSocket* from = words[2] == "port" ? &m_otherPort : words[2] == "address" ? &m_otherAddress : &m_main;
            const quint16 to = quint16(words[3].toUInt());
            const QByteArray bytes = words[4] == "-" ? QByteArray() : QByteArray::fromHex(words[4]);
            QTimer::singleShot(words[1].toInt(), this, [from, to, bytes] {
                from->writeDatagram(bytes, QHostAddress(QStringLiteral("127.0.0.1")), to);
            });
        } else if (command == "auto" && words.size() == 3) {
            m_autoStatus = words[1] == "off" ? QByteArray() : words[1];
            m_autoToAll = words[2] == "all";
            say("auto-set");
        } else if (command == "random" && words.size() == 5) {
            m_randomTo = quint16(words[1].toUInt());
            m_randomLeft = words[2].toInt();
            m_random.seed(words[3].toUInt());
            m_randomWorkstation = words[4].toInt();
            m_randomSent = 0;
            m_randomBoxes = 0;
            randomBatch();
        } else if (command == "next") {
            randomBatch();
        }
    }

    QByteArray digits(int count)
    {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += char('0' + m_random() % 10);
        return text;
    }

    // One random reply; `box` says whether the workstation shows a box for it.
    QByteArray randomReply(bool& box)
    {
        const QByteArray own = QByteArray::number(m_randomWorkstation).rightJustified(3, '0');
        const QByteArray status(1, m_random() % 2 ? '1' : '2');
        box = false;
        switch (m_random() % 8) {
        case 0:
        case 1:
            box = true;
            return own + status + digits(15);
        case 2: {
            const int other = 1 + int((m_randomWorkstation + m_random() % 998) % 999);
            return QByteArray::number(other == m_randomWorkstation ? other % 999 + 1 : other).rightJustified(3, '0') + status
                   + digits(15);
        }
        case 3:
            return own + QByteArray(1, "03x9 "[m_random() % 5]) + digits(15);
        case 4:
            return own + status + digits(m_random() % 2 ? 14 : 16);
        case 5: {
            QByteArray code = digits(15);
            code[int(m_random() % 15)] = char('a' + m_random() % 26);
            return own + status + code;
        }
        case 6: {
            int length = int(m_random() % 41);
            if (length == 19)
                length = 20;
            QByteArray bytes;
            for (int i = 0; i < length; ++i)
                bytes += char(m_random() % 256);
            return bytes;
        }
        default:
            // Only the leading number of the first three characters counts: "5ab" is 5.
            box = true;
            return (QByteArray::number(m_randomWorkstation) + "ab").left(3) + status + digits(15);
        }
    }

    void randomBatch()
    {
        if (m_randomLeft <= 0)
            return;
        const int batch = qMin(RandomBatch, m_randomLeft);
        for (int i = 0; i < batch; ++i) {
            bool box = false;
            const QByteArray reply = randomReply(box);
            m_randomBoxes += box ? 1 : 0;
            m_main.writeDatagram(reply, QHostAddress(QStringLiteral("127.0.0.1")), m_randomTo);
        }
        m_randomLeft -= batch;
        m_randomSent += batch;
        if (m_randomLeft > 0)
            say("chunk " + QByteArray::number(m_randomSent));
        else
            say("random-done " + QByteArray::number(m_randomBoxes));
    }

    QUdpSocket m_main;
    QUdpSocket m_otherPort;
    QUdpSocket m_otherAddress;
    QSocketNotifier* m_input = nullptr;
    QByteArray m_pending;
    QSet<quint16> m_peers;
    QByteArray m_autoStatus;
    bool m_autoToAll = false;
    std::mt19937 m_random;
    quint16 m_randomTo = 0;
    int m_randomLeft = 0;
    int m_randomSent = 0;
    int m_randomBoxes = 0;
    int m_randomWorkstation = 0;
};

}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    Gateway gateway;
    return application.exec();
}
