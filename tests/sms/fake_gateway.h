// The tests' side of velmaris-fake-gateway: starts it as a process of its own, reads what it
// recorded and tells it what to answer. The waits run the event loop, so the program's gateway
// socket and the boxes its replies queue go on meanwhile.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <optional>

class FakeGateway {
public:
    struct Datagram {
        quint16 sourcePort = 0;
        QByteArray bytes;
    };
    struct Request {
        quint16 sourcePort = 0;
        QByteArray workstation, kind, user, code, mobile;
        QString text;
    };
    enum class From { Main, OtherPort, OtherAddress };

    FakeGateway();
    ~FakeGateway();
    FakeGateway(const FakeGateway&) = delete;
    FakeGateway& operator=(const FakeGateway&) = delete;

    // Starts the process and waits for its port; false (and a test failure) when it does not come.
    bool start();
    quint16 port() const { return m_port; }

    const QList<Datagram>& datagrams();
    const QList<Request>& requests();
    // Waits until `count` datagrams have come; false when they have not within `ms`.
    bool waitForDatagrams(int count, int ms = 5000);
    // Waits for the next line beginning with `prefix` and returns its rest; none after `ms`.
    std::optional<QByteArray> waitForLine(const QByteArray& prefix, int ms = 10000);

    void reply(const QByteArray& bytes, quint16 toPort, int delayMs = 0, From from = From::Main);
    // Answers every later request with `status`, to its sender or to every port heard from.
    void answerEveryRequest(char status, bool toAll);
    void command(const QByteArray& line);

private:
    void readLines();

    QProcess m_process;
    quint16 m_port = 0;
    QList<Datagram> m_datagrams;
    QList<Request> m_requests;
    QList<QByteArray> m_otherLines;
};
