// Money at the cash desk: printed receipt books and their sheets (K_D_Ghabz, K_Ghabz) in the
// three sheet states, cash donations (B_Naghd), and cheque receipts with their cheques
// (K_Check, K_Check_Dtl). A sheet settled by a cash donation carries the donation's values and
// the donation's code is the sheet's serial, as the donation window leaves them.
#include "seed_context.h"
#include "seed_people.h"

#include "core/error_handler.h"
#include "core/globals.h"
#include "sql/amount_words.h"

#include <algorithm>
#include <cmath>

namespace seed {

namespace {

// Stored in K_Ghabz.BGN, and it decides which columns writeSheets fills: none of the hand-over or
// settlement columns at the institution, collector and hand-over day with a collector, and
// settlement day, note, amount and heading as well once settled.
enum SheetState { AtInstitution = 1, WithCollector = 2, Settled = 5 };

// What a cash donation and a cheque receipt share: day, payer, cash desk, user and status.
struct Payment {
    qint64 day;
    // payment() sets exactly one of general and participating and leaves the other Null.
    QVariant general;        // Code_K
    QVariant participating;  // Code_KM
    qint64 cashier;
    int user;
    int status;  // BGN
};

// Holds the weighted tables, built once per object, and a reference to the Context, which must
// outlive it. Randomness comes from generators keyed by stream and number, not from one running
// generator, so what is drawn for one sheet or donation does not depend on how many draws another
// one took. High bits in the key separate the different uses of one stream.
class Cash {
public:
    explicit Cash(Context& context)
        : m_context(context),
          m_headings(words::Headings, &words::Heading::weightDonation),
          m_donationAmounts(rules::DonationAmounts),
          m_chequeAmounts(rules::ChequeAmounts),
          m_chequeLines(rules::ChequeLines),
          m_donationNotes(words::DonationNotes),
          m_chequeNotes(words::ChequeNotes),
          m_bookNotes(words::BookNotes),
          m_handOverNotes(words::HandOverNotes),
          m_kinds(words::ReceiptKinds),
          m_banks(words::Banks)
    {
    }

    bool booksAndDonations();
    bool cheques();

private:
    struct HandOver {
        qint64 day;
        qint64 collector;
        QString note;
    };
    struct Book {
        qint64 number;
        qint64 delivered;
        // Both ends belong to the book. They are stored as MN and MX, and the next run reads MX to
        // find where new serials may start.
        qint64 first, last;  // serials
        qint64 cashier;
    };

    bool writeBooks(const std::vector<Book>& books);
    // Appends to sheetDonations a finished B_Naghd row for each sheet settled by a donation;
    // writeDonations writes them later.
    bool writeSheets(const std::vector<Book>& books, std::vector<QVariantList>& sheetDonations);
    bool writeDonations(qint64 firstCode, const std::vector<QVariantList>& sheetDonations);
    std::vector<qint64> days(Stream stream, int count) const;
    Payment payment(Random& random, qint64 day) const;
    QVariantList donation(Random& random, qint64 code, const Payment& paid, qint64 heading, qint64 amount,
                          const QString& note) const;
    qint64 amount(Random& random, const Weighted<Share<qint64>>& table, qint64 unit) const;
    // The index drawn from words::Headings is used on catalog.headings, so the two must list the
    // headings in the same order.
    qint64 heading(Random& random) const { return m_context.catalog.headings[m_headings.drawIndex(random)]; }

    Context& m_context;
    const Weighted<words::Heading> m_headings;
    const Weighted<Share<qint64>> m_donationAmounts, m_chequeAmounts;
    const Weighted<Share<int>> m_chequeLines;
    const Weighted<words::Word> m_donationNotes, m_chequeNotes, m_bookNotes, m_handOverNotes, m_kinds, m_banks;
};

// Days over the period, more of them later (the register grows), earliest first.
std::vector<qint64> Cash::days(Stream stream, int count) const
{
    const qint64 first = m_context.calendar.first();
    // Counts both the first and the last day.
    const qint64 span = m_context.calendar.last() - first + 1;
    std::vector<qint64> all;
    all.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Bit 40 keeps these draws apart from those made for the item itself, which use the plain
        // number i on the same stream.
        Random random = m_context.random(stream, 1ull << 40 | quint64(i));
        // The square root pushes days towards the end: a draw of 0.25 lands at half the span, so
        // about a quarter of the days fall in the first half and three quarters in the second. The
        // qMin keeps a result that reaches the full span on the last day.
        all.push_back(first + qMin(span - 1, qint64(span * std::sqrt(random.unit()))));
    }
    std::sort(all.begin(), all.end());
    return all;
}

// A payer who had registered by that day, old benefactors more often than new ones.
Payment Cash::payment(Random& random, qint64 day) const
{
    const bool participating = random.percent(rules::Cash.participatingPayer);
    const Registered& payers = participating ? m_context.participating : m_context.general;
    const qint64 known = payers.countBy(day);
    // codes and days run in parallel, ordered by registration day, so an index below known is a
    // payer registered by then. With known at 0 the first entry is taken, which requires at least
    // one registered payer of the chosen kind.
    const size_t index = known > 0 ? size_t(random.skewedBelow(known, rules::Cash.regularDonor)) : 0;
    const qint64 payer = payers.codes[index];
    // Nobody had registered yet on the period's first days: the payment waits for the first.
    Payment paid{qMax(day, payers.days[index]), participating ? Null : QVariant(payer),
                 participating ? QVariant(payer) : Null,
                 m_context.catalog.cashiers[size_t(random.below(qint64(m_context.catalog.cashiers.size())))],
                 m_context.staff(random), 0};
    // Status comes last because it depends on the final day, which may be later than the day asked
    // for.
    paid.status = m_context.status(random, paid.day);
    return paid;
}

qint64 Cash::amount(Random& random, const Weighted<Share<qint64>>& table, qint64 unit) const
{
    const qint64 value = table.draw(random).value;
    // A table value of 0 means no fixed amount: a random multiple of unit is used instead, so a
    // draw of 37 with unit 10000 gives 370000.
    return value ? value : random.between(1, 500) * unit;
}

QVariantList Cash::donation(Random& random, qint64 code, const Payment& paid, qint64 heading, qint64 amount,
                            const QString& note) const
{
    const QString deposit = random.percent(rules::Cash.depositNumber) ? digits(random, int(random.between(6, 10)))
                                                                      : QStringLiteral("0");
    // The values are positional and must follow the column list in writeDonations, for typed
    // donations and sheet donations alike.
    return {code, m_context.day(paid.day), heading, paid.general, amount, paid.cashier, note, paid.user, paid.status,
            g_ID_SH, MDL_Amount_Words(amount), paid.participating, Context::staffLevel(paid.user), deposit};
}

bool Cash::writeBooks(const std::vector<Book>& books)
{
    auto writer = m_context.insert(QStringLiteral("K_D_Ghabz"), {"ID_K_D_Ghabz", "Name_K_D_Ghabz", "ID_K_NG", "Code_SN",
                                                                 "Date_G", "Matn", "BGN", "ID_SH", "ID_U", "MN", "MX"});
    for (const Book& book : books) {
        // The Book stream has several users: the plain book number here, bit 32 for the sheets of
        // a book, bit 33 for its cashier and bit 40 for delivery days. A new use needs a key of
        // its own, or it would repeat one of these sequences.
        Random random = m_context.random(Stream::Book, quint64(book.number));
        // One index picks both the word in the title and the stored kind, so catalog.receiptKinds
        // must keep the order of words::ReceiptKinds.
        const size_t kind = m_kinds.drawIndex(random);
        const QString title = text(words::BookTitle) + text(words::ReceiptKinds[kind].text) + text(words::BookNumberWord)
                              + QString::number(book.number);
        writer->add({book.number, title, m_context.catalog.receiptKinds[kind], book.cashier, m_context.day(book.delivered),
                     text(m_bookNotes.draw(random).text), 1, g_ID_SH, m_context.staff(random), book.first, book.last});
    }
    return m_context.finish(*writer);
}

// Sheets of each book: handed to one collector (or half each to two), then settled one by one
// by cash donations or in batches in the settlement window; the newest stay at the institution.
bool Cash::writeSheets(const std::vector<Book>& books, std::vector<QVariantList>& sheetDonations)
{
    const rules::CashRules& rule = rules::Cash;
    const qint64 last = m_context.calendar.last();
    const Catalog& catalog = m_context.catalog;
    auto writer = m_context.insert(QStringLiteral("K_Ghabz"), {"ID_K_D_Ghabz", "SN", "Code_KT", "Date_T", "Matn_T", "Date_S",
                                                               "Matn_S", "Price", "ID_K_SetN", "BGN", "ID_U"});
    for (const Book& book : books) {
        Random random = m_context.random(Stream::Book, 1ull << 32 | quint64(book.number));
        const auto handOver = [&](qint64 day) {
            return HandOver{day, catalog.collectors[size_t(random.below(qint64(catalog.collectors.size())))],
                            text(m_handOverNotes.draw(random).text)};
        };
        const HandOver firstHalf = handOver(book.delivered + random.between(1, rule.handOverDays));
        // A split book gets its second hand-over 5 to 60 days after the first, and the collector
        // is drawn anew. Otherwise both halves share one hand-over.
        const HandOver secondHalf = random.percent(rule.splitBook) ? handOver(firstHalf.day + random.between(5, 60)) : firstHalf;
        // The middle serial belongs to the first half: a book from 1001 to 1050 has its middle at
        // 1025, which gives 25 sheets to each half.
        const qint64 middle = (book.first + book.last) / 2;
        // In a partly handed book the cut lies at or after the middle and before the last serial,
        // so the first half is not cut and at least one sheet stays back.
        const qint64 lastHanded = random.percent(rule.partlyHanded) ? random.between(middle, book.last - 1) : book.last;
        for (qint64 serial = book.first; serial <= book.last && writer->ok(); ++serial) {
            const HandOver& held = serial <= middle ? firstHalf : secondHalf;
            // A hand-over dated after the data set's last day has not happened yet. In a split
            // book this can hold for the second half alone.
            if (held.day > last || serial > lastHanded) {
                writer->add({book.number, serial, Null, Null, Null, Null, Null, 0, Null, AtInstitution, Null});
                continue;
            }
            Random sheet = m_context.random(Stream::Sheet, quint64(serial));
            // Sheets settled in the window go in batches of neighbouring serials with one day,
            // amount, heading and description.
            Random batch = m_context.random(Stream::Sheet, 1ull << 48 | quint64(serial / rule.settleBatch));
            // Every sheet of a batch builds the same generator again and draws the day first, so
            // neighbours get equal results. If settleBatch were 10, serials 1020 to 1029 would all
            // use key 102. Changing the order of the batch draws for some sheets only would break
            // that match.
            const qint64 settledDay = held.day + batch.between(3, rule.settleDays);
            // The share is drawn per sheet, so a batch can have gaps where sheets are still with
            // the collector.
            const bool settled = sheet.percent(rule.sheetSettled) && settledDay <= last;
            if (!settled) {
                writer->add({book.number, serial, held.collector, m_context.day(held.day), held.note, Null, Null, 0,
                             Null, WithCollector, Null});
                continue;
            }
            if (sheet.percent(rule.settledByDonation)) {
                const qint64 day = held.day + sheet.between(3, rule.settleDays);
                // A donation has its own day, cut to the last day of the data set. payment() may
                // then move it forward to the payer's registration, so the sheet row below takes
                // paid.day and not day.
                const Payment paid = payment(sheet, qMin(day, last));
                const qint64 amount = this->amount(sheet, m_donationAmounts, 10000);
                const qint64 heading = this->heading(sheet);
                const QString note = text(m_donationNotes.draw(sheet).text);
                // The sheet's serial becomes the donation's code. Day, note, amount, heading and
                // user go into both rows from the same variables, which keeps the sheet and its
                // donation in agreement.
                sheetDonations.push_back(donation(sheet, serial, paid, heading, amount, note));
                writer->add({book.number, serial, held.collector, m_context.day(held.day), held.note, m_context.day(paid.day),
                             note, amount, heading, Settled, paid.user});
                continue;
            }
            // Note, amount and heading come from batch, in this order, and no user is recorded.
            writer->add({book.number, serial, held.collector, m_context.day(held.day), held.note, m_context.day(settledDay),
                         text(m_donationNotes.draw(batch).text), this->amount(batch, m_donationAmounts, 10000),
                         heading(batch), Settled, Null});
        }
    }
    return m_context.finish(*writer);
}

// Donations typed at the desk, coded in date order from NewCode, then those that settled sheets
// (coded by the sheet's serial, above every typed code).
bool Cash::writeDonations(qint64 firstCode, const std::vector<QVariantList>& sheetDonations)
{
    const int count = m_context.options.scale.donations;
    const std::vector<qint64> on = days(Stream::Donation, count);
    auto writer = m_context.insert(QStringLiteral("B_Naghd"), {"Code_N", "Date_N", "ID_K_SetN", "Code_K", "Price", "Code_SN",
                                                               "Matn", "ID_U", "BGN", "ID_SH", "Horof", "Code_KM",
                                                               "Noe_BG", "Fish"});
    for (int i = 0; i < count && writer->ok(); ++i) {
        Random random = m_context.random(Stream::Donation, quint64(i));
        // The days are sorted, so a higher code starts from the same or a later day.
        const Payment paid = payment(random, on[size_t(i)]);
        writer->add(donation(random, firstCode + i, paid, heading(random), amount(random, m_donationAmounts, 10000),
                             text(m_donationNotes.draw(random).text)));
    }
    // These rows already carry their codes and are written as they stand.
    for (const QVariantList& row : sheetDonations) {
        if (!writer->add(row))
            break;
    }
    return m_context.finish(*writer);
}

bool Cash::booksAndDonations()
{
    const Scale& scale = m_context.options.scale;
    const qint64 firstBook = nextCode(QStringLiteral("ID_K_D_Ghabz"), QStringLiteral("K_D_Ghabz"));
    const qint64 nextDonation = nextCode(QStringLiteral("Code_N"), QStringLiteral("B_Naghd"));
    const qint64 nextSerial = nextCode(QStringLiteral("MX"), QStringLiteral("K_D_Ghabz"));
    if (firstBook < 0 || nextDonation < 0 || nextSerial < 0)
        return false;
    // A typed code equal to a printed serial would have settled that sheet: typed codes go on
    // above the serials of earlier books too.
    const qint64 firstDonation = nextSerial > 1 ? std::max(nextDonation, nextSerial) : nextDonation;
    // Tested before any book is written. The sum is the last new book number: starting at 32760, 8
    // books end at 32767 and pass, while 9 are refused.
    if (firstBook + scale.books - 1 > 32767) {
        MDL_Error_Handler(nullptr, ErrorNumber::Fail,
                          QStringLiteral("receipt book numbers would pass 32767 (K_D_Ghabz.ID_K_D_Ghabz is smallint)"),
                          QStringLiteral("velmaris-seed"));
        return false;
    }
    // Printed serials start above every code the desk may type, rounded to a thousand.
    const qint64 floor = std::max({rules::Cash.firstSerial, nextSerial, firstDonation + scale.donations + 1000});
    // Rounds up to the next number of the form n * 1000 + 1 and keeps one that already has it:
    // 12001 stays 12001, while 12002 and 12345 both become 13001.
    const qint64 firstSerial = (floor - 1 + 999) / 1000 * 1000 + 1;
    const std::vector<qint64> delivered = days(Stream::Book, scale.books);
    std::vector<Book> books;
    for (int i = 0; i < scale.books; ++i) {
        Random random = m_context.random(Stream::Book, 1ull << 33 | quint64(i));
        // Books take adjoining serial ranges without overlap, and since delivery days are sorted,
        // a higher book number is never delivered earlier.
        const qint64 first = firstSerial + qint64(i) * rules::Cash.sheetsPerBook;
        books.push_back({firstBook + i, delivered[size_t(i)], first, first + rules::Cash.sheetsPerBook - 1,
                         m_context.catalog.cashiers[size_t(random.below(qint64(m_context.catalog.cashiers.size())))]});
    }
    std::vector<QVariantList> sheetDonations;
    // The order is needed: writeSheets fills sheetDonations, which writeDonations then reads. A
    // failure skips the steps after it.
    return writeBooks(books) && writeSheets(books, sheetDonations) && writeDonations(firstDonation, sheetDonations);
}

bool Cash::cheques()
{
    const int count = m_context.options.scale.cheques;
    const qint64 firstCode = nextCode(QStringLiteral("Code_Ch"), QStringLiteral("K_Check"));
    if (firstCode < 0)
        return false;
    const std::vector<qint64> on = days(Stream::Cheque, count);
    auto receipts = m_context.insert(QStringLiteral("K_Check"), {"Code_Ch", "Date_Ch", "Code_K", "Code_KM", "Code_SN", "Matn",
                                                                 "ID_SH", "BGN", "ID_U", "Noe_BG"});
    // The cheques go in after their receipts, which they refer to.
    std::vector<QVariantList> cheques;
    for (int i = 0; i < count && receipts->ok(); ++i) {
        Random random = m_context.random(Stream::Cheque, quint64(i));
        const Payment paid = payment(random, on[size_t(i)]);
        const qint64 code = firstCode + i;
        const QString note = text(m_chequeNotes.draw(random).text);
        receipts->add({code, m_context.day(paid.day), paid.general, paid.participating, paid.cashier, note, g_ID_SH,
                       paid.status, paid.user, Context::staffLevel(paid.user)});
        // Several cheques of one receipt are post-dated cheques of one account, a month apart.
        const int lines = m_chequeLines.draw(random).value;
        const Street& branch = m_context.catalog.streets[size_t(random.below(qint64(m_context.catalog.streets.size())))];
        // The limit of 50 characters applies to the joined text, so a long name loses the end of
        // the street.
        const QString bank = (text(m_banks.draw(random).text) + text(words::BranchWord) + branch.name).left(50);
        const QString account = digits(random, int(random.between(10, 13)));
        const qint64 firstCheque = random.between(100000, 9999999);
        const qint64 amount = this->amount(random, m_chequeAmounts, 100000);
        const qint64 heading = this->heading(random);
        // The due dates count in month indexes, which carry over the year: month 12 of 1394 is
        // 16739, and adding 1 gives 16740, month 1 of 1395.
        const int month = Calendar::monthIndex(paid.day);
        // Takes the two day digits from "yyyy/mm/dd".
        const int dayOfMonth = m_context.day(paid.day).mid(8, 2).toInt();
        // A single cheque may fall due up to maxDueMonths * 30 days after the payment; the first
        // of several is due on the payment day itself.
        const qint64 firstDue = lines > 1 ? paid.day : paid.day + random.between(0, rules::Cash.maxDueMonths * 30);
        for (int line = 0; line < lines; ++line) {
            // Each date is worked out from the original day, so a cut in a short month does not
            // carry on: from 1393/11/30 the next cheques are due on 1393/12/29 and 1394/01/30.
            const qint64 due = line == 0 ? firstDue : Calendar::dayOfMonth(month + line, dayOfMonth);
            // Each cheque carries the whole drawn amount, not a share of it: three lines of 500000
            // make a receipt of 1500000.
            cheques.push_back({code, amount, heading, QString::number(firstCheque + line), m_context.day(due), account, bank,
                               note, MDL_Amount_Words(amount)});
        }
    }
    if (!m_context.finish(*receipts))
        return false;
    auto lines = m_context.insert(QStringLiteral("K_Check_Dtl"), {"Code_Ch", "Price", "ID_K_Setn", "SN_Ch", "Date_SC",
                                                                  "Hesab_Ch", "Bank_Ch", "Matn", "Horof"});
    for (const QVariantList& cheque : cheques) {
        if (!lines->add(cheque))
            break;
    }
    return m_context.finish(*lines);
}

}

// This step and makeCheques each build their own Cash, so they share nothing but the Context.
bool makeBooksAndDonations(Context& context)
{
    return Cash(context).booksAndDonations();
}

bool makeCheques(Context& context)
{
    return Cash(context).cheques();
}

}
