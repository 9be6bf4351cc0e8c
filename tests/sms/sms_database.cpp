/*
 * Puts a freshly opened copy of the databases into a known state and supplies the inserts the SMS
 * tests build on. SetUp opens the databases first, then adds look-up rows, one settings row and
 * matching globals, and installs the SMS subsystem last. The add helpers write donations against a
 * benefactor, so that benefactor is added beforehand, and queueRows reads back what sending left
 * behind.
 */
#include "sms_database.h"

#include "sms/sms_module.h"
#include "support/first_rows.h"

void SmsDatabase::SetUp()
{
    EngineTest::SetUp();
    openDatabases(StartDatabase::Upgraded);
    // A fatal assertion inside openDatabases returns only from that function, so the failure is
    // checked here before anything is inserted.
    if (HasFatalFailure())
        return;
    ensureFirstRows({{"K_Jazb", "ID_K_Jazb"}, {"K_Mantaghe", "ID_K_M"}, {"K_SetN", "ID_K_SetN"}, {"K_Jop", "ID_K_Jop"},
                     {"K_SetK", "ID_K_SetK"}, {"BB_Noe", "ID_BB_Noe"}, {"G_Groh", "ID_G_Groh"}});
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM B_Kelvash WHERE Code_SN = 1")).toInt() == 0)
        insert("B_Kelvash", {{"Code_SN", 1}});
    // The table is emptied so that the office row added next is its only one; setMessage updates
    // without a WHERE clause and relies on that.
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM K_Setting")));
    insert("K_Setting", {{"ID_SH", 100}});
    g_ID_SH = 100;
    g_Today = QStringLiteral("1394/06/25");
    g_Name_Com = QStringLiteral("WS-1");
    MDL_Install_Sms();
    // An error window is recorded and closed instead of blocking the run, so a test can compare
    // errors with an empty list.
    prompter.windows[QStringLiteral("frmError")] = [this](QDialog* window) {
        errors << g_Error_Text;
        return ScriptedPrompter::rejected(window);
    };
}

void SmsDatabase::setMessage(const char* switchColumn, const char* textColumn, int on, const QVariant& text)
{
    // Column names cannot be bound as parameters, so they are joined into the statement, while
    // both values are bound in column order.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Setting SET ") + QLatin1String(switchColumn) + QStringLiteral(" = ?, ")
                         + QLatin1String(textColumn) + QStringLiteral(" = ?"),
                     {on, text}));
}

void SmsDatabase::addGeneral(qint32 code, const QVariant& mobile, const QVariant& tel, const QVariant& address)
{
    insert("K_Velmar", {{"Code_K", code},
                        {"Name_K", QStringLiteral("علي")},
                        {"Fame_K", QStringLiteral("رضايي")},
                        {"Jens", 1},
                        {"Mobile", mobile},
                        {"Tel", tel},
                        {"P_ADD", address},
                        {"BGN", 1}});
}

void SmsDatabase::addParticipating(qint32 code, const QVariant& mobile)
{
    insert("K_Velmar_M", {{"Code_KM", code},
                          {"Name_KM", QStringLiteral("مريم")},
                          {"Fame_KM", QStringLiteral("احمدي")},
                          {"Jens", 2},
                          {"Mobile", mobile},
                          {"Tel", QStringLiteral("0317654")},
                          {"Modat", 1},
                          {"BGN", 1}});
}

void SmsDatabase::addCash(qint32 code, qint32 party, qint64 price)
{
    // The sign picks the column and is then dropped: party -11 is stored as Code_KM 11.
    insert("B_Naghd", {{"Code_N", code}, {party > 0 ? "Code_K" : "Code_KM", std::abs(party)}, {"Price", price}});
}

void SmsDatabase::addGoodsNote(qint32 code, qint32 party, std::initializer_list<std::pair<qint64, double>> lines)
{
    insert("A_Faktor", {{"Code_F", code}, {party > 0 ? "Code_K" : "Code_KM", std::abs(party)}});
    // Line ids derive from the note's code, so note 1 gets 101 and 102 while note 2 starts at 201.
    int line = code * 100;
    for (const auto& [price, number] : lines)
        insert("A_FFaktor", {{"ID_FF", ++line}, {"Code_F", code}, {"Price", price}, {"Num_K", number}});
}

void SmsDatabase::addSacrifice(qint32 code, qint32 party, qint64 price, const QVariant& weight)
{
    insert("BB_Sefartvk", {{"Code_BB", code},
                           {party > 0 ? "Code_K" : "Code_KM", std::abs(party)},
                           {"Price", price},
                           {"Zebh_Vazn", weight}});
}

QStringList SmsDatabase::queueRows()
{
    return rows(QStringLiteral("SELECT Date_Send, Onvan, ID_S_SMS, Mobile, Matn_SMS, BGN, Code_K, Code_KM, Code_S FROM SMS_Send"));
}
