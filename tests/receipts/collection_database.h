// Receipts after their issue, on both engines: receipts made to measure in any state, status and
// level, the user's rights and level, and reads of what the collection actions wrote.
#pragma once

#include "receipt_database.h"

#include "shell/users.h"

#include <QHeaderView>
#include <QTableView>

struct Receipt {
    qint32 benefactor = 1;
    qint64 price = 100000;
    qint32 state = 1;   // BGM
    qint32 status = 1;  // BGN
    qint32 level = 0;   // Noe_BG
    QString date = QStringLiteral("1394/05/01");
    qint32 document = 0;
    qint32 collector = 7;
    qint32 issueStatus = 1;  // BGN_S
};

class CollectionDatabase : public ReceiptDatabase {
protected:
    void SetUp() override
    {
        ReceiptDatabase::SetUp();
        g_EN_Delete = true;
        g_EN_Edit = true;
        g_User_Noe_BG = 1;
    }

    // Adds the receipt and gives its number.
    static qint64 receipt(const Receipt& r)
    {
        insert("K_KM_Ghabz", {{"Code_KM", r.benefactor},
                              {"Code_KT", r.collector},
                              {"Price", r.price},
                              {"Date_S", r.date},
                              {"BGM", r.state},
                              {"BGN", r.status},
                              {"BGN_S", r.issueStatus},
                              {"Noe_BG", r.level},
                              {"Ghabz_Daste", r.document},
                              {"Babat", QStringLiteral("بابت قبض")}});
        return scalar(QStringLiteral("SELECT MAX(ID_K_MG) FROM K_KM_Ghabz")).toLongLong();
    }

    // "state|status|action date|acting user" of a receipt, "-" for null; "" when it is gone.
    static QString stateOf(qint64 number)
    {
        const QStringList found =
            rows(QStringLiteral("SELECT BGM, BGN, Date_V, ID_UV FROM K_KM_Ghabz WHERE ID_K_MG = ")
                 + QString::number(number));
        return found.isEmpty() ? QString() : found.first();
    }

    // The operation log as "kind|code|text" rows.
    static QStringList logRows()
    {
        return rows(QStringLiteral("SELECT Noe_SU, Code_SU, Matn_SU FROM User_Opr WHERE Noe_SU IN (3, 4, 5)"), Con);
    }

    // Expects every shown column of the grid at least as wide as its caption; the shown columns'
    // width together.
    static int expectCaptionsWhole(const QTableView& grid)
    {
        const QHeaderView* header = grid.horizontalHeader();
        int shown = 0;
        for (int column = 0; column < header->count(); ++column) {
            if (grid.isColumnHidden(column))
                continue;
            EXPECT_GE(grid.columnWidth(column), header->sectionSizeHint(column))
                << grid.model()->headerData(column, Qt::Horizontal).toString().toStdString();
            shown += grid.columnWidth(column);
        }
        return shown;
    }
};
