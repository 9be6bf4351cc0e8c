/*
 * Checks what MDL_Log_Operation and MDL_Log_Use write for the current user. The fixture adds a
 * real user and sets the global user id and date, which the log calls pick up by themselves, and
 * the tests then read the rows back as texts joined by bars. Operations carry the date of g_Today,
 * while uses carry the real current date. Logging stays in the background: cases that succeed must
 * show neither a message nor a window.
 */
#include "shell_database.h"

#include "forms_common/persian_date.h"
#include "shell/usage_log.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class UsageLog : public ShellDatabase {
protected:
    void SetUp() override
    {
        ShellDatabase::SetUp();
        if (HasFatalFailure())
            return;
        g_ID_U = addUser({});
        g_Today = QStringLiteral("1394/06/01");
        user = QString::number(g_ID_U);
    }

    QString user;
};

TEST_P(UsageLog, ASaveOfAnExistingRecordIsWrittenAsKindFive)
{
    struct Case {
        qint32 kind;
        QVariant code;
        QString storedCode;
        qint32 written;
    };
    // Kind 4 turns into 5 when the number at the start of the code is above zero: "12abc" gives 12
    // and so 5, while "abc12", -3, 0 and an empty code stay 4. Other kinds are written as given.
    const Case cases[] = {
        {4, 0, QStringLiteral("0"), 4},
        {4, 12, QStringLiteral("12"), 5},
        {3, 12, QStringLiteral("12"), 3},
        {4, QStringLiteral("12abc"), QStringLiteral("12abc"), 5},  // leading digits decide
        {4, QStringLiteral("abc12"), QStringLiteral("abc12"), 4},
        {4, QStringLiteral("-3"), QStringLiteral("-3"), 4},
        {4, QVariant(), QString(), 4},
        {4, QString(), QString(), 4},
        {5, 0, QStringLiteral("0"), 5},
        {1, QVariant(), QString(), 1},
    };
    for (const Case& c : cases) {
        // Leaves each case with its own row alone, as the whole list is compared.
        exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
        MDL_Log_Operation(c.kind, c.code, QStringLiteral("ثبت ولمارين"));
        EXPECT_EQ(operationRows(), QStringList{QStringLiteral("%1|1394/06/01|WS-1|%2|ثبت ولمارين|%3")
                                                   .arg(user, c.storedCode)
                                                   .arg(c.written)})
            << c.kind << " " << c.code.toString().toStdString();
    }
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
}

TEST_P(UsageLog, TextsWithApostrophesAreLoggedAsTyped)
{
    // The quote and bracket would end an INSERT put together as text and let the DELETE run. The
    // one user still counted below shows that they were stored as a value.
    const QString text = QStringLiteral("حذف 'ولمارين' O'Neil'); DELETE FROM PUser; --");
    const QString code = QStringLiteral("1'2");
    MDL_Log_Operation(3, code, text);
    EXPECT_EQ(operationRows(), QStringList{QStringLiteral("%1|1394/06/01|WS-1|%2|%3|3").arg(user, code, text)});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM PUser"), Con), QStringList{QStringLiteral("1")});
    g_Name_Com = QStringLiteral("O'BRIEN-PC");
    MDL_Log_Use(2);
    EXPECT_EQ(usageRows(),
              QStringList{QStringLiteral("%1|%2|O'BRIEN-PC|E_Velmaris|2").arg(user, persianDate(QDate::currentDate()))});
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
}

TEST_P(UsageLog, NothingIsLoggedWithoutAUserRow)
{
    for (qint32 id : {0, -1}) {
        g_ID_U = id;
        MDL_Log_Use(1);
        MDL_Log_Operation(3, 12, QStringLiteral("حذف"));
    }
    // The master login has no user row either, so it logs nothing.
    MDL_Master_Login_Apply();
    MDL_Log_Use(2);
    MDL_Log_Operation(1, QVariant(), QString());
    EXPECT_TRUE(operationRows().isEmpty());
    EXPECT_TRUE(usageRows().isEmpty());
}

TEST_P(UsageLog, ValuesLongerThanTheirColumnsAreCutNotLost)
{
    // 160 letters are stored as 150 and 30 digits as 25. PostgreSQL refuses a value too long for
    // its column, so without the cut the whole row would be lost. The long code still counts as
    // above zero, hence kind 5.
    const QString caption = QString(160, QChar(0x0648));
    MDL_Log_Operation(4, QString(30, QLatin1Char('7')), caption);
    const QString code = QString(25, QLatin1Char('7'));
    EXPECT_EQ(operationRows(), QStringList{QStringLiteral("%1|1394/06/01|WS-1|%2|%3|5").arg(user, code, caption.left(150))});
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
}

TEST_P(UsageLog, AFailedWriteIsReportedAndTheCallerGoesOn)
{
    prompter.everyAnswer = MsgAnswer::Yes;  // the missing user is a notice
    g_ID_U = 9999;  // no such user: the log's reference refuses the row
    // Set to zero so that the number found afterwards comes from this write.
    g_Last_Err_Number = 0;
    MDL_Log_Operation(3, 12, QStringLiteral("حذف"));
    EXPECT_NE(g_Last_Err_Number, 0);
    EXPECT_TRUE(operationRows().isEmpty());
}

VELMARIS_ON_EVERY_ENGINE(UsageLog);

}
