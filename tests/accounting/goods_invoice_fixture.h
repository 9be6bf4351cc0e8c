// Goods notes ready to go to the stand-in accounting database of period 94 as goods invoices.
// Kinds: 1 (party account 501, project 7, cost centre 8), 2 (the same party account, project 9),
// 3 (party account 503, no project or cost centre), 4 (party account 599, which the accounting
// database lacks). Goods: rice 0105001, oil 0105002, and 0105003, which the accounting database
// lacks. Every note's lines carry goods keys of another year's catalogue (E_RQ_93), so that the
// keys sent can only come from the period's database.
#pragma once

#include "accounting_fixture.h"

#include "accounting/goods_invoice_posting.h"

constexpr qint32 ForeignKey = 50;

class GoodsInvoiceDatabase : public AccountingDatabase {
protected:
    void SetUp() override
    {
        AccountingDatabase::SetUp();
        insert("A_T_Vahed", {{"ID_VH", 1}, {"Name_VH", QStringLiteral("كيسه")}});
        insert("A_TAnbar", {{"ID_AN", 1}, {"Code_AN", QStringLiteral("01")}, {"Name_AN", QStringLiteral("انبار")}, {"BGN", 0}});
        insert("A_Groh", {{"ID_G", 1}, {"Code_G", QStringLiteral("0105")}, {"Code_GT", QStringLiteral("05")},
                          {"Name_G", QStringLiteral("خوراكي")}, {"Code_GG", QStringLiteral("")}, {"ID_SG", 1}, {"ID_AN", 1},
                          {"Code_AN", QStringLiteral("01")}});
        const QString goods[] = {QStringLiteral("برنج"), QStringLiteral("روغن"), QStringLiteral("حبوبات")};
        for (int key = 1; key <= 3; ++key)
            insert("A_Kala", {{"ID_K", key}, {"Code_K", code(key)}, {"Code_KT", code(key).right(3)}, {"SN", QStringLiteral("")},
                              {"Name_K", goods[key - 1]}, {"Matn_K", QStringLiteral("")}, {"ID_VH", 1}, {"ID_G", 1}, {"BGN", 0},
                              {"Code_G", QStringLiteral("0105")}, {"Num_J", 1}, {"ID_VH_J", 1}, {"Had", 0}, {"Price_1", 0},
                              {"Price_2", 0}, {"Price_3", 0}, {"Vazn", 0}});
        const struct {
            int kind;
            QVariant party, project, costCentre;
        } kinds[] = {{1, 501, 7, 8}, {2, 501, 9, 8}, {3, 503, {}, {}}, {4, 599, 7, 8}};
        exec(QStringLiteral("DELETE FROM K_SetK"));
        for (const auto& kind : kinds)
            insert("K_SetK", {{"ID_K_SetK", kind.kind}, {"Name_K_SetK", QStringLiteral("نوع %1").arg(kind.kind)},
                              {"Code_HT", kind.party}, {"Code_Pr", kind.project}, {"Code_Hz", kind.costCentre}});
        ASSERT_TRUE(MDL_Fill_Accounting_Standin(g_DBName_Hesab));
        // The period's own names, to tell them from the program's.
        exec(QStringLiteral("UPDATE %1 SET Name_K = Name_K || ' 94'").arg(standin("A_Kala")));
        exec(QStringLiteral("DELETE FROM %1 WHERE Code_K = '0105003'").arg(standin("A_Kala")));
        exec(QStringLiteral("DELETE FROM %1 WHERE Code_HT = 599").arg(standin("H_THesab")));
    }

    static QString code(int goods)
    {
        return QStringLiteral("010500") + QString::number(goods);
    }

    // A goods note of `kind` on `date` with lines of (goods 1..3, quantity, unit price).
    static void addNote(qint64 number, const QString& date, int kind, std::initializer_list<std::array<qint64, 3>> lines)
    {
        insert("A_Faktor", {{"Code_F", number}, {"Date_F", date}, {"Code_K", General}, {"ID_K_SetK", kind}, {"BGN", 1},
                            {"ID_SH", 100}, {"ID_U", 12}, {"Dore", QStringLiteral("E_RQ_93")}});
        for (const auto& [goods, quantity, price] : lines)
            insert("A_FFaktor", {{"Code_F", number}, {"ID_K", ForeignKey + goods}, {"Num_K", quantity},
                                 {"Code_K", code(int(goods))}, {"Price", price}});
    }

    // Notes 4 to 10: 5 to 9 make three invoices of the first two days (two of them on one date
    // and party account, told apart by their project), the others lie outside 5 to 9.
    static void addNotesFourToTen()
    {
        addNote(4, QStringLiteral("1394/06/01"), 1, {{1, 7, 900}});
        addNote(5, QStringLiteral("1394/06/01"), 1, {{1, 10, 1000}, {2, 2, 5000}});
        addNote(6, QStringLiteral("1394/06/01"), 1, {{1, 5, 1000}});
        addNote(7, QStringLiteral("1394/06/01"), 1, {{1, 4, 1200}});
        addNote(8, QStringLiteral("1394/06/01"), 2, {{2, 1, 5000}});
        addNote(9, QStringLiteral("1394/06/02"), 3, {{2, 3, 5000}});
        addNote(10, QStringLiteral("1394/06/03"), 1, {{2, 6, 4000}});
    }

    static GoodsNoteSelection notes(qint64 from, qint64 to)
    {
        return {.number = {true, from, to}};
    }

    static GoodsInvoiceHeader invoiceOf(qint64 number = 0)
    {
        return {.period = Period,
                .number = number,
                .date = QStringLiteral("1394/06/31"),
                .description = QStringLiteral("حواله كالا از ولمارين تا مورخ 1394/06/31"),
                .user = 12,
                .suffix = QString::fromLatin1(StandinInvoiceSuffix)};
    }

    // What the stand-in recorded, a row per invoice line: "date|party code|project code|cost-centre
    // code|goods code|goods key|quantity|unit price|unit price again".
    static QStringList postedLines()
    {
        return rows(QStringLiteral(
                        "SELECT F.Date_F, HT.Code_HT, P.Code_Pr, Z.Code_Hz, K.Code_K, L.ID_K, CAST(L.Num_K AS INTEGER), "
                        "CAST(L.Price AS INTEGER), CAST(L.Price_M AS INTEGER) FROM %1 F INNER JOIN %2 L ON L.ID_Faktor = F.ID_Faktor "
                        "INNER JOIN %3 HT ON HT.ID_HT = F.ID_HT INNER JOIN %4 K ON K.ID_K = L.ID_K "
                        "LEFT OUTER JOIN %5 P ON P.ID_Pr = F.ID_Pr LEFT OUTER JOIN %6 Z ON Z.ID_Hz = F.ID_hz")
                        .arg(standin("Faktor"), standin("FFaktor"), standin("H_THesab"), standin("A_Kala"),
                             standin("H_Project"), standin("H_Hazine")));
    }

    static qint64 invoiceCount()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(standin("Faktor"))).toLongLong();
    }

    static QStringList archivedNotes()
    {
        return rows(QStringLiteral("SELECT Code_F FROM A_Faktor WHERE BGN = 3"));
    }
};
