// A person's name joined from its parts (a title, a first name, a family name) as every window,
// printout, search and message gives it: the parts that hold more than blanks, each without the
// blanks at its ends, one blank between two. A benefactor that is an organisation has no first
// name; his name is his family name alone, and it sorts, prints, is found and greets as such, not
// after a blank that prints as nothing but sorts before every letter. Blanks inside a part stay.
//
// The SQL expression and the program's join give the same text, so that a name the program joins
// (the benefactors' folded copies, a typed name compared with the stored ones) matches the name
// the engines join. Parts are trimmed of the blank (U+0020) alone, as TRIM is on both engines.
#pragma once

#include <QString>
#include <QStringList>

// The name as an SQL expression that both engines run, of the parts' expressions (text columns,
// or calls that give text), from code only. It is NULL only where every part is NULL, as for a
// person a LEFT JOIN did not find, so that a COALESCE over several people goes on to the next; a
// NULL part beside one that is not adds nothing, as an empty one.
QString MDL_Name_Sql(const QStringList& parts);

// The same join of texts the program holds.
QString MDL_Name_Text(const QStringList& parts);
