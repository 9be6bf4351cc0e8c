// The program's version, from the build: read by people in windows and stamped into the
// database's version row.
#pragma once

#include <QString>

// As people read it: "3.2.230".
QString MDL_Program_Version_Numbers();
// In the version row's form M.mm.rrr: "3.02.230".
QString MDL_Program_Version_Text();
