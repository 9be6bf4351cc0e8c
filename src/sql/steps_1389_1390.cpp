#include "sql/schema_step.h"

std::vector<SchemaStep> schemaSteps1389To1390()
{
    return {};
}
