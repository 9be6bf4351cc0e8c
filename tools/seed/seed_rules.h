// How the generated register behaves: how many of everything each scale makes, the period it
// covers, and the shares and amounts that make it look like a real one. Every number that shapes
// the data is here; the code that makes rows only follows them.
#pragma once

#include "seed_random.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace seed {

struct Scale {
    const char* name;
    int general;            // K_Velmar
    int participating;      // K_Velmar_M; about 40 receipts each over the period
    int donations;          // B_Naghd rows typed at the cash desk (sheets settled by donation add more)
    int cheques;            // K_Check receipts
    int books;              // K_D_Ghabz, SheetsPerBook sheets each
    int regions;            // AD_Mantaghe
    int streetsPerRegion;   // AD_Koche
    int routesPerRegion;    // K_Mantaghe, besides the schema's general route
    int collectors;         // K_Tahsildar
    int cashiers;           // B_Kelvash
    int wreaths;            // KT_Marasem, most with payments
    int sacrifices;         // BB_Sefartvk, most slaughtered and delivered, with payments
    int goods;              // A_Kala, in a catalogue of two group levels
    int goodsNotes;         // A_Faktor, each with a few lines (A_FFaktor)
};

inline constexpr Scale Scales[] = {
    {"small", 800, 200, 1500, 120, 12, 6, 10, 1, 4, 2, 500, 100, 1200, 1000},
    {"medium", 16000, 4000, 30000, 2400, 120, 14, 30, 2, 15, 4, 10000, 2000, 3000, 10000},
    {"large", 200000, 50000, 375000, 30000, 1250, 22, 100, 4, 50, 8, 100000, 20000, 4800, 50000},
};

std::optional<Scale> scaleNamed(const QString& name);
QStringList scaleNames();

namespace rules {

// Bumped whenever a rule changes what a seed makes, so cached data sets are made again.
inline constexpr int GeneratorVersion = 4;

// The period the register covers and the day it stands at ("today" of the data set). Fixed, so
// a seed makes the same data whenever it runs.
struct PersianDay {
    int year, month, day;
};
inline constexpr PersianDay FirstDay{1389, 1, 1};
inline constexpr PersianDay LastDay{1394, 6, 31};
// Everything that happened before this day has been sent to accounting (BGN 3), but a few rows.
inline constexpr PersianDay PostedBefore{1393, 10, 1};
inline constexpr double PostedShare = 97;

// Percentages of people and their records.
struct PeopleRules {
    double woman = 31, organisation = 6;         // Jens 1 and 3; the rest are men (2)
    double landline = 74, sharedLandline = 4;    // a number of an earlier benefactor (a household)
    double mobile = 86, sharedMobile = 5;        // of those with a mobile
    double malformedMobile = 2;                  // typed without the leading 0, or a digit short
    double email = 7, note = 10, secondAddress = 6, unit = 35;
    double fax = 45;                             // of organisations
    int oldestBirthYear = 1310, youngestBirthYear = 1376;
};
inline constexpr PeopleRules People;

struct RegisterRules {
    double firstMonths = 50;         // registered when the register was typed in, in its first two months
    double archived = 7;             // BGN 2, with the day they stopped (Date_E)
    double generalBirthdayIsDay = 25;  // the general window's default: the day of registration
    double participatingDefaultBirthday = 35;
    double generalRoute = 10;        // participating benefactors on the schema's route 1
    double noRowNumber = 8;          // Radif left empty (0)
    double rootGroup = 40;           // filed under the root group
};
inline constexpr RegisterRules Register;

// A participating benefactor's pledge: rials a month and months per receipt.
inline constexpr Share<qint64> PledgeAmounts[] = {
    {50000, 10}, {100000, 28}, {150000, 9}, {200000, 18}, {250000, 5}, {300000, 9}, {500000, 10},
    {1000000, 5}, {2000000, 1}, {75000, 2}, {120000, 2}, {12345, 1}, {33333, 1},
};
inline constexpr Share<int> PledgeMonths[] = {{1, 78}, {2, 5}, {3, 8}, {4, 1}, {6, 4}, {12, 4}};

// What becomes of an issued receipt, and when.
struct ReceiptRules {
    int runDays = 6;               // a collector's monthly run falls on day 1..runDays
    double leftOut = 1;            // a due benefactor left unticked in a run (due again next month)
    double document = 40;          // a run with a document number (Ghabz_Daste)
    double notPaid = 8;            // returned unpaid (10)
    double staysRevisit = 3;       // sent back for a revisit and never settled (2)
    double neverReturned = 2;      // still with the collector long after (1)
    double revisitFirst = 12;      // collected or not paid after a revisit (Date_V is the last action)
    int fastestDays = 3, slowestDays = 75;  // issue to collection
    double depositNumber = 65;     // collected with a bank deposit number (Fish)
};
inline constexpr ReceiptRules Receipts;

inline constexpr Share<qint64> DonationAmounts[] = {
    {50000, 6}, {100000, 14}, {200000, 12}, {300000, 6}, {500000, 14}, {1000000, 12}, {1500000, 3},
    {2000000, 8}, {3000000, 3}, {5000000, 6}, {10000000, 4}, {20000000, 2}, {50000000, 1},
    {100000000, 1}, {0, 8},  // 0: an odd amount, drawn as a multiple of 10 000
};
inline constexpr Share<qint64> ChequeAmounts[] = {
    {1000000, 10}, {2000000, 12}, {5000000, 14}, {10000000, 12}, {20000000, 8}, {30000000, 5},
    {50000000, 5}, {100000000, 3}, {200000000, 1}, {0, 6},
};
inline constexpr Share<int> ChequeLines[] = {{1, 70}, {2, 14}, {3, 10}, {4, 4}, {6, 2}};

struct CashRules {
    double participatingPayer = 22;  // of donations and cheques, the rest are general benefactors
    double depositNumber = 30;       // a donation with a bank deposit number (Fish)
    double regularDonor = 1.8;       // skew towards early benefactors (they give again and again)
    int sheetsPerBook = 50;
    int handOverDays = 20;           // book delivered to the cash desk, then to a collector
    double splitBook = 20;           // a book handed to two collectors, half each
    double partlyHanded = 25;        // a book whose last sheets (up to half) are still at the institution
    double sheetSettled = 90;        // of the sheets with a collector, settled once old enough
    int settleDays = 100;            // hand-over to settlement
    double settledByDonation = 45;   // settled by a cash donation of the sheet's serial
    int settleBatch = 10;            // sheets settled together in the settlement window
    qint64 firstSerial = 10000001;   // printed serials, above any typed donation code
    int maxDueMonths = 6;            // a cheque falls due up to this many months after receipt
};
inline constexpr CashRules Cash;

// The goods catalogue: stores, two group levels (own codes of 2 and 3 digits) and goods spread
// evenly over the last level; goods notes of one to five lines.
struct WarehouseRules {
    int stores = 3;
    int firstLevelGroups = 8;    // per store
    int secondLevelGroups = 10;  // per first-level group
    int linesMost = 5;
    double fraction = 15;        // a line whose quantity has a half (2.5 kilos)
    int quantityMost = 40;
    double participatingGiver = 20;
};
inline constexpr WarehouseRules Warehouse;

}

}
