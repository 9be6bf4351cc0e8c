// The order windows over a program database as a running program has it (the cash desk's
// fixture: a user with every right, today 1394/06/01, income heading 1, a cashier, a general
// benefactor 25 and a participating one 30), with the look-up rows the order windows choose
// from: wreath kind 1, ceremony kind 1, the deceased 1 and 2, a street, sacrifice kind 1 and
// butcher 1. Transaction messages are taken down rather than offered.
#pragma once

#include "cash/cash_database.h"
#include "support/first_rows.h"

#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/service_hooks.h"

#include <vector>

namespace OrderMessages {
inline const QString Complete = QStringLiteral("لطفاً اطلاعات را كامل كنيد");
inline const QString TooSmall = QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است");
inline const QString TooLarge = QStringLiteral("مقدار ورودي شما بيشتر از حد مجاز است");
inline const QString Taken = QStringLiteral("اين كد تكراري است");
inline const QString TakenQuestion = QStringLiteral("كد رسيد تكراري است آيا كد جديد وارد مي نمائيد؟");
inline const QString Posted = QStringLiteral("اين اطلاعات به حسابداري ارسال شده است و قابل اصلاح نمي باشد");
}

// A transaction message a window handed over: receipt code, text, amount, date, party, kind.
struct OfferedMessage {
    qint64 code;
    QString text;
    double amount;
    QString date;
    qint64 party;
    qint32 kind;
};

class OrdersDatabase : public CashDatabase {
protected:
    static constexpr qint32 Deceased = 1;
    static constexpr qint32 OtherDeceased = 2;

    void SetUp() override
    {
        CashDatabase::SetUp();
        if (HasFatalFailure())
            return;
        g_EN_Archive = true;
        for (const auto& [table, key, name, text] :
             {std::tuple{"KT_Taj", "ID_KT_Taj", "Name_KT_Taj", QStringLiteral("تاج گل بزرگ")},
              std::tuple{"KT_Noe", "ID_KT_Noe", "Name_KT_Noe", QStringLiteral("ختم")},
              std::tuple{"KT_Marhom", "ID_KT_Marhom", "Name_KT_Marhom", QStringLiteral("مرحوم احمدي")},
              std::tuple{"BB_Noe", "ID_BB_Noe", "Name_BB_Noe", QStringLiteral("نذري")},
              std::tuple{"BB_Ghasab", "ID_BB_Ghasab", "Name_BB_Ghasab", QStringLiteral("قصاب محله")},
              std::tuple{"AD_Mantaghe", "ID_AM", "Name_AM", QStringLiteral("شمال")},
              std::tuple{"K_Jop", "ID_K_Jop", "Name_K_Jop", QStringLiteral("آزاد")}})
            ensureFirstRow(table, key, {{name, text}});
        insert("KT_Marhom", {{"ID_KT_Marhom", OtherDeceased}, {"Name_KT_Marhom", QStringLiteral("مرحومه كريمي")}});
        exec(QStringLiteral("INSERT INTO AD_Koche (ID_AK, Name_AK, ID_AM) VALUES (71, ?, 1)"), {QStringLiteral("خيابان گلها")});
        exec(QStringLiteral("INSERT INTO AD_Koche (ID_AK, Name_AK, ID_AM) VALUES (72, ?, 1)"), {QStringLiteral("خيابان ياس")});
        street = scalar(QStringLiteral("SELECT ID_AKx FROM AD_Koche WHERE ID_AK = 71")).toInt();
        otherStreet = scalar(QStringLiteral("SELECT ID_AKx FROM AD_Koche WHERE ID_AK = 72")).toInt();
        exec(QStringLiteral("UPDATE K_Velmar SET ID_AKx = ?, P_ADD = ?, Mobile = ?, ID_K_Jop = 1, ID_G_Groh = 1"),
             {street, QStringLiteral("پلاك 4"), QStringLiteral("09121234567")});
        exec(QStringLiteral("UPDATE K_Velmar_M SET ID_AKx = ?, P_ADD = ?"), {otherStreet, QStringLiteral("پلاك 9")});
        prompter.everyAnswer = MsgAnswer::Yes;
        prompter.windows[QStringLiteral("frmError")] = [](QDialog* dialog) {
            ADD_FAILURE() << "error window: " << g_Error_Text.toStdString();
            return ScriptedPrompter::rejected(dialog);
        };
        serviceHooks().sendTransactionSms = [this](QWidget*, qint64 code, const QString& text, double amount,
                                                   const QString& date, qint64 party, qint32 kind) {
            offered.push_back({code, text, amount, date, party, kind});
        };
    }

    // A wreath order of the general benefactor as the window writes it; BGN 1 unless given.
    void addWreath(qint32 code, qint64 price, const QString& ceremony = QStringLiteral("1394/06/10"), qint32 status = 1,
                   qint32 deceased = Deceased)
    {
        insert("KT_Marasem", {{"Code_TJ", code}, {"Date_TJ", QStringLiteral("1394/06/01")}, {"ID_KT_Taj", 1}, {"Code_K", General},
                              {"Marhom", QStringLiteral("خانواده")}, {"ID_AKx", street}, {"P_ADD", QStringLiteral("پلاك 1")},
                              {"ID_K_SetN", 1}, {"Date_M", ceremony}, {"ID_KT_Noe", 1}, {"Date_B", ceremony},
                              {"Price", price}, {"BGN", status}, {"ID_SH", 100}, {"ID_KT_Marhom", deceased},
                              {"ADD_TJ", QStringLiteral("")}});
    }

    void addWreathPayment(qint32 code, qint32 order, qint64 price)
    {
        insert("KT_Pardakht", {{"Code_TP", code}, {"Date_TP", QStringLiteral("1394/06/02")}, {"Price", price},
                               {"Code_SN", Cashier}, {"Code_TJ", order}, {"BGN", 1}});
    }

    // A sacrifice order of the general benefactor: 2.5 units at 400,000 rials.
    void addSacrifice(qint32 code, qint32 status = 1)
    {
        insert("BB_Sefartvk", {{"Code_BB", code}, {"Date_BB", QStringLiteral("1394/06/01")}, {"ID_K_SetN", 1},
                               {"Code_K", General}, {"ID_BB_Noe", 1}, {"Vazn", 2.5}, {"Price", 400000},
                               {"Niat", QStringLiteral("سلامتي")}, {"IS_Jigar", 0}, {"IS_Kale", 0}, {"IS_Ran", 0},
                               {"IS_Shaghe", 0}, {"Gosht", 0}, {"Mohal", 0}, {"Matn_BB", QStringLiteral(" نذر")},
                               {"BGN", status}, {"ID_SH", 100}, {"Zebh_Pelak", QStringLiteral("")}, {"Num_Zebh", 1}});
    }

    // The message boxes shown so far, and forgets them.
    QStringList takeMessages()
    {
        QStringList texts = prompter.texts();
        prompter.messages.clear();
        return texts;
    }

    qint32 street = 0;
    qint32 otherStreet = 0;
    std::vector<OfferedMessage> offered;
};
