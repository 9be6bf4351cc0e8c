// Workstations editing the group tree at once, each a process of its own started together: every
// one adds a group (taking the next number when another took it first), renames it, adds a group
// under it and deletes that again through the tree; a workstation killed in the middle of its
// saves leaves no row without its path.
#include "support/workstation_processes.h"
#include "control_database.h"

#include "controls/group_tree.h"
#include "core/engine_open.h"
#include "sql/database_functions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QTreeWidget>
#include <iostream>
#include <thread>

namespace {

constexpr const char* WorkerTest = "GroupWorkstation.DISABLED_EditsTheTree";
constexpr const char* WorkerPlace = "VELMARIS_GROUP_PLACE";  // engine, server, data folder, user, password, database
constexpr const char* WorkerStart = "VELMARIS_GROUP_START";  // a file whose coming is the signal to begin
constexpr const char* WorkerName = "VELMARIS_GROUP_NAME";    // the workstation's name; "loop" saves until killed
constexpr const char* WorkerMark = "VELMARIS_GROUP_MARK";    // written once the looping one has saved
constexpr int Attempts = 40;

class GroupWorkstations : public ControlDatabase {
protected:
    QProcessEnvironment environment(const QString& start) const
    {
        const QStringList place{g_Server_Engine, g_ServerName, g_Path_Data, g_Server_UID, g_Server_PWD, g_DBName_H};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(WorkerPlace), place.join(QChar(u'\x1F')));
        environment.insert(QLatin1String(WorkerStart), start);
        return environment;
    }

    static std::unique_ptr<QProcess> startWorker(QProcessEnvironment environment, const QString& name)
    {
        environment.insert(QLatin1String(WorkerName), name);
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::MergedChannels);
        startTestProcess(*process, environment, QLatin1String(WorkerTest));
        return process;
    }

    // Every group's path is its parent's path, "-" and its own number; none is missing.
    static void expectWholePaths()
    {
        QHash<int, QString> paths;
        QHash<int, int> parents;
        for (const QString& row : rows(QStringLiteral("SELECT ID_G_Groh, Code_GB, Code_GC FROM G_Groh"), Con_H)) {
            const QStringList cells = row.split(QLatin1Char('|'));
            paths.insert(cells[0].toInt(), cells[2]);
            parents.insert(cells[0].toInt(), cells[1].toInt());
        }
        for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
            if (it.key() == 1)
                continue;
            EXPECT_EQ(it.value(), paths.value(parents.value(it.key())) + QLatin1Char('-') + QString::number(it.key()))
                << it.key();
        }
    }
};

TEST_P(GroupWorkstations, StartedTogetherAllSaveAndNoneLeavesAHalfRow)
{
    for (const int workstations : {2, 3}) {
        const QString start = home->file(QStringLiteral("start_%1").arg(workstations));
        const QProcessEnvironment shared = environment(start);
        std::vector<std::unique_ptr<QProcess>> processes;
        QStringList names;
        for (int i = 0; i < workstations; ++i) {
            names << QStringLiteral("ws%1_%2").arg(workstations).arg(i);
            processes.push_back(startWorker(shared, names.last()));
            ASSERT_TRUE(processes.back()->waitForStarted());
        }
        QFile(start).open(QIODevice::WriteOnly);
        QStringList outputs;
        for (auto& process : processes) {
            ASSERT_TRUE(process->waitForFinished(180000));
            const QString output = QString::fromUtf8(process->readAll());
            outputs << output;
            EXPECT_EQ(process->exitCode(), 0) << output.toStdString();
            EXPECT_TRUE(output.contains(QStringLiteral("[       OK ]"))) << output.toStdString();
        }
        for (const QString& name : names) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT Code_GB FROM G_Groh WHERE Name_G = ?"), {name + QStringLiteral(" نو")}).toInt(),
                      1)
                << name.toStdString();
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM G_Groh WHERE Name_G LIKE 'زير%'"), Con_H), QStringList{"0"});
        expectWholePaths();
        if (HasFailure()) {
            ADD_FAILURE() << "the groups: " << rows(QStringLiteral("SELECT ID_G_Groh, Code_GB, Code_GC, Name_G FROM G_Groh"), Con_H)
                                                   .join(QLatin1Char('\n'))
                                                   .toStdString()
                          << "\nthe workstations' steps:\n"
                          << outputs.join(QLatin1Char('\n')).toStdString();
        }
    }

    // One killed while it saves, again and again.
    const QString start = home->file(QStringLiteral("start_loop"));
    QProcessEnvironment looping = environment(start);
    const QString mark = home->file(QStringLiteral("saved_once"));
    looping.insert(QLatin1String(WorkerMark), mark);
    std::unique_ptr<QProcess> process = startWorker(looping, QStringLiteral("loop"));
    ASSERT_TRUE(process->waitForStarted());
    QFile(start).open(QIODevice::WriteOnly);
    const QDeadlineTimer deadline(120000);
    while (!QFile::exists(mark) && !deadline.hasExpired() && process->state() == QProcess::Running)
        std::this_thread::yield();
    ASSERT_TRUE(QFile::exists(mark)) << process->readAll().toStdString();
    process->kill();
    process->waitForFinished();
    expectWholePaths();
}

VELMARIS_ON_EVERY_ENGINE(GroupWorkstations);

// --- One workstation, in a process of its own ----------------------------------------------

// The group's stored name read past the windows (a failed read fails the test); empty when the
// group is not there.
QString storedName(qint32 group)
{
    return scalar(QStringLiteral("SELECT Name_G FROM G_Groh WHERE ID_G_Groh = ?"), {group}).toString();
}

// Each step is told to the parent, which shows it with the table when a check fails.
void tell(const char* step, qint32 group, const QString& name = {})
{
    std::cerr << "step " << step << ' ' << group << ' ' << name.toStdString() << std::endl;
}

// Adds a group under `parent` named `title`; the number another workstation took first is
// refused and the next one tried. The new group's number; 0 when every try failed.
qint32 addGroup(qint32 parent, const QString& title)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        frm_G_New::Code_G = 0;
        frm_G_New::Code_GB = parent;
        frm_G_New dialog;
        dialog.TxT_1->setText(title);
        const qint32 number = dialog.TxT_0->text().toInt();
        if (number > 0 && dialog.S_Data(0)) {
            tell("added", number, storedName(number));
            return number;
        }
    }
    return 0;
}

// As the user renames: only a group the dialog could read, under its own number.
bool renameGroup(qint32 group, const QString& title)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        frm_G_New::Code_G = group;
        frm_G_New::Code_GB = 0;
        frm_G_New dialog;
        if (dialog.TxT_0->text().toInt() != group)
            continue;
        dialog.TxT_1->setText(title);
        if (dialog.S_Data(group)) {
            tell("renamed", group, storedName(group));
            return true;
        }
    }
    return false;
}

// Through the tree's menu, as the user deletes. Numbers are taken again once free, so the group
// is known by its name too: once deleted, its number may already name another workstation's group.
bool deleteGroup(qint32 group, const QString& title)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (storedName(group) != title) {
            tell("deleted", group);
            return true;
        }
        frm_G_Tree tree;
        QTreeWidgetItem* node = tree.node(group);
        if (!node || node->text(0) != title)
            continue;
        tree.TrV->setCurrentItem(node);
        tree.Mnu_right_Tree_Click(frm_G_Tree::DeleteGroup);
    }
    return false;
}

TEST(GroupWorkstation, DISABLED_EditsTheTree)
{
    const QStringList place = qEnvironmentVariable(WorkerPlace).split(QChar(u'\x1F'));
    if (place.size() != 6)
        GTEST_SKIP() << "run by GroupWorkstations.StartedTogetherAllSaveAndNoneLeavesAHalfRow only";
    g_Server_Engine = place[0];
    g_ServerName = place[1];
    g_Path_Data = place[2];
    g_Server_UID = place[3];
    g_Server_PWD = place[4];
    MDL_Register_Database_Functions();
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, place[5], false).ok);
    ScriptedPrompter prompter;
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.reject({"frmError"});
    const QString start = qEnvironmentVariable(WorkerStart);
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(start) && !deadline.hasExpired())
        std::this_thread::yield();

    const QString name = qEnvironmentVariable(WorkerName);
    const bool loop = name == QLatin1String("loop");
    for (int round = 0; loop || round < 1; ++round) {
        const QString own = loop ? QStringLiteral("loop%1").arg(round) : name;
        const qint32 group = addGroup(1, own);
        ASSERT_GT(group, 0) << g_Last_Err_Text.toStdString();
        ASSERT_EQ(storedName(group), own);
        const QString renamed = own + QStringLiteral(" نو");
        ASSERT_TRUE(renameGroup(group, renamed)) << g_Last_Err_Text.toStdString();
        ASSERT_EQ(storedName(group), renamed);
        const QString below = QStringLiteral("زير ") + own;
        const qint32 child = addGroup(group, below);
        ASSERT_GT(child, 0) << g_Last_Err_Text.toStdString();
        ASSERT_TRUE(deleteGroup(child, below)) << g_Last_Err_Text.toStdString();
        ASSERT_EQ(storedName(group), renamed);
        if (loop && round == 0)
            QFile(qEnvironmentVariable(WorkerMark)).open(QIODevice::WriteOnly);
    }
}

}
