#include "sql/schema_step.h"

#include "sql/aid_list_schema.h"

std::vector<SchemaStep> schemaStepsAidLists()
{
    return {{"1394/06/21", MDL_Create_Aid_List_Schema}};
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
                             schemaSteps1392To1394(), schemaStepsAidLists(), schemaStepsOrders()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return steps;
}
