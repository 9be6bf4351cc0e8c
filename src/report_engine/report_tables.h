// What a layout asks of a table that Qt's rich text leaves undone, done on the text it reads and on
// the document it makes of it: the table's own frame, and the height the table is given.
#pragma once

#include <QString>

class QTextDocument;

// Style text (a style sheet, or the value of a style attribute) with each `border` followed by the
// declarations it stands for: Qt reads a table's own border only from `border-width`,
// `border-style` and `border-color`, and gives a cell from them the border it gave it from `border`.
QString MDL_Spell_Out_Borders(const QString& css);
// The same in every style attribute of a run of HTML; the text around them is left as it is.
QString MDL_Spell_Out_Style_Borders(const QString& html);

// Just read from `html`: each table whose style gives it a border of its own is framed by that
// border, drawn once around the table on the outer edges of its outer cells, as a table's border is
// meant; Qt would draw it around every cell as well. A table bordered by the HTML attribute
// `border="1"` alone keeps that box around every cell, as it always had. Answers how many tables
// were framed.
int MDL_Frame_Tables(QTextDocument& document, const QString& html);

// Laid out at its width: each table given a height is as tall as its rows. Qt lets such a table's
// rows stop short of its height, or, in a cell, leaves the height out; the rows are made to fill it,
// the last one taking what its text leaves over, so that what they say stays where it stood. A
// table whose rows need more is as tall as they are.
void MDL_Fill_Table_Heights(QTextDocument& document);
