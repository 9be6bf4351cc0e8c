#include "sql/schema_step.h"

std::vector<SchemaStep> schemaSteps1392To1394()
{
    return {};
}
