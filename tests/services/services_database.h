// The service documents and order payments over a program database as a running program has it:
// the cash desk's fixture (user 12 with every right, account 1, cashier 3, benefactors 25 and 30,
// today 1394/06/01), two kinds of service in each catalogue, a wreath order 40 and a sacrifice
// order 80 of 2.5 units at 1,200,000 rials, and the record lists installed.
#pragma once

#include "cash/cash_database.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "documents/lines_panel.h"
#include "lists/list_registry.h"
#include "services/frm_k_khadamat.h"
#include "services/frm_kh_khadamat.h"
#include "services/order_payment.h"
#include "services/service_line_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

class ServicesDatabase : public CashDatabase {
public:
    // A line typed into the open line dialog and saved.
    static void typeLine(ServiceDocument& window, qint32 kind, const QString& text, qint64 unit, qint64 count)
    {
        ServiceLineDialog* dialog = window.lineDialog();
        dialog->Z_Select[0]->setZ_ID(kind);
        dialog->TxT[0]->setText(text);
        dialog->TxT[1]->setText(QString::number(count));
        dialog->Z_Price[0]->setPrice(unit);
        dialog->CmdSave_Click();
    }

protected:
    static constexpr qint32 Wreath = 40;
    static constexpr qint32 Sacrifice = 80;

    void SetUp() override
    {
        CashDatabase::SetUp();
        MDL_Install_Lists();
        g_User_Noe_BG = 2;
        for (const char* table : {"KH_Sharh", "KT_Sharh"}) {
            const bool received = QLatin1String(table) == QLatin1String("KH_Sharh");
            insert(table, {{received ? "Code_KHS" : "Code_KTHS", 1}, {received ? "Name_KHS" : "Name_KTHS", QStringLiteral("نقاشي")}});
            insert(table, {{received ? "Code_KHS" : "Code_KTHS", 2}, {received ? "Name_KHS" : "Name_KTHS", QStringLiteral("برق كاري")}});
        }
        for (const auto& [table, key] : {std::pair{"AD_Mantaghe", "ID_AM"}, std::pair{"AD_Koche", "ID_AKx"},
                                         std::pair{"KT_Taj", "ID_KT_Taj"}, std::pair{"KT_Noe", "ID_KT_Noe"},
                                         std::pair{"KT_Marhom", "ID_KT_Marhom"}, std::pair{"BB_Noe", "ID_BB_Noe"}}) {
            if (hasColumn(table, key) && scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ")
                                                + QLatin1String(key) + QStringLiteral(" = 1"))
                                                 .toInt()
                                             == 0)
                insert(table, {{key, 1}});
        }
        insert("KT_Marasem", {{"Code_TJ", Wreath}, {"Name_TJ", QStringLiteral("خانواده احمدي")}, {"Marhom", QStringLiteral("حسن احمدي")},
                              {"Price", 5000000}, {"BGN", 1}});
        insert("BB_Sefartvk", {{"Code_BB", Sacrifice}, {"Code_K", General}, {"Vazn", 2.5}, {"Price", 1200000},
                               {"Matn_BB", QStringLiteral(" نذري")}, {"BGN", 1}});
    }

    // The header typed in for benefactor 25 and account 1.
    static void fillHeader(ServiceDocument& window, const QString& description = QStringLiteral("بابت ساختمان"))
    {
        window.Z_Select[0]->setZ_ID(1);
        window.payer().choose(true);
        window.Z_SH[0]->setZ_ID(General);
        window.TxT[1]->setText(description);
    }

    // The lines a window shows: description|unit|count|total per line.
    static QStringList shownLines(const ServiceDocument& window)
    {
        QStringList shown;
        const DocumentLines& lines = window.lines().lines();
        for (int line = 0; line < lines.lineCount(); ++line)
            shown << QStringList{lines.cell(line, 0), lines.cell(line, 3), lines.cell(line, 4), lines.cell(line, 5),
                                 lines.cell(line, 6)}
                         .join(QLatin1Char('|'));
        return shown;
    }
};
