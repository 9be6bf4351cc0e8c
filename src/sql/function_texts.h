// The words the database functions return, kept in one place: the C++ bodies and the
// PostgreSQL twins are both built from these texts, so the two engines cannot drift apart.
#pragma once

namespace FunctionTexts {

// Amount in words, indexed by the digit. A null entry has no word.
inline constexpr const char* Units[] = {nullptr, "يک", "دو", "سه", "چهار", "پنج", "شش", "هفت", "هشت", "نه"};
inline constexpr const char* Teens[] = {"ده", "يازده", "دوازده", "سيزده", "چهارده", "پانزده", "شانزده", "هفده", "هجده", "نوزده"};
inline constexpr const char* Tens[] = {nullptr, nullptr, "بيست", "سي", "چهل", "پنجاه", "شصت", "هفتاد", "هشتاد", "نود"};
inline constexpr const char* Hundreds[] = {nullptr, "صد", "دويست", "سيصد", "چهارصد", "پانصد", "ششصد", "هفتصد", "هشتصد", "نهصد"};
// Scale words by group: thousand, million, billion, thousand billion; each with its blanks.
inline constexpr const char* Scales[] = {" هزار ", " ميليون ", " ميليارد ", " بيليارد "};
inline constexpr const char* Zero = " صفر ";
inline constexpr const char* Joiner = " و ";
inline constexpr const char* Rial = "ريال";

// Persian month names, Farvardin to Esfand.
inline constexpr const char* Months[] = {"فروردين", "ارديبهشت", "خرداد", "تير", "مرداد", "شهريور", "مهر", "آبان", "آذر", "دي", "بهمن", "اسفند"};

// Get_Add: the plate number's caption, with its blanks.
inline constexpr const char* Plate = " پلاك ";

// Jens: salutation by title code 1..3.
inline constexpr const char* Salutations[] = {"سركار خانم", "جناب آقاي", "مديريت محترم"};
// Noe_PGhabz: state of a receipt sheet, codes 1, 2 and 5.
inline constexpr const char* SheetWithInstitution = "تحويل سورانه";
inline constexpr const char* SheetWithCollector = "تحويل تحصيلدار";
inline constexpr const char* SheetSettled = "تسويه شده";
// Noe_Ghabz: state of a receipt or pledge, codes 1, 2, 9 and 10.
inline constexpr const char* ReceiptIssued = "صدوري";
inline constexpr const char* ReceiptRevisit = "مراجعه مجدد";
inline constexpr const char* ReceiptCollected = "وصولي";
inline constexpr const char* ReceiptNotPaid = "عدم پرداخت";
// Get_BGN: a record's status, by the archive codes of the record lists: 1 active, 2 withdrew,
// 3 moved, 4 deceased; any other code an archived record without a reason.
inline constexpr const char* StatusActive = "فعال";
inline constexpr const char* StatusWithdrew = "انصراف";
inline constexpr const char* StatusMoved = "جابجايي";
inline constexpr const char* StatusDeceased = "فوت";
inline constexpr const char* StatusArchived = "بايگاني";

}
