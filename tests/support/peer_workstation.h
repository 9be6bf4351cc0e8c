// Another workstation in a process of its own (velmaris-test-peer): it takes what the test asks
// of it (the schema lock, a workstation number ...), says so in one line, and holds it until it
// is told to let go.
//
//   PeerWorkstation other(environment);
//   ASSERT_EQ(other.start({"hold-schema-lock", "--sqlite", folder}), "held");
//   ... work while the other holds the lock; other.letGo() when it may go on ...
//   EXPECT_EQ(other.finish(), 0);
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

class PeerWorkstation {
public:
    explicit PeerWorkstation(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    // Starts the peer with `arguments` and waits at most `waitMs` for the line that says what it
    // holds; that line without its line end, or empty when none came.
    QString start(const QStringList& arguments, int waitMs = 60000);
    // Tells the peer to let go of what it holds; once only, later calls do nothing.
    void letGo();
    // Tells the peer to go on from where it waits now (a peer may wait more than once).
    void goOn();
    // The next line the peer says, without its line end; empty when none came within `waitMs`.
    QString nextLine(int waitMs = 60000);
    // Lets go when not done yet and waits at most a minute for the end: the exit code, or -1
    // when the peer crashed or is still running.
    int finish();
    // Ends the peer at once, where it stands, and waits for the end.
    void kill();

private:
    QProcess m_process;
    bool m_toldToGo = false;
};
