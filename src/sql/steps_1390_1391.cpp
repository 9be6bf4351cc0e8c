#include "sql/schema_step.h"

std::vector<SchemaStep> schemaSteps1390To1391()
{
    return {};
}
