/*
 * Joins the three version numbers defined by the build into a plain and a zero-padded string, and
 * stops compilation when one of them is undefined.
 */
#include "core/version.h"

#if !defined(VELMARIS_VERSION_MAJOR) || !defined(VELMARIS_VERSION_MINOR) || !defined(VELMARIS_VERSION_PATCH)
#error "The build passes the program's version as VELMARIS_VERSION_MAJOR, _MINOR and _PATCH"
#endif

QString MDL_Program_Version_Numbers()
{
    return QStringLiteral("%1.%2.%3").arg(VELMARIS_VERSION_MAJOR).arg(VELMARIS_VERSION_MINOR).arg(VELMARIS_VERSION_PATCH);
}

QString MDL_Program_Version_Text()
{
    // The widths are minimums: 3, 2 and 7 give 3.02.007, and a longer number is not cut.
    return QStringLiteral("%1.%2.%3")
        .arg(VELMARIS_VERSION_MAJOR)
        .arg(VELMARIS_VERSION_MINOR, 2, 10, QLatin1Char('0'))
        .arg(VELMARIS_VERSION_PATCH, 3, 10, QLatin1Char('0'));
}
