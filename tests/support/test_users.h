// Users in the common database's PUser, as the user editor writes them: one way for every test
// that needs someone to log in.
#pragma once

#include "shell/passwords.h"
#include "support/database_rows.h"

#include <QString>
#include <QVariant>

struct TestUser {
    qint32 code = 12;
    QString name = QStringLiteral("سارا");
    QString password = QStringLiteral("secret");
    QVariant flags = QStringLiteral("110000    ");    // KLW: the action rights
    QVariant windows = QStringLiteral("001040103");  // EN_K: the allowed windows
    QVariant status = 1;                             // BGN
    qint32 level = 0;                                // User_Noe_BG
};

// Adds the user on Con and returns his row key (the next after the largest: the insert names it,
// as PostgreSQL's identity columns are not filled for a row that gives every column).
inline qint32 addUser(const TestUser& user)
{
    const qint32 id = scalar(QStringLiteral("SELECT COALESCE(MAX(ID_U), 0) + 1 FROM PUser"), {}, Con).toInt();
    // Lower case: PostgreSQL's driver looks the table's columns up by the name as given.
    insert(Con, "puser",
           {{"ID_U", id},
            {"Code_U", user.code},
            {"Name_U", user.name},
            {"ID_S", MDL_Password_Hash(user.password)},
            {"KLW", user.flags},
            {"EN_K", user.windows},
            {"BGN", user.status},
            {"User_Noe_BG", user.level}});
    return id;
}
