#include "sql/database_functions.h"

void MDL_Register_Database_Functions()
{
}
