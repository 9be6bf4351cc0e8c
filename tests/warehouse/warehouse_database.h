// The warehouse over a program database as a running program has it: the cash desk's fixture
// (user 12 with every right, benefactors 25 and 30, today 1394/06/01), the accounting connection
// on the program database (no accounting year), one kind of goods, and a catalogue of one level of
// two digits: store 01 "انبار مركزي" with group 0105 "برنج" holding goods 0105001 and 0105002, and
// store 02 "انبار مركزي دوم" with group 0201 "روغن" holding goods 0201001.
#pragma once

#include "cash/cash_database.h"

#include "controls/z_kala.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "documents/lines_panel.h"
#include "lists/list_registry.h"
#include "warehouse/anbar_entry.h"
#include "warehouse/frm_a_havale.h"
#include "warehouse/frm_a_nkala.h"
#include "warehouse/goods_levels.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

class WarehouseDatabase : public CashDatabase {
public:
    // A line typed into the open line dialog and saved.
    static void typeLine(Frm_A_Havale& window, const QString& code, const QString& quantity, qint64 price)
    {
        frm_A_NKala* dialog = window.lineDialog();
        dialog->Z_Kala[0]->setCode_K(code);
        dialog->TxT[0]->setText(quantity);
        dialog->Z_Price[0]->setPrice(price);
        dialog->CmdSave_Click();
    }

protected:
    static constexpr qint32 Rice = 1;
    static constexpr qint32 Rice2 = 2;
    static constexpr qint32 Oil = 3;

    void SetUp() override
    {
        CashDatabase::SetUp();
        ASSERT_TRUE(MDL_Open_On_Engine(ConH, g_DBName_H, true).ok);
        g_DBName_Hesab = g_DBName_H;
        g_Dore = 0;
        g_User_Noe_BG = 2;
        prompter.everyAnswer = MsgAnswer::Yes;
        prompter.windows[QStringLiteral("frmError")] = [](QDialog* dialog) {
            ADD_FAILURE() << g_Error_Text.toStdString();
            return ScriptedPrompter::rejected(dialog);
        };
        MDL_Install_Lists();
        ensureFirstRow("K_SetK", "ID_K_SetK", {{"Name_K_SetK", QStringLiteral("اقلام اهدايي")}});
        insert("A_T_Vahed", {{"ID_VH", 1}, {"Name_VH", QStringLiteral("كيسه")}});
        addStore(1, "01", QStringLiteral("انبار مركزي"));
        addStore(2, "02", QStringLiteral("انبار مركزي دوم"));
        addGroup(1, 1, "0105", QStringLiteral("برنج"));
        addGroup(2, 2, "0201", QStringLiteral("روغن"));
        addGoods(Rice, "0105001", QStringLiteral("برنج هاشمي"), 1);
        addGoods(Rice2, "0105002", QStringLiteral("برنج طارم"), 1);
        addGoods(Oil, "0201001", QStringLiteral("روغن مايع"), 2);
        MDL_Fill_Levels();
    }

    static void addStore(qint32 key, const char* code, const QString& name)
    {
        insert("A_TAnbar", {{"ID_AN", key}, {"Code_AN", QLatin1String(code)}, {"Name_AN", name}, {"BGN", 0}});
    }
    static void addGroup(qint32 key, qint32 store, const char* code, const QString& name)
    {
        const QString full = QLatin1String(code);
        insert("A_Groh", {{"ID_G", key}, {"Code_G", full}, {"Code_GT", full.mid(2)}, {"Name_G", name}, {"Code_GG", QStringLiteral("")},
                          {"ID_SG", 1}, {"ID_AN", store}, {"Code_AN", full.left(2)}});
    }
    static void addGoods(qint32 key, const char* code, const QString& name, qint32 group)
    {
        const QString full = QLatin1String(code);
        insert("A_Kala", {{"ID_K", key}, {"Code_K", full}, {"Code_KT", full.right(3)}, {"SN", QStringLiteral("")}, {"Name_K", name},
                          {"Matn_K", QStringLiteral("")}, {"ID_VH", 1}, {"ID_G", group}, {"BGN", 0}, {"Code_G", full.left(4)},
                          {"Num_J", 1}, {"ID_VH_J", 1}, {"Had", 0}, {"Price_1", 0}, {"Price_2", 0}, {"Price_3", 0},
                          {"Vazn", 0}});
    }

    // The keys a table numbers itself go on after those the fixture gave by hand (PostgreSQL keeps
    // its own counter, which rows given a key leave behind).
    static void continueKeys(const char* table, const char* key)
    {
        if (Con_H.engine() != Engine::PostgreSQL)
            return;
        const QString name = QString::fromLatin1(table).toLower();
        const QString column = QString::fromLatin1(key).toLower();
        ASSERT_TRUE(exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), (SELECT MAX(%2) FROM %1))").arg(name, column)));
    }

    // A new note window of kind 1, as the menu opens it.
    std::unique_ptr<Frm_A_Havale> openNote(qint32 number = 0)
    {
        g_Havale_Mode = HavaleKind::Donated;
        g_Edit_A_Havale = number;
        return open<Frm_A_Havale>();
    }

    // The header typed in for benefactor 25 and kind of goods 1.
    static void fillHeader(Frm_A_Havale& window, const QString& description = QStringLiteral("اهدايي"))
    {
        window.Z_Select[0]->setZ_ID(1);
        window.payer().choose(true);
        window.Z_SH[0]->setZ_ID(General);
        window.TxT[1]->setText(description);
    }

    // The lines a window shows: number|code|name|unit|quantity|price|total|key per line.
    static QStringList shownLines(const Frm_A_Havale& window)
    {
        QStringList shown;
        const DocumentLines& lines = window.lines().lines();
        for (int line = 0; line < lines.lineCount(); ++line) {
            QStringList cells;
            for (int column = 0; column < lines.columnCount(); ++column)
                cells << lines.cell(line, column);
            shown << cells.join(QLatin1Char('|'));
        }
        return shown;
    }

    // A note of the given lines (goods key, quantity, price), saved through a window.
    void saveNote(const QList<std::tuple<const char*, const char*, qint64>>& lines, qint32 general = General)
    {
        auto window = openNote();
        fillHeader(window.operator*());
        window->Z_SH[0]->setZ_ID(general);
        window->cmdSNew_Click();
        for (const auto& [code, quantity, price] : lines)
            typeLine(*window, QLatin1String(code), QLatin1String(quantity), price);
        window->lineDialog()->cmdExit_Click();
        window->CmdSave_Click();
        window->close();
    }

    static QStringList storedLines(qint64 note)
    {
        return rows(QStringLiteral("SELECT ID_K, Num_K, Code_K, Price FROM A_FFaktor WHERE Code_F = ") + QString::number(note)
                    + QStringLiteral(" ORDER BY ID_FF"));
    }
    static QStringList storedKeys(qint64 note)
    {
        return rows(QStringLiteral("SELECT ID_FF FROM A_FFaktor WHERE Code_F = ") + QString::number(note)
                    + QStringLiteral(" ORDER BY ID_FF"));
    }
};
