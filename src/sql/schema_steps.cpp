#include "sql/schema_step.h"

#include "sql/aid_list_schema.h"
#include "sql/goods_note_view.h"
#include "sql/list_indexes.h"
#include "sql/name_keys.h"
#include "sql/posting_views.h"
#include "sql/step_helpers.h"

std::vector<SchemaStep> schemaStepsAidLists()
{
    return {{"1394/06/21", MDL_Create_Aid_List_Schema}};
}

// An aid file's record card and its re-activation.
std::vector<SchemaStep> schemaStepsAidFileCard()
{
    return {{"1394/07/04", MDL_Add_Aid_File_Card}};
}

// A benefactor's receipts are read for their latest date and their amounts (the due date of an
// issue run, the running total of every receipt message): with the amounts in the index neither
// reads a receipt row.
std::vector<SchemaStep> schemaStepsReceiptSpeed()
{
    return {{"1394/06/22", [](StepContext& c) {
                 return c.exec(QStringLiteral("DROP INDEX IF EXISTS IX_K_KM_Ghabz"))
                        && c.execFor(QStringLiteral("CREATE INDEX IX_K_KM_Ghabz ON K_KM_Ghabz (Code_KM, Date_S, Price)"),
                                     QStringLiteral("CREATE INDEX IX_K_KM_Ghabz ON K_KM_Ghabz (Code_KM, Date_S) INCLUDE (Price)"));
             }}};
}

// The archiving of paid wreath orders sums each order's payments: a seek on the order, the
// amounts read from the index.
std::vector<SchemaStep> schemaStepsOrders()
{
    return {{"1394/06/24", [](StepContext& c) {
                 return c.addIndex("KT_Pardakht", {.name = "IX_KT_Pardakht_Code_TJ", .columns = {"Code_TJ", "Price"}});
             }}};
}

// Vouchers post what the lists of services received and of sacrifice orders show as their
// amounts: a service line's value times its count, an order's price per weight unit times its
// weight.
std::vector<SchemaStep> schemaStepsPostedAmounts()
{
    return {{"1394/06/29", [](StepContext& c) {
                 return MDL_Create_Posting_View(c, PostingView::KhadamatTotal)
                        && MDL_Create_Posting_View(c, PostingView::BB_SefartvkTotal);
             }}};
}

// A receipt's issue is posted once, whatever later becomes of the receipt: BGN_S keeps the
// issue's posting (3: sent) while BGN follows the receipt's latest event. A receipt already
// collected or returned counts as posted at issue, since its issue could no longer be posted.
std::vector<SchemaStep> schemaStepsReceiptPosting()
{
    return {{"1394/06/31", [](StepContext& c) {
                 return c.addColumn("K_KM_Ghabz", TableShape::withDefault(TableShape::notNull("BGN_S", ColType::TinyInt), "1"))
                        && c.exec(QStringLiteral("UPDATE K_KM_Ghabz SET BGN_S = 3 WHERE BGN = 3 OR BGM NOT IN (1, 2)"))
                        && MDL_Create_Posting_View(c, PostingView::SodorOnce);
             }}};
}

// A goods note reads and rewrites its lines by the note's number; the stock of goods sums their
// lines by the goods' key, the quantity and the note read from the index.
std::vector<SchemaStep> schemaStepsWarehouse()
{
    return {{"1394/06/26", [](StepContext& c) {
                 return c.addIndex("A_FFaktor", {.name = "IX_A_FFaktor_Code_F", .columns = {"Code_F", "ID_K"}})
                        && c.addIndex("A_FFaktor", {.name = "IX_A_FFaktor_ID_K", .columns = {"ID_K", "Code_F", "Num_K"}});
             }}};
}

// The catalogue browser lists a group's goods in code order: a seek on the group.
std::vector<SchemaStep> schemaStepsGoodsGroups()
{
    return {{"1394/07/01", [](StepContext& c) {
                 return c.addIndex("A_Kala", {.name = "IX_A_Kala_Code_G", .columns = {"Code_G", "Code_K"}});
             }}};
}

// The link functions turn the program's codes into the keys of the period's accounting database.
std::vector<SchemaStep> schemaStepsLinkFunctions()
{
    return {{"1394/06/30", [](StepContext& c) {
                 return StepHelpers::installFunctions(c, {"Get_IDKala", "Get_ID_Pr", "Get_ID_Hz", "Get_ID_HT"});
             }}};
}

// The functions that only compute from their arguments may run in the server's parallel workers:
// a statement that calls a function not marked so is read by one process, however many rows.
std::vector<SchemaStep> schemaStepsParallelFunctions()
{
    return {{"1394/07/02", [](StepContext& c) {
                 return StepHelpers::installFunctions(c, {"Get_AH_Yek", "Get_AH_Dah", "Get_AH_Sad", "Get_AH_Harf",
                                                          "PaymentId_Meli", "Jens", "Get_BGN", "Noe_PGhabz", "Noe_Ghabz",
                                                          "NewCode", "Get_Mah", "Date_ADD"});
             }}};
}

// A document's lines and payments are read, compared and written by their document's number,
// and renumbering or locking a document's header touches them through the key they reference:
// without an index each of those reads the whole table (a service order's save read its lines
// table five times over).
std::vector<SchemaStep> schemaStepsDocumentLines()
{
    return {{"1394/07/03", [](StepContext& c) {
                 return c.addIndex("KT_Khadamat_Dtl", {.name = "IX_KT_Khadamat_Dtl_Code_KTH", .columns = {"Code_KTH"}})
                        && c.addIndex("KH_Khadamat_Dtl", {.name = "IX_KH_Khadamat_Dtl_Code_KH", .columns = {"Code_KH"}})
                        && c.addIndex("KTH_Pardakht", {.name = "IX_KTH_Pardakht_Code_KTH", .columns = {"Code_KTH"}})
                        && c.addIndex("K_Check_Dtl", {.name = "IX_K_Check_Dtl_Code_Ch", .columns = {"Code_Ch"}})
                        && c.addIndex("BB_Pardakht", {.name = "IX_BB_Pardakht_Code_BB", .columns = {"Code_BB"}});
             }}};
}

// A name joined from its parts has no blank at its ends, nor two in a row, where a part is empty
// (an organisation has no first name): the goods notes' view and the aid side's names join their
// parts anew, and the benefactors' names that the lists search are folded again from their parts
// so joined, in the stored copies on SQLite and in the search index on PostgreSQL.
std::vector<SchemaStep> schemaStepsNameJoins()
{
    return {{"1394/07/05", [](StepContext& c) {
                 return MDL_Create_Goods_Note_View(c, GoodsNoteNames::Joined)
                        && StepHelpers::installFunctions(c, {"Name_Norel", "Name_Afrad"}) && MDL_Renew_Name_Search_Indexes(c)
                        && MDL_Refold_Names(c);
             }}};
}

const std::vector<SchemaStep>& schemaSteps()
{
    static const std::vector<SchemaStep> steps = [] {
        std::vector<SchemaStep> all;
        for (auto&& group : {schemaSteps1387To1388(), schemaSteps1389To1390(), schemaSteps1390To1391(),
                             schemaSteps1392To1394(),
                             schemaStepsAidLists(),
                             schemaStepsReceiptSpeed(),
                             schemaStepsListIndexes(),
                             schemaStepsOrders(),
                             schemaStepsWarehouse(),
                             schemaStepsNameKeys(),
                             schemaStepsPostedAmounts(),
                             schemaStepsLinkFunctions(),
                             schemaStepsReceiptPosting(),
                             schemaStepsGoodsGroups(),
                             schemaStepsParallelFunctions(),
                             schemaStepsDocumentLines(),
                             schemaStepsAidFileCard(),
                             schemaStepsNameJoins()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return steps;
}
