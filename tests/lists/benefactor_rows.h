// The benefactor-side list tests: the list fixture with the look-up rows every record of those
// lists points at (entry 1 of each code table, cashier 1, collector 1), and one helper per kind
// of record, each writing the columns its lists show and filling the rest as `insert` does.
#pragma once

#include "list_fixture.h"

// Builds rows for list tests straight in the database through the inherited `insert`, without
// going through the program's own editors. SetUp first lays down the rows that the records refer
// to, and the helpers then write the fixed keys 1 that point at them, so a helper relies on SetUp
// having finished. Main records take their key from the caller, while payments and receipt sheets
// get theirs from nextKey. The order helpers write the order's row first and then its lines or
// payments, tied to it by the order's code. The last helper works the other way, reading a number
// back from a list window's grid.
class BenefactorRows : public ListFixture {
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        // A fatal assertion inside the base SetUp only leaves that function, so without this check
        // the inserts below would still run on a fixture that failed to start.
        if (HasFatalFailure())
            return;
        // Each pair is a table and its key column; the key's name doesn't always follow the
        // table's, so both are given.
        ensureFirstRows({{"K_Jop", "ID_K_Jop"},       {"K_SetN", "ID_K_SetN"},     {"K_SetK", "ID_K_SetK"},
                         {"K_NBedehi", "ID_K_NBedehi"}, {"K_Mantaghe", "ID_K_M"},  {"K_Jazb", "ID_K_Jazb"},
                         {"K_NG", "ID_K_NG"},         {"KT_Taj", "ID_KT_Taj"},     {"KT_Noe", "ID_KT_Noe"},
                         {"KT_Marhom", "ID_KT_Marhom"}, {"BB_Noe", "ID_BB_Noe"},   {"BB_Ghasab", "ID_BB_Ghasab"},
                         {"KH_Sharh", "Code_KHS"},    {"KT_Sharh", "Code_KTHS"},   {"G_Groh", "ID_G_Groh"}});
        // Row 1 is added only when the table lacks it, since it may already be there by this
        // point. The collector below is inserted without such a check.
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM B_Kelvash WHERE Code_SN = 1")).toInt() == 0)
            insert("B_Kelvash", {{"Code_SN", 1}, {"Name_SN", QStringLiteral("رضا")}, {"Fame_SN", QStringLiteral("صندوقي")}});
        insert("K_Tahsildar", {{"Code_KT", 1}, {"Name_KT", QStringLiteral("حسن")}, {"Mobile", QStringLiteral("09350000001")}});
    }

    // The mobile number is a QVariant so that a test can also pass a null one. The code doubles as
    // the row's Radif.
    static void addParticipating(qint32 code, const QString& name, int months = 1,
                                 const QVariant& mobile = QStringLiteral("09360000000"), qint32 status = 1)
    {
        insert("K_Velmar_M", {{"Code_KM", code},
                              {"Name_KM", name},
                              {"Fame_KM", QStringLiteral("احمدي")},
                              {"Modat", months},
                              {"Price", 50000},
                              {"Mobile", mobile},
                              {"Radif", code},
                              {"ID_G_Groh", 1},
                              {"BGN", status}});
        // Runs after the insert, so the new row is already in the table.
        MDL_Fill_Name_Keys(Con_H);
    }

    // A pledge of a general benefactor (party > 0) or a participating one (party < 0).
    static void addPledge(qint32 code, qint32 party, qint32 state, qint64 price = 100000)
    {
        // The sign only picks the column and the absolute value is stored: party 7 writes Code_K =
        // 7, party -3 writes Code_KM = 3. Zero would count as participating, with code 0.
        insert("K_Bedehi", {{"Code_B", code},
                            {party > 0 ? "Code_K" : "Code_KM", std::abs(party)},
                            {"Price", price},
                            {"Date_B", QStringLiteral("1394/01/01")},
                            {"ID_K_NBedehi", 1},
                            {"BGN", state}});
    }

    // A service order of a general benefactor (party > 0) or a participating one (party < 0) with
    // its lines (price, number) and payments (price, status).
    static void addServiceOrder(qint32 code, qint32 party, std::initializer_list<std::pair<qint64, int>> lines,
                                std::initializer_list<std::pair<qint64, int>> payments = {})
    {
        insert("KT_Khadamat",
               {{"Code_KTH", code}, {party > 0 ? "Code_K" : "Code_KM", std::abs(party)}, {"Babat", QStringLiteral("سفارش")}});
        // Price and number are stored as given, with no product or total written anywhere.
        for (const auto& [price, number] : lines)
            insert("KT_Khadamat_Dtl", {{"Code_KTH", code}, {"Price", price}, {"num", number}});
        // The key is worked out afresh for each payment, after the previous one was inserted, so
        // two payments in an empty table get 1 and 2.
        for (const auto& [price, status] : payments)
            insert("KTH_Pardakht", {{"Code_TPH", nextKey("KTH_Pardakht", "Code_TPH")},
                                    {"Code_KTH", code},
                                    {"Price", price},
                                    {"BGN", status}});
    }

    // `status` belongs to the order itself; each payment carries its own as the second of its
    // pair.
    static void addWreathOrder(qint32 code, qint64 price, std::initializer_list<std::pair<qint64, int>> payments = {},
                               qint32 status = 1)
    {
        insert("KT_Marasem", {{"Code_TJ", code},
                              {"Price", price},
                              {"Marhom", QStringLiteral("خانواده")},
                              {"Mobile", QStringLiteral("09120000025")},
                              {"BGN", status}});
        for (const auto& [paid, paymentStatus] : payments)
            insert("KT_Pardakht", {{"Code_TP", nextKey("KT_Pardakht", "Code_TP")},
                                   {"Code_TJ", code},
                                   {"Price", paid},
                                   {"BGN", paymentStatus}});
    }

    // The defaults describe an order neither slaughtered nor delivered. The two stages are
    // independent here: `delivered` alone fills the delivery columns and leaves the slaughter ones
    // null.
    struct Sacrifice {
        qint32 code = 1;
        qint32 benefactor = 7;  // > 0 a general benefactor, < 0 a participating one
        QVariant weight = 25;
        qint64 price = 100000;
        QVariant slaughterWeight;  // with it the order is slaughtered, by butcher 1
        bool delivered = false;
        qint32 status = 1;
    };
    static void addSacrifice(const Sacrifice& order, std::initializer_list<std::pair<qint64, int>> payments = {})
    {
        // The test is whether a slaughter weight was set, not whether it is above zero. A weight
        // of 22 writes the slaughter date, 22 and butcher 1; a weight of 0 does so too, and an
        // unset one leaves all three null.
        insert("BB_Sefartvk", {{"Code_BB", order.code},
                               {order.benefactor > 0 ? "Code_K" : "Code_KM", std::abs(order.benefactor)},
                               {"Vazn", order.weight},
                               {"Price", order.price},
                               {"Date_BB", QStringLiteral("1394/05/01")},
                               {"Zebh_Date", order.slaughterWeight.isValid() ? QVariant(QStringLiteral("1394/05/10")) : QVariant()},
                               {"Zebh_Vazn", order.slaughterWeight},
                               {"ID_BB_Ghasab", order.slaughterWeight.isValid() ? QVariant(1) : QVariant()},
                               {"Tahvil_Date", order.delivered ? QVariant(QStringLiteral("1394/05/11")) : QVariant()},
                               {"Tahvil_Name", order.delivered ? QVariant(QStringLiteral("گيرنده")) : QVariant()},
                               {"BGN", order.status}});
        for (const auto& [paid, status] : payments)
            insert("BB_Pardakht", {{"Code_BBP", nextKey("BB_Pardakht", "Code_BBP")},
                                   {"Code_BB", order.code},
                                   {"Price", paid},
                                   {"BGN", status}});
    }

    // A printed book of sheets `first` to `last`; the sheets given as (serial, state).
    static void addReceiptBook(qint32 book, qint32 first, qint32 last, std::initializer_list<std::pair<qint32, int>> sheets = {})
    {
        // The range is only recorded on the book. No sheets are created from it, and a listed
        // serial isn't checked against it.
        insert("K_D_Ghabz", {{"ID_K_D_Ghabz", book},
                             {"Name_K_D_Ghabz", QStringLiteral("قبض ماهانه")},
                             {"Date_G", QStringLiteral("1394/02/01")},
                             {"Matn", QStringLiteral("دسته اول")},
                             {"MN", first},
                             {"MX", last}});
        // State 1 leaves the collector and every later column null. Any other state gets collector
        // 1 and Date_T, and state 5 alone adds ID_K_SetN, the price of 20000 and Date_S; a sheet
        // in state 3 thus has a collector but no price.
        for (const auto& [serial, state] : sheets)
            insert("K_Ghabz", {{"ID_Ghabz", nextKey("K_Ghabz", "ID_Ghabz")},
                               {"ID_K_D_Ghabz", book},
                               {"SN", serial},
                               {"BGN", state},
                               {"Code_KT", state == 1 ? QVariant() : QVariant(1)},
                               {"Date_T", state == 1 ? QVariant() : QVariant(QStringLiteral("1394/02/05"))},
                               {"ID_K_SetN", state == 5 ? QVariant(1) : QVariant()},
                               {"Price", state == 5 ? QVariant(20000) : QVariant()},
                               {"Date_S", state == 5 ? QVariant(QStringLiteral("1394/03/01")) : QVariant()}});
    }

    // One above the highest key in use: 8 after 7, even if lower numbers are free, and 1 for an
    // empty table, where MAX gives null. The names are joined into the text because SQL can't bind
    // identifiers as parameters.
    static qint32 nextKey(const char* table, const char* key)
    {
        return scalar(QStringLiteral("SELECT COALESCE(MAX(") + QLatin1String(key) + QStringLiteral("), 0) + 1 FROM ")
                      + QLatin1String(table))
            .toInt();
    }

    // The number that a data row's cell reads as, whatever the engine gave ("25", "25.0000").
    static double number(const frm_Z_SH& window, int row, int column)
    {
        // Comparing as numbers makes both forms equal 25. Text that is no number, a blank cell
        // included, reads as 0, so an expected 0 doesn't prove the cell was filled.
        return MDL_Grid_Value(window.MSH, row, column).toDouble();
    }
};
