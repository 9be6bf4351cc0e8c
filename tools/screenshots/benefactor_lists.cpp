/*
 * Fills the register with sample pledges, sacrifice orders and payments, then pictures list
 * windows 58 and 80 over them. The look-up rows go in first, because the pledges, orders and
 * payments refer to them by the fixed ID 1. Everything is chained with &&, so no list is opened
 * unless all the rows went in. g_Today is set to a fixed day at the start and keeps that value
 * afterwards.
 */
#include "benefactor_lists.h"

#include "shot_helpers.h"

#include "core/globals.h"
#include "lists/list_window.h"

#include <QPixmap>

namespace {

// Adds the pledge kind, the sacrifice kind and the cashier that later rows name as 1. The delete
// makes room for pledge kind 1, so it carries this name whatever the row held before.
bool lookUps()
{
    return shotExec(Con_H, QStringLiteral("DELETE FROM K_NBedehi WHERE ID_K_NBedehi = 1"))
           && shotExec(Con_H, QStringLiteral("INSERT INTO K_NBedehi (ID_K_NBedehi, Name_K_NBedehi) VALUES (1, ?)"),
                       {QStringLiteral("تعهد ماهانه")})
           && shotExec(Con_H, QStringLiteral("INSERT INTO BB_Noe (ID_BB_Noe, Name_BB_Noe) VALUES (1, ?)"),
                       {QStringLiteral("نذري")})
           && shotExec(Con_H, QStringLiteral("INSERT INTO B_Kelvash (Code_SN, Name_SN, Fame_SN, BGN) VALUES (1, ?, ?, 1)"),
                       {QStringLiteral("صندوق"), QStringLiteral("مركزي")});
}

// Adds six pledges with codes 120 to 125, in four different states.
bool addPledges()
{
    const struct {
        int benefactor;
        int state;
        qint64 price;
        const char* note;
    } pledges[] = {{1001, 1, 500000, "ساخت مدرسه"}, {1002, 9, 1200000, "جهيزيه"},    {1003, 2, 300000, "درمان"},
                   {1004, 10, 750000, "كمك معيشتي"}, {1005, 9, 2000000, "ساخت مدرسه"}, {1006, 1, 400000, "درمان"}};
    int code = 120;
    for (const auto& p : pledges) {
        // A pledge in state 1 gets a null Date_V and the others get 1394/06/01: pledge 120 has no
        // date, pledge 121 in state 9 has one.
        if (!shotExec(Con_H,
                      QStringLiteral("INSERT INTO K_Bedehi (Code_B, Date_B, ID_K_SetN, Code_K, Price, ID_K_NBedehi, Matn, "
                                     "ID_SH, BGN, ID_U, Noe_BG, Date_V) VALUES (?, '1394/05/20', 1, ?, ?, 1, ?, 1, ?, 1, 0, ?)"),
                      {code++, p.benefactor, p.price, QString::fromUtf8(p.note), p.state,
                       p.state == 1 ? QVariant() : QVariant(QStringLiteral("1394/06/01"))}))
            return false;
    }
    return true;
}

bool addSacrifices()
{
    // The amounts are chosen against the fixed Price of 100000: order 12 has paid 2300000, which
    // is 23 times that, and order 15 has paid 4000000, which is 40 times. Orders 13 and 14 have
    // paid less.
    const struct {
        int benefactor;
        int weight;
        int slaughterWeight;  // 0: not slaughtered yet
        qint64 paid;
    } orders[] = {{1001, 25, 23, 2300000}, {1002, 30, 0, 1000000}, {1003, 20, 21, 0}, {1005, 40, 0, 4000000}};
    int code = 12;
    for (const auto& o : orders) {
        // A slaughterWeight of 0 stands for none, so both Zebh_Date and Zebh_Vazn are stored as
        // null; order 13 is such a case.
        const QVariant slaughtered = o.slaughterWeight ? QVariant(QStringLiteral("1394/06/10")) : QVariant();
        if (!shotExec(Con_H,
                      QStringLiteral("INSERT INTO BB_Sefartvk (Code_BB, Date_BB, ID_K_SetN, Code_K, ID_BB_Noe, Vazn, Price, "
                                     "Niat, Sefartvk, IS_Jigar, IS_Kale, IS_Ran, IS_Shaghe, Gosht, Mohal, ADD_BB, Matn_BB, "
                                     "ID_U, ID_SH, BGN, Zebh_Pelak, Num_Zebh, Zebh_Date, Zebh_Vazn) "
                                     "VALUES (?, '1394/06/01', 1, ?, 1, ?, 100000, '', '', 1, 1, 1, 1, 0, 1, '', ?, 1, 1, 1, "
                                     "'', 1, ?, ?)"),
                      {code, o.benefactor, o.weight, QStringLiteral("قرباني سلامتي"), slaughtered,
                       o.slaughterWeight ? QVariant(o.slaughterWeight) : QVariant()}))
            return false;
        // Order 14 has paid nothing and gets no payment row. A payment takes its order's code as
        // its own Code_BBP too, which works as long as an order has at most one payment here.
        if (o.paid > 0
            && !shotExec(Con_H,
                         QStringLiteral("INSERT INTO BB_Pardakht (Code_BBP, Date_BBP, Price, Code_SN, Code_BB, Matn, BGN, ID_U, "
                                        "Horof) VALUES (?, '1394/06/02', ?, 1, ?, '', 1, 1, '')"),
                         {code, o.paid, code}))
            return false;
        // Raised only after both inserts, since the payment has to name the same order.
        ++code;
    }
    return true;
}

// Opens one list over `owner`, makes row 2 current and saves the picture. The list is deleted here
// instead of being left to `owner`, so the first one is gone before the second opens.
bool shoot(QWidget* owner, int listNumber, const QString& file)
{
    auto* list = new frm_Z_SH(listNumber, false, {}, owner);
    list->show();
    list->setGridCurrentRow(2);
    shotSettle(600);
    const bool saved = list->grab().save(file) || shotFail(QStringLiteral("cannot write ") + file);
    list->close();
    delete list;
    return saved;
}

}

bool MDL_Shoot_Benefactor_Lists(QWidget* owner, const QString& out)
{
    // Set before any list is built; it is the same day as the orders' Date_BB and the pledges'
    // Date_V.
    g_Today = QStringLiteral("1394/06/01");
    return lookUps() && addPledges() && addSacrifices() && shoot(owner, 58, out + QStringLiteral("/pledge-list.png"))
           && shoot(owner, 80, out + QStringLiteral("/sacrifice-orders.png"));
}
