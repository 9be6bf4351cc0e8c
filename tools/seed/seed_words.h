// The words the generated register is made of: names, places, look-up entries and the texts
// staff type into description boxes. Texts use the letters ي and ك as the program stores them.
// Weights say how common an entry is; an entry without a weight is as common as the others.
#pragma once

#include <span>

namespace seed::words {

struct Word {
    const char* text;
    int weight = 1;
};

struct FamilyName {
    const char* text;
    const char* latin;  // for e-mail addresses
    int weight = 1;
};

// One group of the benefactor tree: its parent is an earlier entry (-1: the root group).
struct Group {
    const char* name;
    int parent;
    int weight;  // share of the benefactors filed directly under it
};

struct Heading {
    const char* name;
    int weightPledge;    // share of participating benefactors' receipts
    int weightDonation;  // share of cash donations, sheets and cheques
};

struct Staff {
    int code;  // login code, as the ID_U columns hold it
    const char* name;
    int level;  // access level (User_Noe_BG), copied into Noe_BG of the rows the user saves
};

extern const std::span<const Word> MaleNames;
extern const std::span<const Word> FemaleNames;
extern const std::span<const FamilyName> FamilyNames;
extern const std::span<const Word> OrganisationKinds;  // "شركت", "فروشگاه", ...
extern const std::span<const Word> OrganisationWords;  // the name after the kind
extern const std::span<const Word> Regions;            // AD_Mantaghe
extern const std::span<const Word> StreetKinds;        // "خيابان", "بلوار", ...
extern const std::span<const Word> StreetNames;
extern const std::span<const Word> AlleyNames;
extern const std::span<const Word> RouteSides;         // K_Mantaghe names: region + side
extern const std::span<const Word> LandlinePrefixes;   // first two digits of an 8-digit number
extern const std::span<const Word> MobilePrefixes;
extern const std::span<const Word> MailDomains;
extern const std::span<const Word> Jobs;               // K_Jop; the first is entry 1
extern const std::span<const Word> Recruiters;         // K_Jazb; the first is the schema's entry 1
extern const std::span<const Group> Groups;            // G_Groh under the root
extern const std::span<const Heading> Headings;        // K_SetN; the first is the pledge heading
extern const std::span<const Word> ReceiptKinds;       // K_NG
extern const std::span<const Word> Banks;
extern const std::span<const Word> BenefactorNotes;    // Matn of a benefactor
extern const std::span<const Word> DonationNotes;      // Matn of a cash donation, Matn_S of a sheet
extern const std::span<const Word> ChequeNotes;        // Matn of a cheque receipt and its lines
extern const std::span<const Word> BookNotes;          // Matn of a receipt book
extern const std::span<const Word> HandOverNotes;      // Matn_T of a sheet handed to a collector
extern const std::span<const Staff> StaffUsers;        // PUser rows of the people who saved the rows

extern const char* const OrganisationName;  // Setting.Name_Company
extern const char* const ReceiptTitle;       // "بابت قبض مشاركت ": the issue run's description
extern const char* const BookTitle;          // "دفترچه " + kind + " شماره " + number
extern const char* const BookNumberWord;
extern const char* const RouteWord;
extern const char* const AlleyWord;
extern const char* const PlateWord;
extern const char* const UnitWord;
extern const char* const BranchWord;

}
