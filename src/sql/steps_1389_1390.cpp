/*
 * Supplies the schema changes dated 1389/12/01 to 1390/06/26 as a list that pairs a date with a
 * step function. A step gets the StepContext, through which it installs functions, changes tables,
 * runs SQL and builds views, and it returns false as soon as one of these calls fails. Where calls
 * are joined by &&, their order is the order of execution. The steps hand nothing to each other in
 * memory, but later ones build on the database that earlier ones left: the group path codes need
 * the group table and its path column, and the amounts in words need the functions of the first
 * step.
 */
#include "core/connection.h"
#include "db/table_def.h"
#include "sql/birthday_marks.h"
#include "sql/function_texts.h"
#include "sql/goods_note_view.h"
#include "sql/posting_views.h"
#include "sql/schema_step.h"
#include "sql/step_helpers.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

using namespace TableShape;

namespace {

namespace Steps13891390Texts {
// Stored as the name of group 1, so it has to fit the 50 characters of Name_G.
const QString RootGroup = QStringLiteral("گروهها");
const QString ServicesReceived = QStringLiteral("دريافت خدمات از ولمارين ");
const QString GroupOffTree = QStringLiteral("گروه %1 به گروه اصلي نمي رسد و كد مسير آن ساخته نشد");
// %1 takes the group number and %2 the limit, in the order of the two arg() calls in step13900308.
const QString GroupPathTooLong = QStringLiteral("كد مسير گروه %1 از %2 نويسه بيشتر مي شود");
}

// Must equal the width that step13900212 gives G_Groh.Code_GC, because step13900308 measures the
// path codes against it before writing them.
constexpr int kGroupPathWidth = 50;

const QString kEmpty = QStringLiteral("");

bool step13891201(StepContext& c)
{
    // Get_AH_Harf calls the other three, so it comes last. The first function that cannot be
    // installed ends the step.
    for (const char* function : {"Get_AH_Dah", "Get_AH_Sad", "Get_AH_Yek", "Get_AH_Harf"})
        if (!c.installFunction(function))
            return false;
    return true;
}

bool step13891210(StepContext& c)
{
    // The column is added as nullable so that a table with rows accepts it, and the existing rows
    // then get 0. It stays nullable afterwards.
    return c.addColumn("K_Velmar_M", nullable("Radif", ColType::Int))
        && StepHelpers::setEveryRow(c, "K_Velmar_M", {{"Radif", 0}});
}

bool step13900204(StepContext& c)
{
    // Fills the amount in words of the existing donations from Price. It relies on Get_AH_Harf,
    // which step13891201 installs, so that step has to run earlier. The price is cast to text
    // before it is passed to the function.
    return c.addColumn("B_Naghd", nullable("Horof", ColType::VarChar, 100))
        && c.exec(QStringLiteral("UPDATE B_Naghd SET Horof = Get_AH_Harf(CAST(Price AS VARCHAR(20)), ?)"), {QString::fromUtf8(FunctionTexts::Rial)});
}

bool step13900210(StepContext& c)
{
    const char* columns[] = {"Matn_R_Hadis", "Matn_R_Tazakor", "Matn_R_Emza1", "Matn_R_Emza2", "Matn_R_Emza3"};
    for (const char* column : columns) {
        // The width follows from the name: Matn_R_Emza1 to Matn_R_Emza3 get 50 characters, while
        // Matn_R_Hadis and Matn_R_Tazakor get 100. A new column falls under 100 unless its name
        // starts with Matn_R_Emza.
        const int width = QByteArray(column).startsWith("Matn_R_Emza") ? 50 : 100;
        if (!c.addColumn("K_C_Setting", nullable(column, ColType::VarChar, width)))
            return false;
    }
    // The indexes 0 to 4 follow the array above. A name added there gets its column from the loop
    // but no start value until it is listed here too.
    return StepHelpers::setEveryRow(c, "K_C_Setting",
                                    {{columns[0], kEmpty}, {columns[1], kEmpty}, {columns[2], kEmpty},
                                     {columns[3], kEmpty}, {columns[4], kEmpty}});
}

// Both benefactor kinds get a date of birth and a group, the group tree starts with its root,
// and every benefactor is put in it.
bool step13900211(StepContext& c)
{
    // Code_GB names the parent group by a foreign key into the same table. It may not be null, so
    // the root has to name itself as its parent, which is why it is inserted as (1, 1).
    const TableDef groups = makeTable("G_Groh",
                          SchemaDatabase::Program,
                          {notNull("ID_G_Groh", ColType::Int), notNull("Code_GB", ColType::Int),
                           notNull("Name_G", ColType::VarChar, 50)},
                          {"ID_G_Groh"},
                          {},
                          {reference("FK_G_Groh_G_Groh", "Code_GB", "G_Groh", "ID_G_Groh", false)});
    if (!c.installFunction("DateNext"))
        return false;
    // Existing rows are put in group 1 before the group table exists. That works only because the
    // foreign keys on ID_G_Groh are added at the end of the step.
    for (const char* table : {"K_Velmar_M", "K_Velmar"})
        if (!c.addColumn(table, nullable("Date_T", ColType::VarChar, 10))
            || !c.addColumn(table, nullable("ID_G_Groh", ColType::Int))
            || !StepHelpers::setEveryRow(c, table, {{"Date_T", BirthdayMark::Stored}, {"ID_G_Groh", 1}}))
            return false;
    // The order matters: the table, then its root row, then the foreign keys. Adding a key checks
    // the rows already there, and these all point at group 1, so without the root row it would be
    // refused wherever the tables hold rows.
    return c.createTable(groups)
        && c.exec(QStringLiteral("INSERT INTO G_Groh (ID_G_Groh, Code_GB, Name_G) VALUES (1, 1, ?)"), {Steps13891390Texts::RootGroup})
        && c.addForeignKey("K_Velmar", reference("FK_K_Velmar_G_Groh", "ID_G_Groh", "G_Groh", "ID_G_Groh", false))
        && c.addForeignKey("K_Velmar_M", reference("FK_K_Velmar_M_G_Groh", "ID_G_Groh", "G_Groh", "ID_G_Groh", false));
}

bool step13900212(StepContext& c)
{
    // Nullable, since the groups have no path code at this point; step13900308 computes and writes
    // them.
    return c.addColumn("G_Groh", nullable("Code_GC", ColType::VarChar, 50));
}

bool step13900220(StepContext& c)
{
    // Add as nullable, fill, then tighten to NOT NULL. A row whose Code_KM finds no match in
    // K_Velmar_M gets NULL from the subquery, and the last change then fails the step instead of
    // letting the gap through.
    return c.addColumn("K_KM_Ghabz", nullable("ID_K_SetN", ColType::SmallInt))
        && c.exec(QStringLiteral("UPDATE K_KM_Ghabz SET ID_K_SetN = "
                                 "(SELECT M.ID_K_SetN FROM K_Velmar_M M WHERE M.Code_KM = K_KM_Ghabz.Code_KM)"))
        && c.alterColumn("K_KM_Ghabz", notNull("ID_K_SetN", ColType::SmallInt));
}

bool step13900301(StepContext& c)
{
    const TableDef orders = makeTable(
        "KT_Marasem",
        SchemaDatabase::Program,
        {notNull("Code_TJ", ColType::Int), notNull("Date_TJ", ColType::VarChar, 10), notNull("ID_KT_Taj", ColType::SmallInt),
         notNull("Name_TJ", ColType::VarChar, 50), notNull("Marhom", ColType::VarChar, 50),
         notNull("Tel", ColType::VarChar, 11), notNull("Fax", ColType::VarChar, 11), notNull("Mobile", ColType::VarChar, 11),
         notNull("ID_AKx", ColType::Int), notNull("P_ADD", ColType::VarChar, 100), notNull("ID_K_SetN", ColType::SmallInt),
         notNull("Date_M", ColType::VarChar, 10), notNull("ID_KT_Noe", ColType::SmallInt),
         notNull("Date_B", ColType::VarChar, 50), notNull("Matn", ColType::VarChar, 100),
         withDefault(notNull("Price", ColType::Int), "0"), notNull("ID_U", ColType::SmallInt),
         notNull("BGN", ColType::TinyInt), notNull("ID_SH", ColType::TinyInt)},
        {"Code_TJ"},
        {},
        {reference("FK_KT_Marasem_AD_Koche", "ID_AKx", "AD_Koche", "ID_AKx", false),
         reference("FK_KT_Marasem_K_SetN", "ID_K_SetN", "K_SetN", "ID_K_SetN"),
         reference("FK_KT_Marasem_KT_Noe", "ID_KT_Noe", "KT_Noe", "ID_KT_Noe"),
         reference("FK_KT_Marasem_KT_Taj", "ID_KT_Taj", "KT_Taj", "ID_KT_Taj")});
    // A payment points at its order through Code_TJ, so KT_Marasem has to be there before this
    // table is created.
    const TableDef payments = makeTable(
        "KT_Pardakht",
        SchemaDatabase::Program,
        {notNull("Code_TP", ColType::Int), notNull("Date_TP", ColType::VarChar, 10), notNull("Price", ColType::Int),
         notNull("Code_SN", ColType::SmallInt), notNull("Code_TJ", ColType::Int), notNull("Matn", ColType::VarChar, 100),
         notNull("BGN", ColType::TinyInt), notNull("ID_U", ColType::SmallInt), notNull("Horof", ColType::VarChar, 100)},
        {"Code_TP"},
        {},
        {reference("FK_KT_Pardakht_B_Kelvash", "Code_SN", "B_Kelvash", "Code_SN"),
         reference("FK_KT_Pardakht_KT_Marasem", "Code_TJ", "KT_Marasem", "Code_TJ")});
    // The two lookup tables come first because the orders reference them, and the payments come
    // last because they reference the orders.
    return c.createTable(lookup("KT_Noe", "ID_KT_Noe", "Name_KT_Noe", "IX_KT_Noe"))
        && c.createTable(lookup("KT_Taj", "ID_KT_Taj", "Name_KT_Taj", "IX_KT_Taj")) && c.createTable(orders)
        && c.createTable(payments);
}

// A cash donation or a goods note belongs to a general or to a participating benefactor.
bool step13900307(StepContext& c)
{
    // Code_K has to accept NULL now, since a row that belongs to a participating benefactor
    // carries Code_KM instead. Old rows keep their Code_K and have NULL in Code_KM, which a
    // foreign key lets pass.
    for (const char* table : {"B_Naghd", "A_Faktor"})
        if (!c.addColumn(table, nullable("Code_KM", ColType::Int)) || !c.alterColumn(table, nullable("Code_K", ColType::Int)))
            return false;
    return c.addForeignKey("B_Naghd", reference("FK_B_Naghd_K_Velmar_M", "Code_KM", "K_Velmar_M", "Code_KM", false))
        && c.addForeignKey("A_Faktor", reference("FK_A_Faktor_K_Velmar_M", "Code_KM", "K_Velmar_M", "Code_KM", false));
}

// The path code of every group: its parent's path, "-" and its own number. The tree is walked
// from the root down, so a parent's path is known before its children's whatever order the
// rows come in.
bool step13900308(StepContext& c)
{
    // The root's code is fixed. It is its own parent, so the walk below could not derive it, and
    // the query that follows leaves it out.
    if (!c.exec(QStringLiteral("UPDATE G_Groh SET Code_GC = '1' WHERE ID_G_Groh = 1")))
        return false;
    // Maps a group to its parent. With no group besides the root the map stays empty, both loops
    // are skipped and the step succeeds.
    QHash<qint64, qint64> parentOf;
    const auto groups = c.rows(QStringLiteral("SELECT ID_G_Groh, Code_GB FROM G_Groh WHERE ID_G_Groh > 1"));
    if (!groups)
        return false;
    for (const QVariantList& group : *groups)
        parentOf.insert(group.value(0).toLongLong(), group.value(1).toLongLong());
    // Holds the finished codes, seeded with the root. Group 3 under the root becomes 1-3, and
    // group 5 under group 3 becomes 1-3-5.
    QHash<qint64, QString> path{{1, QStringLiteral("1")}};
    qsizetype left = parentOf.size();
    while (left > 0) {
        // Counts the groups placed in this pass. QHash iterates in no particular order, so a child
        // may be met before its parent and has to wait for a later pass.
        qsizetype reached = 0;
        for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
            // Passes over a group that already has its code and one whose parent has none yet.
            if (path.contains(it.key()) || !path.contains(it.value()))
                continue;
            path.insert(it.key(), path.value(it.value()) + QLatin1Char('-') + QString::number(it.key()));
            ++reached;
        }
        // A pass that places nothing would repeat forever. It happens when groups form a ring, for
        // example 7 under 8 and 8 under 7, or when a group names itself as parent.
        if (reached == 0)
            break;  // the rest hang from no group that leads to the root
        left -= reached;
    }
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        const QString code = path.value(it.key());
        // value() gives an empty string for a group that was never placed. A placed one cannot be
        // empty, since its code starts with the root's 1.
        if (code.isEmpty())
            return c.fail(Steps13891390Texts::GroupOffTree.arg(it.key()));
        // Exactly 50 characters still pass. With two-digit group numbers each level adds three
        // characters, so 16 levels below the root give 1 + 16 * 3 = 49 and a 17th gives 52, which
        // fails the step.
        if (code.size() > kGroupPathWidth)
            return c.fail(Steps13891390Texts::GroupPathTooLong.arg(it.key()).arg(kGroupPathWidth));
        if (!c.exec(QStringLiteral("UPDATE G_Groh SET Code_GC = ? WHERE ID_G_Groh = ?"), {code, it.key()}))
            return false;
    }
    return true;
}

bool step13900328(StepContext& c)
{
    return c.installFunction("Jens") && MDL_Create_Goods_Note_View(c, GoodsNoteNames::Concatenated);
}

bool step13900415(StepContext& c)
{
    // The new column is nullable, so orders already stored satisfy the foreign key with NULL. The
    // lookup is given Int for its key to match the type of the referencing column.
    return c.addColumn("KT_Marasem", nullable("ID_KT_Marhom", ColType::Int))
        && c.createTable(lookup("KT_Marhom", "ID_KT_Marhom", "Name_KT_Marhom", "IX_KT_Marhom", ColType::Int))
        && c.addForeignKey("KT_Marasem", reference("FK_KT_Marasem_KT_Marhom", "ID_KT_Marhom", "KT_Marhom", "ID_KT_Marhom"));
}

// The message templates live in the common database, which the other programs of the suite
// share: a table one of them made already is kept.
bool step13900501(StepContext& c)
{
    const TableDef templates = makeTable("SMS_Template",
                             SchemaDatabase::Common,
                             {identity("Code_Tmpl", ColType::SmallInt), notNull("Name_Tmpl", ColType::VarChar, 50),
                              notNull("Matn_Tmpl", ColType::NVarChar, 500)});
    // Installed ahead of the table check, because the early return below would otherwise skip it
    // whenever the common database already has the templates.
    if (!c.installFunction("Jens"))
        return false;
    // Only the presence of the table is tested; the columns of one that is found are not compared
    // with the definition above.
    if (c.tableExists(templates.name, SchemaDatabase::Common))
        return true;
    return c.createTable(templates);
}

bool step13900502(StepContext& c)
{
    return c.addColumn("K_Setting", nullable("SMS_Matn_KA", ColType::NVarChar, 500))
        && c.addColumn("K_Setting", nullable("SMS_K", ColType::TinyInt))
        && c.addColumn("K_Setting", nullable("SMS_KA", ColType::TinyInt))
        && StepHelpers::setEveryRow(c, "K_Setting", {{"SMS_Matn_KA", kEmpty}, {"SMS_K", 0}, {"SMS_KA", 0}});
}

bool step13900504(StepContext& c)
{
    // Code_K and Code_KM are both nullable because a pledge names one kind of benefactor or the
    // other.
    const TableDef pledges = makeTable(
        "K_Bedehi",
        SchemaDatabase::Program,
        {notNull("Code_B", ColType::Int), notNull("Date_B", ColType::VarChar, 10), notNull("ID_K_SetN", ColType::SmallInt),
         nullable("Code_K", ColType::Int), nullable("Code_KM", ColType::Int), notNull("Price", ColType::Int),
         nullable("ID_K_NBedehi", ColType::SmallInt), notNull("Matn", ColType::VarChar, 50),
         nullable("Horof", ColType::VarChar, 100), notNull("ID_SH", ColType::TinyInt), notNull("BGN", ColType::TinyInt),
         notNull("ID_U", ColType::TinyInt)},
        {"Code_B"},
        {},
        {reference("FK_K_Bedehi_K_Velmar", "Code_K", "K_Velmar", "Code_K"),
         reference("FK_K_Bedehi_K_Velmar_M", "Code_KM", "K_Velmar_M", "Code_KM", false),
         reference("FK_K_Bedehi_K_SetN", "ID_K_SetN", "K_SetN", "ID_K_SetN"),
         reference("FK_K_Bedehi_K_NBedehi", "ID_K_NBedehi", "K_NBedehi", "ID_K_NBedehi", true, true)},
        {IndexDef{"IX_K_Bedehi", {"Code_K"}}});
    // Here a receipt carries the details of a single cheque itself. The step of 1390/08/07 later
    // moves them to K_Check_Dtl and drops most of these columns. Horof may be NULL here but not
    // there, which that copy has to allow for.
    const TableDef cheques = makeTable(
        "K_Check",
        SchemaDatabase::Program,
        {notNull("Code_Ch", ColType::Int), notNull("Date_Ch", ColType::VarChar, 10), notNull("ID_K_SetN", ColType::SmallInt),
         nullable("Code_K", ColType::Int), nullable("Code_KM", ColType::Int), notNull("Price", ColType::Int),
         notNull("Code_SN", ColType::SmallInt), notNull("SN_Ch", ColType::VarChar, 15),
         notNull("Date_SC", ColType::VarChar, 10), notNull("Hesab_Ch", ColType::VarChar, 22),
         notNull("Bank_Ch", ColType::VarChar, 50), nullable("ID_KN_X1", ColType::SmallInt),
         notNull("Matn", ColType::VarChar, 50), nullable("Horof", ColType::VarChar, 100),
         notNull("ID_SH", ColType::TinyInt), notNull("BGN", ColType::TinyInt), notNull("ID_U", ColType::TinyInt)},
        {"Code_Ch"},
        {},
        {reference("FK_K_Check_B_Kelvash", "Code_SN", "B_Kelvash", "Code_SN"),
         reference("FK_K_Check_K_Velmar", "Code_K", "K_Velmar", "Code_K"),
         reference("FK_K_Check_K_Velmar_M", "Code_KM", "K_Velmar_M", "Code_KM", false),
         reference("FK_K_Check_K_SetN", "ID_K_SetN", "K_SetN", "ID_K_SetN"),
         reference("FK_K_Check_KN_X1", "ID_KN_X1", "KN_X1", "ID_KN_X1", true, true)},
        {IndexDef{"IX_K_Check", {"Code_K"}}});
    // K_NBedehi is created first because the pledges have a foreign key to it.
    return c.createTable(lookup("K_NBedehi", "ID_K_NBedehi", "Name_K_NBedehi", "IX_K_NBedehi")) && c.createTable(pledges)
        && c.createTable(cheques);
}

bool step13900515(StepContext& c)
{
    const TableDef services = makeTable(
        "KH_Khadamat",
        SchemaDatabase::Program,
        {notNull("Code_KH", ColType::Int), notNull("Date_KH", ColType::VarChar, 10), notNull("ID_K_SetN", ColType::SmallInt),
         nullable("Code_K", ColType::Int), nullable("Code_KM", ColType::Int), notNull("Babat", ColType::VarChar, 50),
         notNull("ID_U", ColType::SmallInt), notNull("ID_SH", ColType::SmallInt), notNull("BGN", ColType::TinyInt)},
        {"Code_KH"},
        {UniqueDef{"IX_KH_Khadamat", {"Code_KH"}}},
        {reference("FK_KH_Khadamat_K_SetN", "ID_K_SetN", "K_SetN", "ID_K_SetN", false),
         reference("FK_KH_Khadamat_K_Velmar", "Code_K", "K_Velmar", "Code_K"),
         reference("FK_KH_Khadamat_K_Velmar_M", "Code_KM", "K_Velmar_M", "Code_KM", false)});
    const TableDef kinds = makeTable("KH_Sharh",
                         SchemaDatabase::Program,
                         {notNull("Code_KHS", ColType::Int), notNull("Name_KHS", ColType::VarChar, 50)},
                         {"Code_KHS"});
    // The lines number themselves through the identity column ID_KK, while Code_KH ties them to
    // their service record and Code_KHS to an entry of KH_Sharh.
    const TableDef lines = makeTable(
        "KH_Khadamat_Dtl",
        SchemaDatabase::Program,
        {identity("ID_KK"), notNull("Code_KH", ColType::Int), notNull("Code_KHS", ColType::Int),
         notNull("Sharh", ColType::VarChar, 100), notNull("Price", ColType::Money), notNull("num", ColType::SmallInt)},
        {"ID_KK"},
        {},
        {reference("FK_KH_Khadamat_Dtl_KH_Khadamat", "Code_KH", "KH_Khadamat", "Code_KH", true, true),
         reference("FK_KH_KKhadamat_KH_SHarh", "Code_KHS", "KH_Sharh", "Code_KHS")});
    // The lines reference both other tables and therefore come last.
    return c.createTable(services) && c.createTable(kinds) && c.createTable(lines);
}

bool step13900626(StepContext& c)
{
    // Of the three new settings only Sharh_KH gets a start value here. The Khadamat view is
    // created last, when the new settings columns are in place as well as the service tables of
    // step13900515.
    return MDL_Create_Posting_View(c, PostingView::ChecksOnReceipt)
        && c.addColumn("K_Setting", nullable("Code_H_KH", ColType::VarChar, 25))
        && c.addColumn("K_Setting", nullable("Code_SF_KH", ColType::Int))
        && c.addColumn("K_Setting", nullable("Sharh_KH", ColType::VarChar, 50))
        && StepHelpers::setEveryRow(c, "K_Setting", {{"Sharh_KH", Steps13891390Texts::ServicesReceived}})
        && MDL_Create_Posting_View(c, PostingView::Khadamat);
}

}

std::vector<SchemaStep> schemaSteps1389To1390()
{
    // Entries stand in date order, and a step may count on what those above it did. Moving
    // 1390/03/08 ahead of 1390/02/12, for instance, would make it write to a column that does not
    // exist yet.
    return {
        {"1389/12/01", step13891201}, {"1389/12/10", step13891210}, {"1390/02/04", step13900204},
        {"1390/02/10", step13900210}, {"1390/02/11", step13900211}, {"1390/02/12", step13900212},
        {"1390/02/20", step13900220}, {"1390/03/01", step13900301}, {"1390/03/07", step13900307},
        {"1390/03/08", step13900308}, {"1390/03/28", step13900328}, {"1390/04/15", step13900415},
        {"1390/05/01", step13900501}, {"1390/05/02", step13900502},
        {"1390/05/04", step13900504}, {"1390/05/15", step13900515},
        {"1390/06/26", step13900626},
    };
}
