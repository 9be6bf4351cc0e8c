// Orders: funeral-wreath orders (KT_Marasem) with their payments (KT_Pardakht), and sacrifice
// orders (BB_Sefartvk) with their slaughter, their delivery and their payments (BB_Pardakht),
// with the code tables they choose from (KT_Taj, KT_Noe, KT_Marhom, BB_Noe, BB_Ghasab). Most
// orders are paid in full, some in part, some not at all and a few overpaid, so the archiving of
// paid wreath orders has every case to tell apart.
#include "seed_context.h"
#include "seed_people.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "sql/amount_words.h"

#include <cmath>

namespace seed {

namespace {

// The number after each text is its weight in a draw: the weights here add up to 19, so the second
// kind comes up in about 8 of 19 orders. The order of the entries must match the key list that
// lookups() fills from them, because draws return an index.
const words::Word WreathKinds[] = {{"تاج گل بزرگ", 5}, {"تاج گل كوچك", 8}, {"سبد گل", 4}, {"تاج گل دو طبقه", 2}};
const words::Word CeremonyKinds[] = {{"ختم", 8}, {"سوم", 4}, {"هفتم", 5}, {"چهلم", 3}, {"سالگرد", 2}};
const words::Word SacrificeKinds[] = {{"نذري", 6}, {"عقيقه", 3}, {"صدقه", 4}, {"قرباني عيد", 2}};
// No weights, since a butcher is chosen evenly by index from the list of keys.
const words::Word Butchers[] = {{"قصابي مركزي"}, {"قصابي امين"}, {"كشتارگاه صنعتي"}, {"قصابي حاج رضا"}};
const words::Word Intentions[] = {{"سلامتي خانواده", 6}, {"شفاي بيمار", 3}, {"رفع بلا", 3}, {"ادا نذر", 4}, {"خير اموات", 2}};
// The empty note has 12 of the 17 parts, so most orders carry none.
const words::Word OrderNotes[] = {{"", 12}, {"تحويل در محل مراسم", 2}, {"با نوار مشكي", 2}, {"تماس قبل از ارسال", 1}};

// How an order's payments stand against its price, in percent.
struct PaidRules {
    // Shares are laid end to end on a roll from 0 to 100: below 62 paid in full, below 80 in part,
    // below 83 overpaid, and the remaining 17 percent unpaid. Their sum must stay under 100 for
    // unpaid orders to occur.
    double full = 62, part = 18, overpaid = 3;  // the rest have no payment
};
constexpr PaidRules Paid;

// lookups() fills the key lists, and the two order runs index them. Payments are gathered in
// memory during a run and written only after its orders, so a payment never reaches the database
// ahead of the order it names.
class Orders {
public:
    explicit Orders(Context& context) : m_context(context) {}
    bool make();

private:
    bool lookups();
    qint64 lookupRow(const char* table, const char* key, const char* name, const QString& text);
    bool wreaths();
    bool sacrifices();
    // Payments of an order of `price` on `day` into `writer`: its share paid, in one to three rows.
    void payments(std::vector<QVariantList>& rows, Random& random, qint64& nextCode, qint64 order, qint64 price, qint64 day);
    // The payments, written once every order they point at is.
    bool writePayments(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows);
    qint64 day(Random& random) const;
    QVariantList party(Random& random, qint64 day) const;

    Context& m_context;
    // Each list except m_deceased runs parallel to its word table, entry for entry. m_deceased
    // holds only the people added in this run.
    std::vector<qint64> m_wreathKinds, m_ceremonyKinds, m_deceased, m_sacrificeKinds, m_butchers;
};

// Finds one name or adds it under the next code, and gives -1 when that fails. Table and column
// names are joined into the statement because they cannot be bound as parameters; the name itself
// is bound.
qint64 Orders::lookupRow(const char* table, const char* key, const char* name, const QString& text)
{
    const QString where = QStringLiteral(" FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ") + QLatin1String(name)
                          + QStringLiteral(" = ?");
    const QVariant found = MDL_Find_Data(Con_H, QStringLiteral("SELECT ") + QLatin1String(key) + where, {text});
    if (found.isValid())
        return found.toLongLong();
    const qint64 code = nextCode(QLatin1String(key), QLatin1String(table));
    // A negative code ends the condition before the insert, so nothing is written with a failed
    // code.
    if (code < 0
        || !MDL_Command_Recordset(Con_H,
                                  QStringLiteral("INSERT INTO ") + QLatin1String(table) + QStringLiteral(" (")
                                      + QLatin1String(key) + QStringLiteral(", ") + QLatin1String(name)
                                      + QStringLiteral(") VALUES (?, ?)"),
                                  true, {code, text}))
        return -1;
    return code;
}

bool Orders::lookups()
{
    // Adds one key per word, in order and without skipping, which is what allows drawIndex() on
    // the words to be used as an index into the keys.
    const auto fill = [this](std::vector<qint64>& keys, const char* table, const char* key, const char* name,
                             std::span<const words::Word> texts) {
        for (const words::Word& word : texts) {
            const qint64 code = lookupRow(table, key, name, QString::fromUtf8(word.text));
            if (code < 0)
                return false;
            keys.push_back(code);
        }
        return true;
    };
    if (!fill(m_wreathKinds, "KT_Taj", "ID_KT_Taj", "Name_KT_Taj", WreathKinds)
        || !fill(m_ceremonyKinds, "KT_Noe", "ID_KT_Noe", "Name_KT_Noe", CeremonyKinds)
        || !fill(m_sacrificeKinds, "BB_Noe", "ID_BB_Noe", "Name_BB_Noe", SacrificeKinds)
        || !fill(m_butchers, "BB_Ghasab", "ID_BB_Ghasab", "Name_BB_Ghasab", Butchers))
        return false;
    // The deceased: one for about every five orders, each name once.
    const int count = qMax(1, m_context.options.scale.wreaths / 5);
    // The count above is at least 1, so m_deceased is never empty when wreaths() draws from it:
    // 100 wreaths give 20 people and 3 give 1. They are not looked up by name, so every fill adds
    // new ones.
    qint64 code = nextCode(QStringLiteral("ID_KT_Marhom"), QStringLiteral("KT_Marhom"));
    if (code < 0)
        return false;
    auto writer = m_context.insert(QStringLiteral("KT_Marhom"), {QStringLiteral("ID_KT_Marhom"), QStringLiteral("Name_KT_Marhom")});
    for (int i = 0; i < count; ++i, ++code) {
        // The shift binds tighter than the |, so this is bit 41 with the row number below it. That
        // keeps these sequences clear of the small Lookup indexes the catalog uses for streets,
        // collectors and cashiers.
        Random random = m_context.random(Stream::Lookup, 1ull << 41 | quint64(i));
        const bool woman = random.percent(40);
        // The code at the end makes the name unique even when the same first and family names are
        // drawn twice.
        const QString name = (woman ? QStringLiteral("مرحومه ") : QStringLiteral("مرحوم "))
                             + QString::fromUtf8(random.pick(woman ? words::FemaleNames : words::MaleNames).text)
                             + QLatin1Char(' ') + QString::fromUtf8(random.pick(words::FamilyNames).text)
                             + QStringLiteral(" ") + QString::number(code);
        writer->add({code, name});
        m_deceased.push_back(code);
    }
    return m_context.finish(*writer);
}

qint64 Orders::day(Random& random) const
{
    const qint64 first = m_context.calendar.first();
    const qint64 span = m_context.calendar.last() - first + 1;
    // The square root moves orders towards the later days: a draw of 0.25 becomes 0.5, so only a
    // quarter of them fall in the first half of the calendar. The minimum keeps the result on the
    // last day at the latest.
    return first + qMin(span - 1, qint64(span * std::sqrt(random.unit())));
}

// Code_K, Code_KM: a general benefactor mostly, a participating one now and then.
QVariantList Orders::party(Random& random, qint64 day) const
{
    const bool participating = random.percent(20);
    const Registered& people = participating ? m_context.participating : m_context.general;
    // Limits the choice to people registered by that day. If there were none, the range becomes 1
    // and the first benefactor is used, so the list must hold at least one.
    const qint64 known = qMax<qint64>(1, people.countBy(day));
    const qint64 code = people.codes[size_t(random.below(known))];
    return participating ? QVariantList{Null, code} : QVariantList{code, Null};
}

// Appends to `written` and moves `nextCode` on, so the payment codes run without gaps through all
// orders of one kind. An unpaid order returns early and uses up no code.
void Orders::payments(std::vector<QVariantList>& written, Random& random, qint64& nextCode, qint64 order, qint64 price, qint64 day)
{
    // One roll decides the case, compared with the running sums of the shares. A part payment is 2
    // to 8 tenths of the price: 1,500,000 with a draw of 3 gives 450,000. An overpaid one is
    // 100,000 above the price.
    const double roll = random.unit() * 100;
    qint64 total = 0;
    if (roll < Paid.full)
        total = price;
    else if (roll < Paid.full + Paid.part)
        total = price / 10 * random.between(2, 8);
    else if (roll < Paid.full + Paid.part + Paid.overpaid)
        total = price + 100000;
    else
        return;
    // A total below 3 is not split, since three rows would then include an amount of 0.
    const int rows = total >= 3 && random.percent(30) ? int(random.between(2, 3)) : 1;
    qint64 left = total;
    for (int i = 0; i < rows; ++i) {
        // Each row takes an equal share of what is left and the last takes the remainder, so the
        // rows add up to the total exactly. 1,000,000 in three rows becomes 333,333, 333,333 and
        // 333,334.
        const qint64 amount = i == rows - 1 ? left : left / (rows - i);
        left -= amount;
        // Up to 40 days after the order, but not past the end of the calendar; payments for late
        // orders therefore gather on the last day.
        const qint64 paidDay = qMin(m_context.calendar.last(), day + random.between(0, 40));
        const qint64 cashier = m_context.catalog.cashiers[size_t(random.below(qint64(m_context.catalog.cashiers.size())))];
        // The status follows the day of the payment and not that of the order, so an order already
        // sent to accounting can have a payment that is not. The value order must match the column
        // lists both callers give to writePayments.
        written.push_back({nextCode++, m_context.day(paidDay), amount, cashier, order, QString(), m_context.status(random, paidDay),
                    m_context.staff(random), MDL_Amount_Words(amount)});
    }
}

// With no rows the writer is still opened and finished, so the result also tells of a stop.
bool Orders::writePayments(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows)
{
    auto writer = m_context.insert(table, columns);
    for (const QVariantList& row : rows)
        writer->add(row);
    return m_context.finish(*writer);
}

bool Orders::wreaths()
{
    // Both codes are read before anything is written and then counted in memory, because each
    // payment needs the code of an order that may not be in the table yet.
    qint64 code = nextCode(QStringLiteral("Code_TJ"), QStringLiteral("KT_Marasem"));
    qint64 payment = nextCode(QStringLiteral("Code_TP"), QStringLiteral("KT_Pardakht"));
    if (code < 0 || payment < 0)
        return false;
    auto orders = m_context.insert(
        QStringLiteral("KT_Marasem"),
        {QStringLiteral("Code_TJ"), QStringLiteral("Date_TJ"), QStringLiteral("ID_KT_Taj"), QStringLiteral("Name_TJ"),
         QStringLiteral("Marhom"), QStringLiteral("Tel"), QStringLiteral("Fax"), QStringLiteral("Mobile"),
         QStringLiteral("ID_AKx"), QStringLiteral("P_ADD"), QStringLiteral("ID_K_SetN"), QStringLiteral("Date_M"),
         QStringLiteral("ID_KT_Noe"), QStringLiteral("Date_B"), QStringLiteral("Matn"), QStringLiteral("Price"),
         QStringLiteral("ID_U"), QStringLiteral("BGN"), QStringLiteral("ID_SH"), QStringLiteral("ID_KT_Marhom"),
         QStringLiteral("Code_K"), QStringLiteral("Code_KM"), QStringLiteral("ADD_TJ")});
    std::vector<QVariantList> paid;
    const Weighted<words::Word> kinds(WreathKinds), ceremonies(CeremonyKinds), notes(OrderNotes);
    // Stops early when the user has stopped the fill; finish() below then returns false and the
    // payments are left out.
    for (int i = 0; i < m_context.options.scale.wreaths && !m_context.stopped; ++i, ++code) {
        Random random = m_context.random(Stream::Wreath, quint64(i));
        const qint64 ordered = day(random);
        // The ceremony is 0 to 5 days after the order, and the same day goes into both Date_M and
        // Date_B.
        const qint64 ceremony = qMin(m_context.calendar.last(), ordered + random.between(0, 5));
        const Street& street = m_context.catalog.streets[size_t(random.below(qint64(m_context.catalog.streets.size())))];
        const qint64 price = random.between(5, 60) * 100000;
        // A quarter of the orders come from people who are not benefactors: both codes are NULL
        // and a name is made up for Name_TJ instead. For a benefactor the name stays empty, as the
        // code identifies him.
        QVariantList party = random.percent(75) ? this->party(random, ordered) : QVariantList{Null, Null};
        const bool free = party[0].isNull() && party[1].isNull();
        const QString who = free ? QString::fromUtf8(random.pick(words::MaleNames).text) + QLatin1Char(' ')
                                       + QString::fromUtf8(random.pick(words::FamilyNames).text)
                                 : QString();
        // The draws inside this list run from left to right, so swapping columns changes the
        // orders a seed gives. kinds.drawIndex() returns a place in the word table, turned into a
        // key through the list from lookups().
        orders->add({code, m_context.day(ordered), m_wreathKinds[size_t(kinds.drawIndex(random))], who,
                     QStringLiteral("همكاران ") + QString::fromUtf8(random.pick(words::FamilyNames).text), QString(),
                     QString(), QStringLiteral("0912") + QString::number(random.between(1000000, 9999999)), street.key,
                     QStringLiteral("پلاك ") + QString::number(random.between(1, 200)),
                     m_context.catalog.headings[size_t(random.below(qint64(m_context.catalog.headings.size())))],
                     m_context.day(ceremony), m_ceremonyKinds[size_t(ceremonies.drawIndex(random))], m_context.day(ceremony),
                     QString::fromUtf8(notes.draw(random).text), price, m_context.staff(random),
                     m_context.status(random, ordered), g_ID_SH,
                     m_deceased[size_t(random.below(qint64(m_deceased.size())))], party[0], party[1],
                     QStringLiteral("مسجد ") + QString::fromUtf8(random.pick(words::StreetNames).text)});
        // Called after the order's own draws and with the same sequence, so a change to the
        // payments of one order touches neither its other columns nor the next order.
        payments(paid, random, payment, code, price, ordered);
    }
    // If the orders failed or were stopped, the && skips the payments, which would otherwise point
    // at missing orders.
    return m_context.finish(*orders)
           && writePayments(QStringLiteral("KT_Pardakht"),
                            {QStringLiteral("Code_TP"), QStringLiteral("Date_TP"), QStringLiteral("Price"),
                             QStringLiteral("Code_SN"), QStringLiteral("Code_TJ"), QStringLiteral("Matn"),
                             QStringLiteral("BGN"), QStringLiteral("ID_U"), QStringLiteral("Horof")},
                            paid);
}

bool Orders::sacrifices()
{
    qint64 code = nextCode(QStringLiteral("Code_BB"), QStringLiteral("BB_Sefartvk"));
    qint64 payment = nextCode(QStringLiteral("Code_BBP"), QStringLiteral("BB_Pardakht"));
    if (code < 0 || payment < 0)
        return false;
    // The row below is put together in three stages against this list: 22 values up to BGV, 5 for
    // the slaughter, 8 for the delivery, and Num_Zebh last, 36 in all. A column added here needs
    // its value at the same place in both branches of its stage.
    const QStringList columns = {
        QStringLiteral("Code_BB"),     QStringLiteral("Date_BB"),     QStringLiteral("ID_K_SetN"),   QStringLiteral("Code_K"),
        QStringLiteral("Code_KM"),     QStringLiteral("ID_BB_Noe"),   QStringLiteral("Vazn"),        QStringLiteral("Price"),
        QStringLiteral("Niat"),        QStringLiteral("Sefartvk"),    QStringLiteral("IS_Jigar"),    QStringLiteral("IS_Kale"),
        QStringLiteral("IS_Ran"),      QStringLiteral("IS_Shaghe"),   QStringLiteral("Gosht"),       QStringLiteral("Mohal"),
        QStringLiteral("ADD_BB"),      QStringLiteral("Matn_BB"),     QStringLiteral("ID_U"),        QStringLiteral("ID_SH"),
        QStringLiteral("BGN"),         QStringLiteral("BGV"),         QStringLiteral("Zebh_Pelak"),  QStringLiteral("Zebh_Date"),
        QStringLiteral("ID_BB_Ghasab"), QStringLiteral("Zebh_Vazn"),  QStringLiteral("Zebh_Matn"),   QStringLiteral("Tahvil_Name"),
        QStringLiteral("Tahvil_Date"), QStringLiteral("T_IS_Jigar"),  QStringLiteral("T_IS_Kale"),   QStringLiteral("T_IS_Ran"),
        QStringLiteral("T_IS_Shaghe"), QStringLiteral("Tahvil_Vazn"), QStringLiteral("Tahvil_Matn"), QStringLiteral("Num_Zebh")};
    auto orders = m_context.insert(QStringLiteral("BB_Sefartvk"), columns);
    std::vector<QVariantList> paid;
    const Weighted<words::Word> kinds(SacrificeKinds), intentions(Intentions);
    for (int i = 0; i < m_context.options.scale.sacrifices && !m_context.stopped; ++i, ++code) {
        Random random = m_context.random(Stream::Sacrifice, quint64(i));
        const qint64 ordered = day(random);
        const int animals = int(random.between(1, 3));
        // 25.0 to 45.0 for each animal, drawn once and multiplied: 2 animals with a draw of 300
        // give 60.0. Dividing by 10.0 and not 10 keeps the decimal.
        const double weight = animals * random.between(250, 450) / 10.0;
        // The price of one unit of weight, not of the order; the amount due is worked out when the
        // payments are made.
        const qint64 price = random.between(30, 60) * 10000;
        const QVariantList party = this->party(random, ordered);
        QVariantList row{code, m_context.day(ordered),
                         m_context.catalog.headings[size_t(random.below(qint64(m_context.catalog.headings.size())))],
                         party[0], party[1], m_sacrificeKinds[size_t(kinds.drawIndex(random))], weight, price,
                         QString::fromUtf8(intentions.draw(random).text), QString(), random.percent(30) ? 1 : 0,
                         random.percent(20) ? 1 : 0, random.percent(15) ? 2 : 0, 0, random.percent(40) ? 5 : 0,
                         int(random.below(3)), QString(), QString(), m_context.staff(random), g_ID_SH,
                         m_context.status(random, ordered), 1};
        // Orders of the last ten days are still waiting. The others leave room for up to 7 days
        // until the slaughter and one more until the delivery within the calendar.
        const bool old = ordered < m_context.calendar.last() - 10;
        const bool slaughtered = old && random.percent(85);
        const qint64 slaughterDay = qMin(m_context.calendar.last(), ordered + random.between(1, 7));
        // Both branches must append five values, or every later column would shift. The
        // slaughtered weight is 55 percent of the ordered one, rounded to one decimal: 60.0 gives
        // 33.0.
        if (slaughtered)
            row << QString::number(random.between(1000, 99999)) << m_context.day(slaughterDay)
                << m_butchers[size_t(random.below(qint64(m_butchers.size())))] << std::round(weight * 0.55 * 10) / 10
                << QString();
        else
            row << QString() << Null << Null << Null << Null;
        // Only a slaughtered order can be delivered, and again both branches append the same
        // number of values, eight. Entries 10 to 12 of the row are IS_Jigar, IS_Kale and IS_Ran,
        // so what is handed over equals what was asked for. The delivered weight is half the
        // ordered one: 60.0 gives 30.0.
        if (slaughtered && random.percent(85))
            row << QString::fromUtf8(random.pick(words::MaleNames).text) << m_context.day(qMin(m_context.calendar.last(), slaughterDay + 1))
                << row[10] << row[11] << row[12] << 0 << std::round(weight * 0.5 * 10) / 10 << QString();
        else
            row << Null << Null << Null << Null << Null << Null << Null << Null;
        row << animals;
        orders->add(row);
        // The amount due is the unit price times the weight, rounded to whole rials: 400,000 at
        // 60.0 is 24,000,000.
        payments(paid, random, payment, code, qint64(std::llround(price * weight)), ordered);
    }
    // Orders are finished before their payments are written, as in wreaths().
    return m_context.finish(*orders)
           && writePayments(QStringLiteral("BB_Pardakht"),
                            {QStringLiteral("Code_BBP"), QStringLiteral("Date_BBP"), QStringLiteral("Price"),
                             QStringLiteral("Code_SN"), QStringLiteral("Code_BB"), QStringLiteral("Matn"),
                             QStringLiteral("BGN"), QStringLiteral("ID_U"), QStringLiteral("Horof")},
                            paid);
}

bool Orders::make()
{
    // The key lists must be full before either kind of order is made, since both index them
    // without a check. A failure or stop in the wreath orders leaves the sacrifice orders out.
    return lookups() && wreaths() && sacrifices();
}

}

// Runs after makeCatalog and the registration of benefactors: streets, headings, cashiers and
// people are all drawn from lists that must not be empty.
bool makeOrders(Context& context)
{
    return Orders(context).make();
}

}
