// The goods-group levels of the catalogue: how deep the group tree goes and how many digits a
// group's own code has on each level. MDL_Fill_Levels copies A_SathGroh (read from the catalogue,
// in Code_SG order) into g_Levels and g_Level_Count, and sets the goods box's g_Len_Kala to 5 (two
// digits of the store, three of the goods item) plus the length of every level.
#pragma once

#include <QList>
#include <QString>

class Connection;

struct GoodsLevel {
    qint32 ID_SG = 0;
    qint32 Code_SG = 0;
    QString Name_SG;
    quint8 Len_SG = 0;
};

// Level k (1 to g_Level_Count) is g_Levels[k - 1].
extern QList<GoodsLevel> g_Levels;
extern qint16 g_Level_Count;

// The connection the catalogue is read on: ConH, or Con_H when both are open on one database. A
// window that writes through Con_H then reads on it too: on SQLite another connection that sees
// the file changed drops its cache and its mapping of the file before its next read.
Connection& MDL_Catalogue_Connection();

// Reads the levels; an empty table first gets the one default level ("گروه", sort code 10, two
// digits), written into the program's own catalogue only and only once however many workstations
// find it empty together. A table that cannot be read leaves the three values as they were.
void MDL_Fill_Levels();

// The digits of a group's own code on level k, 0 outside 1 to g_Level_Count.
int MDL_Level_Length(int level);
// The digits of a full group code on level k: the store's two and the levels' down to k.
int MDL_Group_Code_Length(int level);

// Back to a new process's state.
void MDL_Reset_Levels();
