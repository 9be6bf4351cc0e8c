#include "sql/schema_step.h"

std::vector<SchemaStep> schemaSteps1387To1388()
{
    return {};
}
