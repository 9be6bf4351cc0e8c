// The look-up entries every record points at: staff, the organisation and office settings,
// jobs, recruiters, income headings, receipt kinds, regions and streets, routes, the group tree,
// collectors and cashiers. Each is found by name when present and added otherwise, so a second
// fill into the same database reuses them.
#include "seed_context.h"
#include "seed_people.h"

#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "shell/passwords.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace seed {

namespace {

// Joins the match values into one hash key with the unit separator 0x1F between them, so ("ab",
// "c") and ("a", "bc") stay different. Rows read from the database and rows about to be added both
// go through here, so a parent key compares equal whether it came as a number from the query or as
// a qint64 from the code: both turn into the same digits.
QString rowText(const QVariantList& values)
{
    QStringList parts;
    for (const QVariant& value : values)
        parts << value.toString();
    return parts.join(QChar(0x1F));
}

// A table of a code and a name, filled from a word table.
bool ensureNamed(Context& context, const QString& table, const QString& key, const QString& name,
                 std::span<const words::Word> entries, std::vector<qint64>& keys, size_t count = SIZE_MAX)
{
    // `count` keeps only the first entries of the word table, and its default SIZE_MAX keeps them
    // all. Testing entries.size() as well means a scale larger than the table stops at the table's
    // end.
    std::vector<QVariantList> rows;
    for (size_t i = 0; i < entries.size() && i < count; ++i)
        rows.push_back({text(entries[i].text)});
    return ensureRows(context, {table, key, {name}, {}}, rows, {}, keys);
}

// Empty when the statement gives no valid value, which is different from a count of 0. Callers
// test for that first, so a failed count is not taken for a missing row that has to be added.
std::optional<qint64> count(const QString& sql, const QVariantList& values = {})
{
    const QVariant rows = MDL_Find_Data(Con_H, sql, values);
    if (!rows.isValid())
        return std::nullopt;
    return rows.toLongLong();
}

// One row still goes through a BulkInsert and Context::finish, so it joins the counts and a stop
// is noticed here as it is in the large tables.
bool addRow(Context& context, const QString& table, const QStringList& columns, const QVariantList& values)
{
    auto writer = context.insert(table, columns);
    writer->add(values);
    return context.finish(*writer);
}

// The people whose login codes the rows carry, each with the password of the options, so that a
// demonstration can log in as any of them.
bool staffUsers(Context& context)
{
    // Hashed once ahead of the loop; the users added in this run all store this same text in ID_S.
    const QString hash = MDL_Password_Hash(context.options.staffPassword);
    if (hash.isEmpty()) {
        MDL_Error_Handler(nullptr, AppError{ErrorNumber::Fail, QStringLiteral("cannot hash the staff password"), ErrorKind::Other},
                          QStringLiteral("velmaris-seed"));
        return false;
    }
    for (const words::Staff& member : words::StaffUsers) {
        // Only the code decides whether a user is present. One found keeps his name, level and
        // password, so filling again with another staffPassword does not change the login of users
        // already there.
        const auto present = count(QStringLiteral("SELECT COUNT(*) FROM E_Sorvane.PUser WHERE Code_U = ?"), {member.code});
        if (!present)
            return false;
        if (*present == 0
            && !addRow(context, QStringLiteral("E_Sorvane.PUser"), {"Code_U", "Name_U", "User_Noe_BG", "BGN", "ID_S"},
                       {member.code, text(member.name), member.level, 1, hash}))
            return false;
    }
    return true;
}

// The organisation row and this office's settings row, so the program starts straight into the
// login and the main window.
bool settingRows(Context& context)
{
    // Any row in the table counts as the organisation, whatever its Code_Company, so an existing
    // one is not overwritten or joined by a second.
    const auto organisations = count(QStringLiteral("SELECT COUNT(*) FROM E_Sorvane.Setting"));
    if (!organisations)
        return false;
    if (*organisations == 0
        && !addRow(context, QStringLiteral("E_Sorvane.Setting"),
                   {"Code_Company", "Name_Company", "Matn", "Company_Add", "ServerName"},
                   {1, text(words::OrganisationName), QString(), QString(), QStringLiteral("Velmaris")}))
        return false;
    // Looked up by office number, so a fill for another g_ID_SH adds that office's own row beside
    // the first.
    const auto offices = count(QStringLiteral("SELECT COUNT(*) FROM K_Setting WHERE ID_SH = ?"), {g_ID_SH});
    if (!offices)
        return false;
    // An existing row ends the expression with true before addRow is reached. For a new one ID_U
    // takes the first staff code, which staffUsers has made sure of by then.
    return *offices > 0
           || addRow(context, QStringLiteral("K_Setting"),
                     {"ID_SH", "TOP_Select", "BackDir", "Dore", "SX1", "SXM1", "KMX1", "KMXM1", "KNX1", "ID_U", "SMS_K",
                      "SMS_KA", "SMS_KG", "SMS_Z", "SMS_Matn_K", "SMS_Matn_KM", "SMS_Matn_KA", "SMS_Matn_KG", "SMS_Matn_Z"},
                     {g_ID_SH, 200, QString(), 0, QString(), QString(), QString(), QString(), QString(),
                      words::StaffUsers.front().code, 0, 0, 0, 0, QString(), QString(), QString(), QString(), QString()});
}

// The rows the schema's steps put in, which the records point at by number.
bool schemaRowsPresent()
{
    // routes() writes key 1 into catalog.routes[0] and groups() hangs its top entries under
    // Catalog::rootGroup, which is 1. Neither looks these rows up again, so their presence is
    // settled here before anything is written.
    const auto route = count(QStringLiteral("SELECT COUNT(*) FROM K_Mantaghe WHERE ID_K_M = 1"));
    const auto root = count(QStringLiteral("SELECT COUNT(*) FROM G_Groh WHERE ID_G_Groh = 1"));
    if (!route || !root)
        return false;
    if (*route == 1 && *root == 1)
        return true;
    MDL_Error_Handler(nullptr, ErrorNumber::Fail,
                      QStringLiteral("the general route (K_Mantaghe 1) or the root group (G_Groh 1) is missing"),
                      QStringLiteral("velmaris-seed"));
    return false;
}

bool headings(Context& context)
{
    std::vector<QVariantList> rows;
    for (const words::Heading& heading : words::Headings)
        rows.push_back({text(heading.name)});
    return ensureRows(context, {"K_SetN", "ID_K_SetN", {"Name_K_SetN"}, {"Code_H", "Code_SF"}}, rows,
                      [](size_t, qint64 key) {
                          // The account code is built from the row's own key, padded to two
                          // digits: key 7 gives "610107" and key 12 gives "610112". The key exists
                          // only once ensureRows has assigned it, which is why this is a callback
                          // and not part of `rows`.
                          return QVariantList{QStringLiteral("6101%1").arg(key, 2, 10, QLatin1Char('0')), 6101};
                      },
                      context.catalog.headings);
}

// Streets of each region: a kind and a name, no name twice in a region; ID_AK numbers the
// streets of a region, ID_AKx all of them.
bool streets(Context& context)
{
    const Scale& scale = context.options.scale;
    const Weighted<words::Word> kinds(words::StreetKinds);
    std::vector<QVariantList> rows;
    std::vector<int> regionOf;
    std::vector<QString> names;
    for (int region = 0; region < int(context.catalog.regions.size()); ++region) {
        // Each region draws from its own sequence, so the names of one region do not depend on how
        // many draws the regions before it needed.
        Random random = context.random(Stream::Lookup, 1000 + quint64(region));
        QSet<QString> inRegion;
        // Counts different names, not tries, so a repeated name is drawn again. The loop ends only
        // if the word tables can form streetsPerRegion different pairs: 3 kinds and 10 names would
        // allow 30 at most.
        while (inRegion.size() < scale.streetsPerRegion) {
            const QString name = text(kinds.draw(random).text) + QLatin1Char(' ') + text(random.pick(words::StreetNames).text);
            if (inRegion.contains(name))
                continue;
            inRegion.insert(name);
            // `rows`, `regionOf` and `names` grow together, so one index means the same street in
            // all three and later in `keys`.
            rows.push_back({context.catalog.regions[size_t(region)], name});
            regionOf.push_back(region);
            names.push_back(name);
        }
    }
    // The next ID_AK of each region that has received a new street in this run.
    QHash<qint64, qint64> nextInRegion;
    const RestOf restOf = [&](size_t index, qint64) -> QVariantList {
        const qint64 region = rows[index][0].toLongLong();
        // The database is asked once per region, at its first new street. After that the number
        // counts up in memory, which saves a query per street and does not depend on earlier rows
        // having reached the table yet. Streets that already exist never come here, so they use up
        // no number.
        if (!nextInRegion.contains(region))
            nextInRegion[region] =
                MDL_Max_Data(Con_H, QStringLiteral("ID_AK"), QStringLiteral("AD_Koche WHERE ID_AM = ?"), 1, {region})
                    .toLongLong();
        return {nextInRegion[region]++};
    };
    std::vector<qint64> keys;
    if (!ensureRows(context, {"AD_Koche", "ID_AKx", {"ID_AM", "Name_AK"}, {"ID_AK"}}, rows, restOf, keys))
        return false;
    // ensureRows returns one key per row in the order of the rows, which lets the region and the
    // name be joined back by index.
    for (size_t i = 0; i < keys.size(); ++i)
        context.catalog.streets.push_back({keys[i], regionOf[i], names[i]});
    return true;
}

// Routes of each region (the general route is the schema's route 1), each walked by one
// collector; a collector may walk several.
bool routes(Context& context)
{
    Catalog& catalog = context.catalog;
    // Assigning the whole list puts the general route at index 0 and gives it to the first
    // collector. The routes made below therefore start at index 1.
    catalog.routes = {{1, 0}};
    std::vector<QVariantList> rows;
    std::vector<int> regionOf;
    for (int region = 0; region < int(catalog.regions.size()); ++region) {
        for (int side = 0; side < context.options.scale.routesPerRegion && side < int(words::RouteSides.size()); ++side) {
            QString name = text(words::RouteWord) + text(words::Regions[size_t(region)].text);
            // A side may be an empty word; the test of its first character then leaves out the
            // space, and the route is named after the region alone.
            if (*words::RouteSides[size_t(side)].text)
                name += QLatin1Char(' ') + text(words::RouteSides[size_t(side)].text);
            rows.push_back({name});
            regionOf.push_back(region);
        }
    }
    std::vector<qint64> keys;
    if (!ensureRows(context, {"K_Mantaghe", "ID_K_M", {"Name_K_M"}, {}}, rows, {}, keys))
        return false;
    // Every region gets a list before any is indexed, so a region without routes of its own has an
    // empty one.
    catalog.routesOfRegion.assign(catalog.regions.size(), {});
    for (size_t i = 0; i < keys.size(); ++i) {
        // The size before the push is the index the new route is about to take, so this line has
        // to stay ahead of the next one.
        catalog.routesOfRegion[size_t(regionOf[i])].push_back(int(catalog.routes.size()));
        // Collectors take turns by route index: with 3 collectors, routes 1, 2, 3 and 4 go to
        // collectors 1, 2, 0 and 1. The remainder needs at least one collector, so collectors()
        // must have run before.
        catalog.routes.push_back({keys[i], int(catalog.routes.size() % catalog.collectors.size())});
    }
    return true;
}

// The tree under the root: each entry's parent comes before it, so parents have keys (and path
// codes) by the time their children are added.
bool groups(Context& context)
{
    std::vector<QString> paths;
    for (const words::Group& group : words::Groups) {
        // A negative parent means directly under the root; otherwise it is an index into the
        // groups already pushed by this loop.
        const qint64 parent = group.parent < 0 ? context.catalog.rootGroup : context.catalog.groups[size_t(group.parent)];
        const QString parentPath = group.parent < 0 ? QString::number(parent) : paths[size_t(group.parent)];
        std::vector<qint64> key;
        // One call per entry, because the parent's key is part of what a group is matched by and
        // must be known first. Matching on parent and name together lets the same name stand under
        // two parents as two groups.
        if (!ensureRows(context, {"G_Groh", "ID_G_Groh", {"Code_GB", "Name_G"}, {"Code_GC"}}, {{parent, text(group.name)}},
                        [&](size_t, qint64 own) { return QVariantList{parentPath + QLatin1Char('-') + QString::number(own)}; },
                        key))
            return false;
        context.catalog.groups.push_back(key.front());
        // The path is built from the key that came back, whether the group was found or added.
        // Under root 1, a group with key 5 has "1-5" and its child with key 9 has "1-5-9".
        paths.push_back(parentPath + QLatin1Char('-') + QString::number(key.front()));
    }
    return true;
}

// `count` people with different names, the same for the same seed and stream offset.
std::vector<Person> distinctPeople(Context& context, const People& people, int count, quint64 offset, double women)
{
    std::vector<Person> made;
    QSet<QString> names;
    // `i` counts tries and made.size() counts people kept, so a repeated name costs one stream
    // index and not a place in the result. Callers leave 1000 indexes between this offset and the
    // one for their other columns, which keeps the two apart for up to 1000 tries.
    for (quint64 i = 0; int(made.size()) < count; ++i) {
        Random random = context.random(Stream::Lookup, offset + i);
        const Person person = people.withTitle(random, random.percent(women) ? 1 : 2);
        // Names must differ because ensureRows matches on them: two equal ones would share a key,
        // and the same collector or cashier would stand twice in the catalog.
        if (names.contains(person.first + QLatin1Char(' ') + person.family))
            continue;
        names.insert(person.first + QLatin1Char(' ') + person.family);
        made.push_back(person);
    }
    return made;
}

bool collectors(Context& context, People& people)
{
    const std::vector<Person> made = distinctPeople(context, people, context.options.scale.collectors, 3000, 8);
    std::vector<QVariantList> rows;
    for (const Person& person : made)
        rows.push_back({person.first + QLatin1Char(' ') + person.family});
    // Runs only for collectors that are added, each with a sequence chosen by its row index, so
    // finding some of them already present does not change what the others get. Values in a braced
    // list are evaluated left to right, which fixes the order of the draws; moving a column
    // changes the data made from the same seed.
    const RestOf restOf = [&](size_t index, qint64 key) -> QVariantList {
        Random random = context.random(Stream::Lookup, 4000 + index);
        // Both account codes end in the key padded to three digits: key 7 gives "1104007" and
        // "9101007".
        return {people.landline(random), people.mobile(random), random.between(5, 15),
                QStringLiteral("1104%1").arg(key, 3, 10, QLatin1Char('0')), 1104,
                QStringLiteral("9101%1").arg(key, 3, 10, QLatin1Char('0')), 9101, context.staff(random), 1, g_ID_SH};
    };
    return ensureRows(context,
                      {"K_Tahsildar", "Code_KT", {"Name_KT"},
                       {"Tel", "Mobile", "Darsad_KT", "Code_H", "Code_SF", "Code_Hz", "Code_SFz", "ID_U", "BGN", "ID_SH"}},
                      rows, restOf, context.catalog.collectors);
}

bool cashiers(Context& context, const People& people)
{
    const std::vector<Person> made = distinctPeople(context, people, context.options.scale.cashiers, 5000, 40);
    std::vector<QVariantList> rows;
    for (const Person& person : made)
        rows.push_back({person.first, person.family});
    // The account code pads the key to two digits here, so key 7 gives "110107". The first two
    // values are the limits Min_SN and Max_SN, the same for each new cashier.
    const RestOf restOf = [&](size_t index, qint64 key) -> QVariantList {
        Random random = context.random(Stream::Lookup, 6000 + index);
        return {0, 5000000, QStringLiteral("1101%1").arg(key, 2, 10, QLatin1Char('0')), 1101, context.staff(random), 1, g_ID_SH};
    };
    return ensureRows(context,
                      {"B_Kelvash", "Code_SN", {"Name_SN", "Fame_SN"},
                       {"Min_SN", "Max_SN", "Code_H", "Code_SFH", "ID_U", "BGN", "ID_SH"}},
                      rows, restOf, context.catalog.cashiers);
}

}

// Reads the table once into a hash and then walks `rows` once, so the cost is one query however
// many rows are asked for. `keys` ends up with one entry per row, in the same order; callers join
// by index on that. Use it only after a true result.
bool ensureRows(Context& context, const KeyedTable& table, const std::vector<QVariantList>& rows,
                const RestOf& restOf, std::vector<qint64>& keys)
{
    QHash<QString, qint64> found;
    {
        // The inner block destroys the query before the next code is read and the writer starts on
        // the same connection.
        QSqlQuery existing(Con_H.database());
        const QString sql =
            QStringLiteral("SELECT %1, %2 FROM %3").arg(table.key, table.match.join(QLatin1Char(',')), table.table);
        if (!existing.exec(sql)) {
            MDL_Error_Handler(nullptr, ErrorNumber::StatementFailed,
                              table.table + QStringLiteral(": ") + existing.lastError().text(), QStringLiteral("velmaris-seed"));
            return false;
        }
        while (existing.next()) {
            QVariantList values;
            for (int i = 1; i <= table.match.size(); ++i)
                values << existing.value(i);
            // Column 0 is the key and the match columns follow from 1. If the table already holds
            // two rows with the same match values, the one read last gives the key.
            found.insert(rowText(values), existing.value(0).toLongLong());
        }
    }
    // Read once and then counted up in memory, so nothing else may add to this table until the
    // writer is finished. A negative value is a failure that has already been reported.
    qint64 next = nextCode(table.key, table.table);
    if (next < 0)
        return false;
    // The column order is key, match, rest; the values added below are joined in that same order.
    auto writer = context.insert(table.table, QStringList{table.key} + table.match + table.rest);
    keys.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString text = rowText(rows[i]);
        // A row that is found is left exactly as it stands: `restOf` is not called and its other
        // columns are not updated.
        if (const auto at = found.constFind(text); at != found.constEnd()) {
            keys.push_back(at.value());
            continue;
        }
        const qint64 key = next++;
        // `restOf` may be empty, as it is for tables of only a code and a name. Calling an empty
        // std::function would throw, hence the test.
        writer->add(QVariantList{key} + rows[i] + (restOf ? restOf(i, key) : QVariantList()));
        // Remembered at once, so an equal row later in the list gets this key instead of a second
        // entry.
        found.insert(text, key);
        keys.push_back(key);
    }
    // The loop does not look at the writer, so a failed insert or a stop comes out here.
    return context.finish(*writer);
}

bool makeCatalog(Context& context)
{
    Catalog& catalog = context.catalog;
    const Scale& scale = context.options.scale;
    People people(context);
    // The order matters. Regions come before the streets and routes built on them, collectors
    // before the routes they walk, and staff before the rows that carry a login code. Each &&
    // stops the chain at the first failure, so no later step works with a half-filled catalog.
    return schemaRowsPresent() && staffUsers(context) && settingRows(context)
           && ensureNamed(context, "K_Jop", "ID_K_Jop", "Name_K_Jop", words::Jobs, catalog.jobs)
           && ensureNamed(context, "K_Jazb", "ID_K_Jazb", "Name_K_Jazb", words::Recruiters, catalog.recruiters)
           && ensureNamed(context, "K_NG", "ID_K_NG", "Name_K_NG", words::ReceiptKinds, catalog.receiptKinds)
           && ensureNamed(context, "AD_Mantaghe", "ID_AM", "Name_AM", words::Regions, catalog.regions, size_t(scale.regions))
           && headings(context) && streets(context) && groups(context) && collectors(context, people)
           && routes(context) && cashiers(context, people);
}

}
