#include "sql/schema_step.h"


const std::vector<SchemaStep>& schemaSteps()
{
    static const std::vector<SchemaStep> steps = [] {
        std::vector<SchemaStep> all;
        for (auto&& group : {schemaSteps1387To1388(), schemaSteps1389To1390(), schemaSteps1390To1391(),
                             schemaSteps1392To1394()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return steps;
}
