// The warehouse: a goods catalogue of three stores, two group levels (own codes of two and three
// digits) and goods spread evenly over the last level, then goods notes of one to five lines
// given by general and participating benefactors. Keys the database numbers are left to it and
// read back, so that the editors go on numbering after them. A second fill keeps the catalogue
// it finds and adds notes only.
#include "seed_context.h"

#include "core/error_handler.h"
#include "core/globals.h"

#include <QSqlError>
#include <QSqlQuery>

namespace seed {

namespace {

const char* const Units[] = {"عدد", "كيلوگرم", "بسته", "كارتن", "دست", "متر"};
const char* const GoodsKind = "اقلام اهدايي";
const char* const Stores[] = {"انبار مركزي", "انبار پوشاك", "انبار لوازم خانگي"};
const char* const Groups[] = {"مواد غذايي", "پوشاك", "لوازم خانگي", "لوازم التحرير",
                              "بهداشتي", "اسباب بازي", "مبلمان", "لوازم برقي"};
const char* const GoodsKinds[] = {"درجه يك", "درجه دو", "اقتصادي", "ايراني", "خارجي",
                             "بزرگ", "كوچك", "بچگانه", "زنانه", "مردانه"};
const char* const Makes[] = {"نوين", "پارس", "البرز", "مهر", "آريا", "سپيد", "كوثر", "ياس"};
const char* const NoteRemarks[] = {"", "", "اهدايي عيد", "كمك ماه رمضان", "جشن نيكوكاري", "اهدايي مدرسه"};

// Widths of the parts of a code. A store's two digits come first, then these, so goods 001 of
// subgroup 007 in group 03 of store 01 has the code 0103007001. The two group widths are also
// written to A_SathGroh and must agree with the codes.
constexpr int FirstLevelLength = 2;
constexpr int SecondLevelLength = 3;
constexpr int OwnGoodsLength = 3;

// Pads with zeros but does not cut: 7 at width 3 gives 007, while 1234 stays 1234. The padding
// makes codes sort as text in the order of their numbers, which the ORDER BY queries below depend
// on as long as the numbers fit.
QString digits(qint64 number, int width)
{
    return QString::number(number).rightJustified(width, QLatin1Char('0'));
}

// One row of A_Kala as read back: the key the database gave it, its full code and its first price.
// Note lines store all three.
struct Goods {
    qint64 key;
    QString code;
    qint64 price;
};

class Warehouse {
public:
    explicit Warehouse(Context& context)
        : m_context(context)
    {
    }

    // Units and kinds come first because goods and notes use their keys. Goods already present
    // lead straight to the notes; otherwise the catalogue is built from the top down, since each
    // level needs the keys or codes of the one above. The second readGoods fetches the keys the
    // new goods were given.
    bool run()
    {
        if (!codeTable("A_T_Vahed", "ID_VH", "Name_VH", Units, std::size(Units), m_units)
            || !codeTable("K_SetK", "ID_K_SetK", "Name_K_SetK", &GoodsKind, 1, m_kinds))
            return false;
        if (!readGoods())
            return false;
        if (m_goods.empty() && (count("A_Groh") > 0 || count("A_TAnbar") > 0))
            return true;  // a catalogue of someone else's making, without goods: left as it is
        if (m_goods.empty() && !(levels() && stores() && firstLevel() && secondLevel() && goods() && readGoods()))
            return false;
        return notes();
    }

private:
    // Reports the query's error and returns false, so that a caller can report and leave in one
    // statement.
    bool failed(QSqlQuery& query, const QString& what)
    {
        MDL_Error_Handler(nullptr, ErrorNumber::StatementFailed, what + QStringLiteral(": ") + query.lastError().text(),
                          QStringLiteral("velmaris-seed"));
        return false;
    }

    // Gives -1 when the table cannot be counted, which codeTable does not take for an empty table.
    qint64 count(const char* table)
    {
        QSqlQuery query(Con_H.database());
        if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)) || !query.next())
            return -1;
        return query.value(0).toLongLong();
    }

    // The keys of a code table's rows, the given names added under keys 1, 2, ... when it is empty.
    bool codeTable(const char* table, const char* key, const char* name, const char* const* names, size_t many,
                   std::vector<qint64>& keys)
    {
        // A table that has rows is kept as it is, and its keys need not run from 1. Later steps
        // therefore use the keys read back here and not positions in the name arrays.
        if (count(table) == 0) {
            auto writer = m_context.insert(QLatin1String(table), {QLatin1String(key), QLatin1String(name)});
            for (size_t i = 0; i < many; ++i)
                writer->add({qint64(i + 1), QString::fromUtf8(names[i])});
            if (!m_context.finish(*writer))
                return false;
        }
        return readKeys(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(QLatin1String(key), QLatin1String(table)), keys);
    }

    // When `codes` is given, the query must select the code as its second column. Both lists are
    // filled row by row, so the same index means the same row in each, and old contents are
    // replaced.
    bool readKeys(const QString& sql, std::vector<qint64>& keys, std::vector<QString>* codes = nullptr)
    {
        QSqlQuery query(Con_H.database());
        if (!query.exec(sql))
            return failed(query, sql);
        keys.clear();
        if (codes)
            codes->clear();
        while (query.next()) {
            keys.push_back(query.value(0).toLongLong());
            if (codes)
                codes->push_back(query.value(1).toString());
        }
        return true;
    }

    bool readGoods()
    {
        QSqlQuery query(Con_H.database());
        // Only goods with BGN 0 are taken, the value goods() writes. The fixed order matters
        // because notes draws goods by position: another order would give other notes for the same
        // seed.
        if (!query.exec(QStringLiteral("SELECT ID_K, Code_K, Price_1 FROM A_Kala WHERE BGN = 0 ORDER BY Code_K")))
            return failed(query, QStringLiteral("A_Kala"));
        m_goods.clear();
        while (query.next())
            m_goods.push_back({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toLongLong()});
        return true;
    }

    // Two levels in place of the default one.
    bool levels()
    {
        // An existing group tree does not lose its levels here, because run turns back earlier
        // when it counts groups or stores.
        QSqlQuery clear(Con_H.database());
        if (!clear.exec(QStringLiteral("DELETE FROM A_SathGroh")))
            return failed(clear, QStringLiteral("A_SathGroh"));
        auto writer = m_context.insert(QStringLiteral("A_SathGroh"), {QStringLiteral("Code_SG"), QStringLiteral("Name_SG"),
                                                                       QStringLiteral("Len_SG")});
        writer->add({10, QStringLiteral("گروه"), FirstLevelLength});
        writer->add({20, QStringLiteral("زير گروه"), SecondLevelLength});
        return m_context.finish(*writer);
    }

    bool stores()
    {
        auto writer = m_context.insert(QStringLiteral("A_TAnbar"), {QStringLiteral("Code_AN"), QStringLiteral("Name_AN"),
                                                                     QStringLiteral("BGN")});
        // Codes run 01, 02, 03. The remainder lets the names start again if the rules ask for more
        // stores than there are names.
        for (int store = 0; store < rules::Warehouse.stores; ++store)
            writer->add({digits(store + 1, 2), QString::fromUtf8(Stores[store % std::size(Stores)]), 0});
        return m_context.finish(*writer)
               && readKeys(QStringLiteral("SELECT ID_AN, Code_AN FROM A_TAnbar ORDER BY Code_AN"), m_stores, &m_storeCodes);
    }

    bool firstLevel()
    {
        auto writer = m_context.insert(QStringLiteral("A_Groh"), groupColumns());
        for (size_t store = 0; store < m_stores.size(); ++store) {
            for (int group = 0; group < rules::Warehouse.firstLevelGroups; ++group) {
                const QString own = digits(group + 1, FirstLevelLength);
                // A first-level group carries its store's key and code and has no parent code.
                // Group 05 of store 02 gets the full code 0205; three stores of eight groups make
                // 24 rows.
                writer->add({m_storeCodes[store] + own, own, QString::fromUtf8(Groups[group % std::size(Groups)]), QString(), 1,
                             m_stores[store], m_storeCodes[store]});
            }
        }
        return m_context.finish(*writer)
               && readKeys(QStringLiteral("SELECT ID_G, Code_G FROM A_Groh WHERE ID_SG = 1 ORDER BY Code_G"), m_groups, &m_groupCodes);
    }

    bool secondLevel()
    {
        auto writer = m_context.insert(QStringLiteral("A_Groh"), groupColumns());
        for (size_t parent = 0; parent < m_groupCodes.size(); ++parent) {
            // Parents are sorted by code, store by store, so the remainder by groups per store
            // recovers the group's place in its store. Parent 13 is code 0206, and 13 % 8 = 5
            // finds the sixth name, the one firstLevel gave it.
            const QString parentName = QString::fromUtf8(Groups[(parent % size_t(rules::Warehouse.firstLevelGroups)) % std::size(Groups)]);
            for (int group = 0; group < rules::Warehouse.secondLevelGroups; ++group) {
                const QString own = digits(group + 1, SecondLevelLength);
                // A second-level group names its parent by code and leaves the store columns Null,
                // the reverse of the first level. With 24 parents of ten groups each there are
                // 240.
                writer->add({m_groupCodes[parent] + own, own, parentName + QLatin1Char(' ') + QString::fromUtf8(GoodsKinds[group % std::size(GoodsKinds)]),
                             m_groupCodes[parent], 2, Null, Null});
            }
        }
        m_groupNames.clear();
        // From here m_groups and m_groupCodes describe the second level. They may only be replaced
        // after the loop above, which still reads the first-level codes from them.
        return m_context.finish(*writer)
               && readKeys(QStringLiteral("SELECT ID_G, Code_G FROM A_Groh WHERE ID_SG = 2 ORDER BY Code_G"), m_groups, &m_groupCodes)
               && readNames();
    }

    bool readNames()
    {
        QSqlQuery query(Con_H.database());
        // Uses the same filter and order as the readKeys call before it, so that a name has the
        // same index as its group's key and code.
        if (!query.exec(QStringLiteral("SELECT Name_G FROM A_Groh WHERE ID_SG = 2 ORDER BY Code_G")))
            return failed(query, QStringLiteral("A_Groh"));
        while (query.next())
            m_groupNames.push_back(query.value(0).toString());
        return true;
    }

    // Shared by both levels, so the values added in firstLevel and secondLevel must follow this
    // order.
    static QStringList groupColumns()
    {
        return {QStringLiteral("Code_G"), QStringLiteral("Code_GT"), QStringLiteral("Name_G"), QStringLiteral("Code_GG"),
                QStringLiteral("ID_SG"),  QStringLiteral("ID_AN"),   QStringLiteral("Code_AN")};
    }

    // Goods dealt round the last-level groups, each group's own codes from 001 on.
    bool goods()
    {
        auto writer = m_context.insert(
            QStringLiteral("A_Kala"),
            {QStringLiteral("Code_K"), QStringLiteral("Code_KT"), QStringLiteral("SN"), QStringLiteral("Name_K"), QStringLiteral("Matn_K"),
             QStringLiteral("ID_VH"), QStringLiteral("ID_G"), QStringLiteral("BGN"), QStringLiteral("Code_G"), QStringLiteral("Num_J"),
             QStringLiteral("ID_VH_J"), QStringLiteral("Had"), QStringLiteral("Price_1"), QStringLiteral("Price_2"),
             QStringLiteral("Price_3"), QStringLiteral("Vazn")});
        const int many = m_context.options.scale.goods;
        const size_t groups = m_groups.size();
        for (int i = 0; i < many && writer->ok(); ++i) {
            Random random = m_context.random(Stream::Goods, quint64(i));
            // The remainder picks the group and the quotient numbers the goods within it. With 240
            // groups, row 0 is 001 of the first group, row 5 is 001 of the sixth and row 245 is
            // 002 of the sixth, so no code comes twice. The list of groups must not be empty, as
            // its size is the divisor.
            const size_t group = size_t(i) % groups;
            const QString own = digits(i / qint64(groups) + 1, OwnGoodsLength);
            const qint64 unit = m_units[size_t(random.below(qint64(m_units.size())))];
            // Between 5,000 and 2,000,000 in steps of 5,000, which keeps the 10 and 20 per cent
            // mark-ups below exact in whole numbers: 5,000 gives 5,500 and 6,000.
            const qint64 price = random.between(1, 400) * 5000;
            const QString name = (m_groupNames[group] + QLatin1Char(' ') + QString::fromUtf8(Makes[random.below(qint64(std::size(Makes)))])
                                  + QLatin1Char(' ') + own)
                                     .left(50);
            writer->add({m_groupCodes[group] + own, own, QString(), name, QString(), unit, m_groups[group], 0, m_groupCodes[group],
                         random.between(1, 24), m_units[0], random.between(0, 50), price, price * 11 / 10, price * 12 / 10,
                         random.between(0, 20) * 0.5});
        }
        return m_context.finish(*writer);
    }

    qint64 day(Random& random) const
    {
        return m_context.calendar.first() + random.below(m_context.calendar.last() - m_context.calendar.first() + 1);
    }

    bool notes()
    {
        const qint64 first = nextCode(QStringLiteral("Code_F"), QStringLiteral("A_Faktor"));
        // Having no goods is not an error: the notes are left out and the result is true. It is
        // false only when the next code could not be read.
        if (first < 0 || m_goods.empty())
            return first >= 0;
        auto headers = m_context.insert(
            QStringLiteral("A_Faktor"),
            {QStringLiteral("Code_F"), QStringLiteral("Date_F"), QStringLiteral("Code_K"), QStringLiteral("Code_KM"),
             QStringLiteral("ID_K_SetK"), QStringLiteral("Matn"), QStringLiteral("BGN"), QStringLiteral("ID_SH"), QStringLiteral("ID_U"),
             QStringLiteral("Noe_BG")});
        std::vector<QVariantList> lines;
        const int many = m_context.options.scale.goodsNotes;
        for (int i = 0; i < many && headers->ok(); ++i) {
            Random random = m_context.random(Stream::GoodsNote, quint64(i));
            const qint64 on = day(random);
            const bool participating = random.percent(rules::Warehouse.participatingGiver);
            const Registered& people = participating ? m_context.participating : m_context.general;
            // Limits the draw to benefactors registered by the day of the note, with at least the
            // earliest one to choose from when nobody was.
            const qint64 known = std::max<qint64>(1, people.countBy(on));
            const qint64 code = people.codes[size_t(random.below(known))];
            const int user = m_context.staff(random);
            headers->add({first + i, m_context.day(on), participating ? Null : QVariant(code), participating ? QVariant(code) : Null,
                          m_kinds[0], QString::fromUtf8(NoteRemarks[random.below(qint64(std::size(NoteRemarks)))]),
                          m_context.status(random, on), g_ID_SH, user, Context::staffLevel(user)});
            // The number of lines is drawn once, at the start of the loop. Goods are drawn
            // independently, so one note may list the same goods twice.
            for (qint64 line = random.between(1, rules::Warehouse.linesMost); line > 0; --line) {
                const Goods& chosen = m_goods[size_t(random.below(qint64(m_goods.size())))];
                double quantity = double(random.between(1, rules::Warehouse.quantityMost));
                // Taking the half off keeps the quantity within its limits: 3 becomes 2.5, the
                // lowest draw of 1 becomes 0.5, and 40 is not exceeded.
                if (random.percent(rules::Warehouse.fraction))
                    quantity -= 0.5;
                // The goods' code and price are copied into the line beside the key. Lines wait in
                // memory until the headers are finished.
                lines.push_back({first + i, chosen.key, quantity, chosen.code, chosen.price});
            }
        }
        if (!m_context.finish(*headers))
            return false;
        auto writer = m_context.insert(QStringLiteral("A_FFaktor"), {QStringLiteral("Code_F"), QStringLiteral("ID_K"), QStringLiteral("Num_K"),
                                                                      QStringLiteral("Code_K"), QStringLiteral("Price")});
        for (const QVariantList& line : lines)
            if (!writer->add(line))
                break;
        return m_context.finish(*writer);
    }

    Context& m_context;
    // m_groups goes with m_groupCodes and m_groupNames by index, as m_stores does with
    // m_storeCodes. They are filled only while a catalogue is being built and stay empty when
    // goods were found.
    std::vector<qint64> m_units, m_kinds, m_stores, m_groups;
    std::vector<QString> m_storeCodes, m_groupCodes, m_groupNames;
    std::vector<Goods> m_goods;
};

}

// The benefactors and staff in the context must be loaded first, since the notes draw from them.
bool makeWarehouse(Context& context)
{
    return Warehouse(context).run();
}

}
