#include "sql/schema_step.h"

#include "sql/aid_list_schema.h"

std::vector<SchemaStep> schemaStepsAidLists()
{
    return {{"1394/06/21", MDL_Create_Aid_List_Schema}};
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
                             schemaStepsNameKeys()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return steps;
}
