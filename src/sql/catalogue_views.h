// The two views through which the warehouse reads its goods catalogue: AN_G_Sath (groups with
// their level and store) and AN_Kala (goods with unit name, stock, weight and full name).
#pragma once

#include <QString>
#include <QStringList>

// "AN_G_Sath", "AN_Kala".
QStringList MDL_Catalogue_View_Names();
// The SELECT a catalogue view is made of, in the SQL both engines run; empty for another name.
// The stock counts the goods-note lines whose note belongs to this catalogue: notes of the
// program database `programDatabase`, or notes made before notes named their catalogue.
// An accounting database keeps no goods notes of the program: with `countNotes` false the stock
// is 0.
QString MDL_Catalogue_View_Select(const QString& name, const QString& programDatabase, bool countNotes = true);
