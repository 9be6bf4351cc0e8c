/*
 * Saves a picture of the group tree and one of a grid grouped by two columns. The tree depends on
 * the rows addGroups writes to the database, so these go in before it is constructed. The grid
 * gets its rows from benefactors(), which makes them up in memory, so its group names are plain
 * text with no link to the stored groups.
 */
#include "groups.h"
#include "shot_helpers.h"

#include "controls/group_tree.h"
#include "controls/z_grid_group.h"
#include "core/connection.h"
#include "core/globals.h"
#include "forms_common/grid.h"

#include <QEventLoop>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

namespace {

bool addGroups()
{
    // A path is the parent's path followed by the group's own ID: group 6 under 5 has 1-5-6.
    // Parent and path have to be changed together. Group 1, the root of every path, is not
    // inserted here and has to exist already.
    const struct {
        int id;
        int parent;
        const char* name;
        const char* path;
    } groups[] = {{5, 1, "بازار", "1-5"},         {6, 5, "طلا فروشان", "1-5-6"}, {7, 5, "پارچه فروشان", "1-5-7"},
                  {8, 1, "ادارات", "1-8"},        {9, 8, "آموزش و پرورش", "1-8-9"}, {10, 8, "بيمارستان ها", "1-8-10"},
                  {11, 1, "خيرين محله", "1-11"}};
    for (const auto& g : groups) {
        QSqlQuery query(Con_H.database());
        query.prepare(QStringLiteral("INSERT INTO G_Groh (ID_G_Groh, Code_GB, Name_G, Code_GC) VALUES (?, ?, ?, ?)"));
        // The values are bound by position, in the order of the columns named above.
        for (const QVariant& value : {QVariant(g.id), QVariant(g.parent), QVariant(QString::fromUtf8(g.name)), QVariant(g.path)})
            query.addBindValue(value);
        if (!query.exec())
            return shotFail(query.lastError().text());
    }
    return true;
}

QList<QVariantList> benefactors()
{
    const char* const names[] = {"علي", "رضا", "حسن", "زهرا", "مريم", "فاطمه", "محمد", "سارا", "مهدي", "نرگس"};
    const char* const families[] = {"احمدي", "رضايي", "كريمي"};
    const char* const groups[] = {"بازار", "ادارات"};
    QList<QVariantList> rows;
    // The multipliers mix the columns while keeping the rows the same on each run: i = 3 gives
    // code 1003, family 21 % 3 = 0, group 15 % 2 = 1 and amount 1000000. First names repeat from i
    // = 10, but with another family name, so no full name occurs twice.
    for (int i = 0; i < 14; ++i) {
        rows.append({1000 + i, QString::fromUtf8(names[i % 10]), QString::fromUtf8(families[(i * 7) % 3]),
                     QString::fromUtf8(groups[(i * 5) % 2]), 250000 * (1 + i % 4), i + 1});
    }
    return rows;
}

}

bool MDL_Shoot_Groups(const QString& out)
{
    if (!addGroups())
        return false;
    g_Name_Company = QStringLiteral("موسسه خيريه نمونه");
    // A static member, so it is set before the tree is constructed; 7 is the group added above
    // with path 1-5-7, two levels below group 1.
    frm_G_Tree::G_Code_G = 7;
    auto* tree = new frm_G_Tree;
    tree->resize(420, 420);
    tree->show();
    shotSettle();
    if (!tree->grab().save(out + QStringLiteral("/group-tree.png")))
        return shotFail(QStringLiteral("cannot write group-tree.png"));
    delete tree;

    auto* grid = new zGridGroup;
    grid->setWindowTitle(QStringLiteral("جدول گروه بندي"));
    grid->resize(760, 520);
    const QStringList headers{"كد", "نام", "نام خانوادگي", "گروه", "مبلغ", "رديف"};
    GridLook look;
    // Counted from 0, column 4 is the amount; the index has to move if a column is put in front of
    // it.
    look.firstAmountColumn = 4;
    look.highlight = true;
    // A Qt view does not take ownership of its model or delegate, so both are given the view as
    // their last argument.
    grid->Grid()->setModel(new GridModel(headers, benefactors(), look, grid->Grid()));
    grid->Grid()->setItemDelegate(new GridDelegate(look, grid->Grid()));
    look.applyTo(grid->Grid());
    grid->Grid()->resizeColumnsToContents();
    grid->show();
    shotSettle();
    // Groups by the group name in column 3 first and then by the family name in column 2; swapping
    // the calls would swap the levels. Group row 0 is then unfolded so that the picture shows
    // something beneath it.
    grid->GroupCol(3);
    grid->GroupCol(2);
    grid->itgGroup->groupRows()->setFolded(0, false);
    grid->Grid()->selectRow(2);
    shotSettle();
    const bool saved = grid->grab().save(out + QStringLiteral("/grouped-grid.png"));
    delete grid;
    return saved || shotFail(QStringLiteral("cannot write grouped-grid.png"));
}
