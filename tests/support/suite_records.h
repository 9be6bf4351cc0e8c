// The records of the suite's box and aid sides that the suite-list tests and the look over every
// window read: entry 1 of every look-up the box and aid records point at, and one record for
// each of the thirty lists: box 7 of custodian "مريم رضايي", aid file 7 whose head is
// "زهرا كريمي" (member 1), and the records of the aid side around them.
#pragma once

#include "support/database_rows.h"
#include "support/first_rows.h"

#include <QString>
#include <initializer_list>

// Writes a small, linked set of rows for a test fixture that inherits these static helpers. The
// single-purpose helpers write a head row and, where it has them, its detail rows, tied by code;
// oneOfEach() calls several of them and fills the other tables directly, each row after those
// whose codes it names. It does not call addLookups(), so a test that needs the look-up entries
// calls that too. The codes are fixed: a second oneOfEach() writes the same ones again.
class SuiteRecords {
protected:
    static void addLookups()
    {
        ensureFirstRows({{"S_Mantaghe", "ID_S_M"},   {"S_Noe", "ID_S_N"},         {"G_Groh", "ID_G_Groh"},
                         {"Noe_T", "ID_Noe_T"},      {"M_Khadamat", "ID_M_Khadamat"}, {"M_Sahm", "ID_M_Sahm"},
                         {"M_Parvandeh", "ID_M_Parvandeh"}, {"M_Elat", "ID_M_Elat"}, {"M_MG", "ID_M_MG"},
                         {"M_Nahad", "ID_M_Nahad"},  {"G_Mored", "ID_V_Mored"},   {"M_SetN", "ID_M_SetN"},
                         {"M_JOP", "ID_M_JOP"},      {"M_Natije", "ID_M_Natije"}, {"M_SNatije", "ID_M_SNatije"},
                         {"D_Takhasos", "ID_D_Takhasos"}, {"M_Nesbat", "ID_M_Nesbat"},
                         {"KH_Sharh", "Code_KHS"}});
        // Runs after the rows are ensured, since an UPDATE that matches no row changes nothing.
        // Relation 1 is what addFile() gives the head, so the head's relation reads as this name.
        exec(QStringLiteral("UPDATE M_Nesbat SET Name_M_Nesbat = ? WHERE ID_M_Nesbat = 1"), {QStringLiteral("سرپرست")});
    }

    static void addBox(qint32 code, qint32 months)
    {
        // Name, surname and mobile are the same for every box, so two boxes differ only in code
        // and Modat.
        insert("S_KELVASH", {{"Code_S", code}, {"Name_S", QStringLiteral("مريم")}, {"Fame_S", QStringLiteral("رضايي")},
                             {"Modat", months}, {"Mobile", QStringLiteral("09121111111")}});
    }

    // A member of an aid file; relation 1 makes the member the head of the family.
    static void addMember(qint32 code, qint32 file, const QString& name, qint32 relation = 2)
    {
        insert("M_Afrad", {{"Code_AM", code}, {"Code_M", file}, {"Name_AM", name}, {"Fame_AM", QStringLiteral("كريمي")},
                           {"ID_M_Nesbat", relation}, {"Jens", 2}});
    }

    static void addFile(qint32 code, const QString& head, qint32 headMember)
    {
        insert("M_Norel", {{"Code_M", code}, {"Matn", QStringLiteral("پرونده آزمايشي")}});
        // The file's own row carries no name; the head's stands only in M_Afrad, tied by Code_M
        // and relation 1. addFile(7, "زهرا", 1) makes member 1 the head of file 7.
        addMember(headMember, code, head, 1);
    }

    static void addNote(qint32 code, qint32 file, qint32 lines, qint32 status = 1)
    {
        insert("A_Faktor", {{"Code_F", code}, {"Code_M", file}, {"BGN", status}, {"Matn", QStringLiteral("حواله")}});
        // The lines are all alike: addNote(1, 7, 2) writes two rows of 100, 200 in all. With 0
        // lines the note has its head row only.
        for (int line = 0; line < lines; ++line)
            insert("A_FFaktor", {{"Code_F", code}, {"Num_K", 1}, {"Price", 100}});
    }

    static void addLoan(qint32 code, std::initializer_list<qint64> instalments, qint32 state = 1, qint32 status = 1)
    {
        // Every loan goes to file 7, and Price_V is 1000000 whatever the instalments add up to:
        // loan 1 below has three of 100000, so 300000. An empty list writes a loan without
        // instalments.
        insert("G_Vam", {{"Code_V", code}, {"Code_M", 7}, {"BGM", state}, {"BGN", status}, {"Price_V", 1000000}});
        for (const qint64 price : instalments)
            insert("G_Ghest", {{"Code_V", code}, {"Price", price}});
    }

    // One record for each list.
    static void oneOfEach()
    {
        addBox(7, 13);
        insert("S_Tahsildar", {{"Code_ST", 1}, {"Name_ST", QStringLiteral("حسن")}, {"Mobile", QStringLiteral("09350000001")}});
        // Dates are text, year first and padded with zeros, so comparing them as text gives date
        // order: "1394/05/01" comes before "1394/05/02".
        insert("S_Takhlie", {{"ID_S_T", 1}, {"Code_S", 7}, {"Code_ST", 1}, {"Price", 5000}, {"Date_T", QStringLiteral("1394/05/01")}});
        insert("SP_Pol", {{"Code_SP", 1}, {"Noe_SP", 1}, {"Code_ST", 1}, {"BABAT", QStringLiteral("ورود")}});
        insert("SP_Pol_DTL", {{"Code_SP", 1}, {"Price", 100}, {"NUM", 3}});
        // This entry names no S_Tahsildar row: a query that joins that table needs an outer join
        // to keep it.
        insert("SP_Pol", {{"Code_SP", 2}, {"Noe_SP", 0}, {"Code_ST", QVariant()}, {"BABAT", QStringLiteral("خروج")}});
        insert("SP_Pol_DTL", {{"Code_SP", 2}, {"Price", 500}, {"NUM", 2}});

        addFile(7, QStringLiteral("زهرا"), 1);
        insert("M_Mohaghegh", {{"Code_MH", 1}, {"Name_MH", QStringLiteral("محمد")}});
        insert("M_Naghd", {{"Code_N", 1}, {"Code_M", 7}, {"Price", 250000}, {"Date_N", QStringLiteral("1394/05/02")}});
        addNote(1, 7, 2);
        addNote(2, 7, 1, 2);
        insert("A_Sabad", {{"Code_Sb", 1}, {"Name_Sb", QStringLiteral("سبد عيد")}});
        insert("M_Check", {{"Code_Ch", 1}, {"Code_M", 7}, {"Price", 40000}, {"SN_Ch", QStringLiteral("556677")}});
        insert("M_Tahghigh", {{"Code_MG", 1}, {"Code_M", 7}, {"Code_AM", 1}, {"Tahghigh", QStringLiteral("بازديد")}});
        insert("M_Etebar", {{"Code_ET", 1}, {"Code_M", 7}, {"Code_AM", 1}, {"Price", 30000}});
        insert("KH_Khadamat", {{"Code_KH", 1}, {"Code_M", 7}, {"Code_AM", 1}, {"ID_M_SetN", 1}, {"BABAT", QStringLiteral("ويزيت")}});
        insert("KH_Khadamat_Dtl", {{"Code_KH", 1}, {"Price", 700}, {"NUM", 2}});
        insert("D_Doctor", {{"Code_D", 1}, {"Name_Do", QStringLiteral("دكتر احمدي")}, {"Num_D", 5},
                            {"Mobile", QStringLiteral("09121234567")}});
        insert("M_Moasese", {{"Code_MM", 1}, {"Name_MM", QStringLiteral("بهزيستي")}, {"Mobile", QStringLiteral("0912")}});
        insert("D_Moarefi", {{"Code_DM", 1}, {"Code_D", 1}, {"Code_M", 7}, {"Code_AM", 1},
                             {"Date_DM", QStringLiteral("1394/06/02")}, {"Tashkhis", QStringLiteral("سرماخوردگي")}});
        insert("M_Moarefi", {{"Code_MR", 1}, {"Code_M", 7}, {"Code_AM", 1}, {"Code_MM", 1}, {"Price", 60000}});
        addLoan(1, {100000, 100000, 100000});
        // Code_MH is a column of M_Mohaghegh too, where code 1 is another person; a join must take
        // the right table.
        insert("M_Hami", {{"Code_MH", 1}, {"Name_MH", QStringLiteral("رضا")}, {"Fame_MH", QStringLiteral("نيكوكار")},
                          {"Mobile", QStringLiteral("09127654321")}});
        insert("M_Hami_E", {{"Code_MHE", 1}, {"Code_MH", 1}, {"Code_AM", 1}, {"Code_M", 7}, {"Price", 80000}});
        // Names its M_Hami_E row by Code_MHE and carries no member or file code, so both are
        // reached only through that row.
        insert("M_Hami_D", {{"Code_MHD", 1}, {"Code_MHE", 1}, {"Price_D", 80000}});
        insert("MP_Paziresh", {{"Code_MP", 1}, {"Name_MP", QStringLiteral("سارا")}, {"Fame_MP", QStringLiteral("امين")}});
        insert("MP_Tahghigh", {{"Code_MPT", 1}, {"Code_MP", 1}, {"Tahghigh", QStringLiteral("اوليه")}});
        insert("M_HG_Kasr", {{"Code_HGK", 1}, {"Code_AM", 1}, {"Code_M", 7}, {"Price", 9000}});
        insert("M_HG_Avamel", {{"Code_HGA", 1}, {"Name_HGA", QStringLiteral("مستمري")}, {"BGN", 0}});
        insert("M_Darkhast", {{"Code_ED", 1}, {"Code_M", 7}, {"Code_AM", 1}, {"Price", 120000}});
        insert("A_Tozie", {{"Code_TZ", 1}, {"Code_M", 7}, {"Date_TG", QStringLiteral("1394/07/01")}});
    }
};
