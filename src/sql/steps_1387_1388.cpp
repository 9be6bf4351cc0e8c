/*
 * Brings a program database forward through the schema changes dated 1387/05/29 to 1388/08/13.
 * Each change is a function on the step context that reports success as a bool, and the list at
 * the end pairs it with its date for the upgrade to run in order. Inside a step the calls are
 * chained with &&, so the first failure skips the rest and fails the step. Steps lean on earlier
 * ones: a column, table or view made at one date is filled, referenced or redefined at a later
 * one, so neither the dates nor the order within a chain can be changed freely.
 */
#include "core/globals.h"
#include "db/table_def.h"
#include "sql/schema_step.h"
#include "sql/step_helpers.h"

using namespace TableShape;

namespace {

namespace Steps13871388Texts {
const QString GeneralRoute = QStringLiteral("مسير عمومي");
const QString CompanyAddress = QStringLiteral("آدرس موسسه");
const QString CardText = QStringLiteral(
    "اين كارت فقط به منظره شناسايي فرد است و هيچ ارزش ديگري ندارد - براي تنظيمات اين متن به قسمت تنظيمات - تنظيمات چاپ گزارشات برويد");
const QString CardTitle = QStringLiteral("تذكر");
}

// The extra, user-captioned look-up and text fields of a benefactor kind: a look-up table, two
// columns on the benefactor, and the two captions in the settings.
struct ExtraFields {
    const char* benefactorTable;
    // Names both the new column of the benefactor table and the key of the look-up table, which is
    // why the foreign key uses it on both sides.
    const char* lookupColumn;
    const char* textColumn;
    const char* lookupTable;
    const char* lookupName;
    const char* uniqueName;
    const char* foreignKey;
    // The two caption members hold names of K_Setting columns, not the captions themselves; those
    // are stored in the settings row.
    const char* lookupCaption;
    const char* textCaption;
};

bool addExtraFields(StepContext& c, const ExtraFields& f)
{
    // The benefactor column and the look-up table must both exist before the foreign key can join
    // them. Existing benefactors keep NULL in the new column, which a foreign key accepts, so the
    // look-up table can start empty. The caption columns are then set to QString(""), which is
    // empty but not null, so existing settings rows hold an empty text instead of NULL.
    return c.addColumn(f.benefactorTable, nullable(f.lookupColumn, ColType::SmallInt))
        && c.addColumn(f.benefactorTable, nullable(f.textColumn, ColType::VarChar, 50))
        && c.createTable(lookup(f.lookupTable, f.lookupColumn, f.lookupName, f.uniqueName))
        && c.addForeignKey(f.benefactorTable,
                           reference(f.foreignKey, f.lookupColumn, f.lookupTable, f.lookupColumn, true, true))
        && c.addColumn("K_Setting", nullable(f.lookupCaption, ColType::VarChar, 50))
        && c.addColumn("K_Setting", nullable(f.textCaption, ColType::VarChar, 50))
        && StepHelpers::setEveryRow(c, "K_Setting", {{f.lookupCaption, QString("")}, {f.textCaption, QString("")}});
}

// The two columns of the card sheet, chosen by the filter.
bool createCardViews(StepContext& c, const QString& fardFilter, const QString& zojFilter)
{
    // Each filter is appended as it stands after WHERE, so it must be a complete SQL condition.
    // Both are plain QStrings with the Fard one first; swapping them would compile and exchange
    // the contents of the two views.
    const QString select =
        QStringLiteral("SELECT Code_K, Name_K, Fame_K, Date_S, ID_K_X1, Radif FROM tmp_K_Cart WHERE ");
    return c.createView("V_K_Cart_Zoj", select + zojFilter) && c.createView("V_K_Cart_Fard", select + fardFilter);
}

bool step13870529(StepContext& c)
{
    // Every existing K_Velmar_M row gets region 1, so entry 1 has to be in K_Mantaghe before the
    // foreign key is added; with the key placed ahead of the INSERT, a table that already holds
    // rows would break it.
    return StepHelpers::addFilledColumn(c, "K_Velmar_M", notNull("ID_K_M", ColType::SmallInt), 1)
        && c.createTable(lookup("K_Mantaghe", "ID_K_M", "Name_K_M", "IX_K_Mantaghe"))
        && c.exec(QStringLiteral("INSERT INTO K_Mantaghe (ID_K_M, Name_K_M) VALUES (1, ?)"), {Steps13871388Texts::GeneralRoute})
        && c.addForeignKey("K_Velmar_M", reference("FK_K_Velmar_M_K_Mantaghe", "ID_K_M", "K_Mantaghe", "ID_K_M"));
}

// The bodies of the two posting procedures are routines of the accounting link here, so this
// step has nothing to send; it keeps its place in the sequence.
bool step13870630(StepContext&)
{
    // Must be true: a false would count as a failed step and stop the upgrade at this date, before
    // any later step.
    return true;
}

bool step13871203(StepContext& c)
{
    return c.addIndex("B_Naghd", IndexDef{"IX_B_Naghd", {"Code_K"}})
        && c.addIndex("A_Faktor", IndexDef{"IX_A_Faktor", {"Code_K"}});
}

bool step13871225(StepContext& c)
{
    // The strings fill ExtraFields by position, and all are of one type, so a swapped pair would
    // compile. Here ID_K_X1 is the look-up key, K_SM1 the free text column, and SX1 and SXM1 the
    // caption columns in K_Setting.
    return addExtraFields(c, {"K_Velmar", "ID_K_X1", "K_SM1", "K_X1", "Name_K_X1", "IX_K_X1", "FK_K_Velmar_K_X1",
                              "SX1", "SXM1"});
}

bool step13880109(StepContext& c)
{
    // The same shape for K_Velmar_M, with a look-up table of its own, so the entries of the two
    // benefactor kinds stay separate.
    return addExtraFields(c, {"K_Velmar_M", "ID_KM_X1", "KM_SM1", "KM_X1", "Name_KM_X1", "IX_KM_X1",
                              "FK_K_Velmar_M_KM_X1", "KMX1", "KMXM1"});
}

bool step13880115(StepContext& c)
{
    // Nullable because existing notes have no value yet; the step of 1388/02/08 fills it, and the
    // V_A_Faktor view of the next step already reads it.
    return c.addColumn("A_Faktor", nullable("Dore", ColType::VarChar, 15));
}

bool step13880116(StepContext& c)
{
    // Code_K and Code_KM are both nullable, so a message can point to a benefactor of either table
    // and leave the other column empty. ID_S_SMS is required, so SMS_Noe needs an entry before the
    // first message can be stored.
    const TableDef smsSend = makeTable(
        "SMS_Send",
        SchemaDatabase::Program,
        {identity("ID_SMS"), notNull("Date_Send", ColType::VarChar, 10),
         withDefault(notNull("DateTime", ColType::SmallDateTime), "getdate()"), notNull("Onvan", ColType::VarChar, 50),
         notNull("Matn_SMS", ColType::NVarChar, 500), nullable("Code_K", ColType::Int),
         nullable("Code_KM", ColType::Int), notNull("Mobile", ColType::VarChar, 11),
         notNull("ID_S_SMS", ColType::SmallInt), withDefault(notNull("BGN", ColType::TinyInt), "0")},
        {"ID_SMS"},
        {},
        {reference("FK_SMS_Send_K_Velmar", "Code_K", "K_Velmar", "Code_K"),
         reference("FK_SMS_Send_K_Velmar_M", "Code_KM", "K_Velmar_M", "Code_KM", false),
         reference("FK_SMS_Send_SMS_Noe", "ID_S_SMS", "SMS_Noe", "ID_S_SMS")});
    // SMS_Noe comes first because SMS_Send refers to it. The view gives one row per goods line,
    // and its inner joins leave out a note that has no lines. Goods name and unit are looked up
    // with the note's own Dore, not with the current setting.
    return c.createTable(lookup("SMS_Noe", "ID_S_SMS", "Name_S_SMS", "IX_SMS_Noe")) && c.createTable(smsSend)
        && c.createView("V_A_Faktor",
                        QStringLiteral("SELECT F.Code_F, F.Date_F, F.Code_K, F.ID_K_SetK, F.Matn, F.BGN, F.ID_SH, F.ID_U, "
                                       "K.Name_K, K.Fame_K, FF.ID_FF, FF.ID_K, FF.Num_K, FF.Code_K AS Code_KL, FF.Price, "
                                       "Get_NameKala(FF.ID_K, F.Dore) AS Name_Kala, "
                                       "Get_VahedKala(FF.ID_K, F.Dore) AS Vahed "
                                       "FROM A_Faktor F INNER JOIN A_FFaktor FF ON F.Code_F = FF.Code_F "
                                       "INNER JOIN K_Velmar K ON F.Code_K = K.Code_K"));
}

bool step13880124(StepContext& c)
{
    // ID_St is not an identity column, so the INSERT below supplies the key itself. The pictures
    // and their sizes are nullable and stay NULL until they are set.
    const TableDef printSettings = makeTable(
        "K_C_Setting",
        SchemaDatabase::Program,
        {notNull("ID_St", ColType::Int), notNull("Add_Company", ColType::VarChar, 250),
         nullable("Pic_Cart", ColType::Image), nullable("Size_Cart", ColType::Int),
         nullable("Pic_CartM", ColType::Image), nullable("Size_CartM", ColType::Int),
         nullable("Pic_Ghabz", ColType::Image), nullable("Size_Ghabz", ColType::Int),
         nullable("Pic_Logo", ColType::Image), nullable("Size_Logo", ColType::Int),
         nullable("Matn_Cart", ColType::NVarChar, 500), nullable("Titr_Cart", ColType::VarChar, 50),
         nullable("Matn_CartM", ColType::NVarChar, 500), nullable("Titr_CartM", ColType::VarChar, 50)},
        {"ID_St"});
    // The five marks are bound in column order: the address, then text and title for each of the
    // two cards, which start with the same wording.
    return c.createTable(printSettings)
        && c.exec(QStringLiteral("INSERT INTO K_C_Setting (ID_St, Add_Company, Matn_Cart, Titr_Cart, Matn_CartM, Titr_CartM) "
                                 "VALUES (-10, ?, ?, ?, ?, ?)"),
                  {Steps13871388Texts::CompanyAddress, Steps13871388Texts::CardText, Steps13871388Texts::CardTitle, Steps13871388Texts::CardText, Steps13871388Texts::CardTitle});
}

// Goods notes name the database of their goods catalogue: the fixed one when the settings keep
// no period, else the accounting database of the note's own year.
bool step13880208(StepContext& c)
{
    // A NULL or a text that is not a number converts to 0 as well, and so leads to the fixed
    // catalogue. This one office's setting decides for all notes, since neither UPDATE has a
    // WHERE.
    const QVariant period = c.value(QStringLiteral("SELECT Dore FROM K_Setting WHERE ID_SH = ?"), {g_ID_SH});
    if (period.toLongLong() == 0)
        return c.exec(QStringLiteral("UPDATE A_Faktor SET Dore = 'E_Norel'"));
    // Takes the two year digits from the yyyy/mm/dd date: "1388/02/08" gives "88", so Dore becomes
    // "E_RQ_88", well inside the column's 15 characters.
    return c.exec(QStringLiteral("UPDATE A_Faktor SET Dore = 'E_RQ_' || substr(Date_F, 3, 2)"));
}

bool step13880414(StepContext& c)
{
    return c.installFunction("Get_Mah");
}

bool step13880420(StepContext& c)
{
    return c.installFunction("DateNext");
}

bool step13880502(StepContext& c)
{
    const TableDef cardSheet = makeTable("tmp_K_Cart",
                             SchemaDatabase::Program,
                             {identity("ID_Ka"), notNull("ID_Sys", ColType::TinyInt), notNull("Code_K", ColType::Int),
                              notNull("Name_K", ColType::VarChar, 25), notNull("Fame_K", ColType::VarChar, 35),
                              notNull("Date_S", ColType::VarChar, 10), nullable("ID_K_X1", ColType::SmallInt),
                              nullable("Radif", ColType::Int)},
                             {"ID_Ka"});
    // The table goes first because both views select from it, and the old views are dropped before
    // new ones take their names. The split is by parity of the code: Code_K 7 falls in
    // V_K_Cart_Fard, 8 in V_K_Cart_Zoj. The 1388/08/13 step replaces this rule.
    return c.createTable(cardSheet) && c.dropObject("V_K_Cart_Fard") && c.dropObject("V_K_Cart_Zoj")
        && createCardViews(c, QStringLiteral("Code_K % 2 <> 0"), QStringLiteral("Code_K % 2 = 0"))
        && c.addColumn("K_Setting", nullable("KNX1", ColType::VarChar, 50))
        && c.addColumn("B_Naghd", nullable("ID_KN_X1", ColType::SmallInt))
        && c.createTable(lookup("KN_X1", "ID_KN_X1", "Name_KN_X1", "IX_KN_X1"))
        && c.addForeignKey("B_Naghd", reference("FK_B_Naghd_KN_X1", "ID_KN_X1", "KN_X1", "ID_KN_X1", true, true));
}

bool step13880529(StepContext& c)
{
    // The message texts are filled with '' right after the columns are added, so existing settings
    // rows do not hold NULL in them.
    return c.addColumn("K_Setting", nullable("SMS_Matn_K", ColType::NVarChar, 500))
        && c.addColumn("K_Setting", nullable("SMS_Matn_KM", ColType::NVarChar, 500))
        && StepHelpers::setEveryRow(c, "K_Setting", {{"SMS_Matn_K", QString("")}, {"SMS_Matn_KM", QString("")}});
}

bool step13880720(StepContext& c)
{
    // The key is not an identity column, so whoever adds a book must supply ID_K_D_Ghabz. A book
    // also needs an existing K_NG entry and an existing B_Kelvash row.
    const TableDef books = makeTable(
        "K_D_Ghabz",
        SchemaDatabase::Program,
        {notNull("ID_K_D_Ghabz", ColType::SmallInt), notNull("Name_K_D_Ghabz", ColType::VarChar, 50),
         notNull("ID_K_NG", ColType::SmallInt), notNull("Code_SN", ColType::SmallInt),
         notNull("Date_G", ColType::VarChar, 10), nullable("Matn", ColType::VarChar, 100),
         notNull("BGN", ColType::TinyInt), notNull("ID_SH", ColType::SmallInt), notNull("ID_U", ColType::SmallInt),
         notNull("MN", ColType::Int), notNull("MX", ColType::Int)},
        {"ID_K_D_Ghabz"},
        {},
        {reference("FK_K_D_Ghabz_K_NG", "ID_K_NG", "K_NG", "ID_K_NG"),
         reference("FK_K_D_Ghabz_B_Kelvash", "Code_SN", "B_Kelvash", "Code_SN")});
    // K_NG is created first, as the books table refers to it.
    return c.createTable(lookup("K_NG", "ID_K_NG", "Name_K_NG", "IX_K_NG")) && c.createTable(books);
}

bool step13880723(StepContext& c)
{
    // A sheet can be inserted with only its book and SN: the key is generated, Price starts at 0,
    // BGN at 1, and the other columns may stay NULL. It depends on K_D_Ghabz from the 1388/07/20
    // step.
    const TableDef sheets = makeTable(
        "K_Ghabz",
        SchemaDatabase::Program,
        {identity("ID_Ghabz"), notNull("ID_K_D_Ghabz", ColType::SmallInt), notNull("SN", ColType::Int),
         nullable("Code_KT", ColType::SmallInt), nullable("Date_T", ColType::VarChar, 10),
         nullable("Matn_T", ColType::VarChar, 50), nullable("Date_S", ColType::VarChar, 10),
         nullable("Matn_S", ColType::VarChar, 50), withDefault(nullable("Price", ColType::Int), "0"),
         nullable("ID_K_SetN", ColType::SmallInt), withDefault(notNull("BGN", ColType::TinyInt), "1"),
         nullable("ID_U", ColType::SmallInt)},
        {"ID_Ghabz"},
        {},
        {reference("FK_K_Ghabz_K_D_Ghabz", "ID_K_D_Ghabz", "K_D_Ghabz", "ID_K_D_Ghabz", true, true),
         reference("FK_K_Ghabz_K_Tahsildar", "Code_KT", "K_Tahsildar", "Code_KT"),
         reference("FK_K_Ghabz_K_SetN", "ID_K_SetN", "K_SetN", "ID_K_SetN")},
        {IndexDef{"IX_K_Ghabz", {"SN"}}});
    return c.createTable(sheets) && c.installFunction("Noe_PGhabz");
}

bool step13880813(StepContext& c)
{
    // Replaces the parity rule with a stored mark, so the column has to exist before the views
    // name it. A row whose xZoj is NULL matches neither condition and shows in neither view; the
    // code that fills the sheet must write 0 or 1.
    return c.addColumn("tmp_K_Cart", nullable("xZoj", ColType::TinyInt))
        && createCardViews(c, QStringLiteral("xZoj = 0"), QStringLiteral("xZoj = 1"));
}

}

std::vector<SchemaStep> schemaSteps1387To1388()
{
    // A database stamped 1388/02/08 resumes at 1388/04/14, so a date moved behind a stored stamp
    // would make that step be skipped. The zero-padded yyyy/mm/dd form makes text order the same
    // as date order; new entries must keep it.
    return {
        {"1387/05/29", step13870529}, {"1387/06/30", step13870630}, {"1387/12/03", step13871203},
        {"1387/12/25", step13871225}, {"1388/01/09", step13880109}, {"1388/01/15", step13880115},
        {"1388/01/16", step13880116}, {"1388/01/24", step13880124}, {"1388/02/08", step13880208},
        {"1388/04/14", step13880414}, {"1388/04/20", step13880420}, {"1388/05/02", step13880502},
        {"1388/05/29", step13880529}, {"1388/07/20", step13880720}, {"1388/07/23", step13880723},
        {"1388/08/13", step13880813},
    };
}
