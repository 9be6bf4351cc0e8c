// The fixture of the record-list tests: an upgraded database on each engine, the program's list
// definitions, a logged-in user with every right, and rows of the lists the tests open.
#pragma once

#include "forms_common/edit_keys.h"
#include "forms_common/grid.h"
#include "lists/list_registry.h"
#include "lists/list_services.h"
#include "lists/list_window.h"
#include "shell/shell_database.h"
#include "shell/window_table.h"
#include "sql/name_keys.h"
#include "support/first_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <vector>

class ListFixture : public ShellDatabase {
protected:
    void SetUp() override
    {
        ShellDatabase::SetUp();
        if (HasFatalFailure())
            return;
        MDL_Install_Lists();
        userId = addUser({.code = 12, .flags = QStringLiteral("111111")});
        QStringList windows;
        for (int number = 1; number < WindowSlots; ++number)
            windows << QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
        logIn(userId, windows);
        g_EN_Delete = g_EN_Archive = g_EN_Edit = g_EN_Add = g_EN_Report = true;
        g_User_Noe_BG = 2;
    }

    // A general benefactor (and the job and group rows it points at).
    static void addBenefactor(qint32 code, const QString& name, const QVariant& mobile = QStringLiteral("09121234567"),
                              qint32 status = 1, const QVariant& note = QVariant())
    {
        ensureFirstRow("K_Jop", "ID_K_Jop");
        insert("K_Velmar", {{"Code_K", code},
                            {"Name_K", name},
                            {"Fame_K", QStringLiteral("رضايي")},
                            {"Mobile", mobile},
                            {"Matn", note},
                            {"ID_K_Jop", 1},
                            {"ID_G_Groh", 1},
                            {"BGN", status}});
        MDL_Fill_Name_Keys(Con_H);
    }


    // The window of a list, loaded as MDL_Open_List loads it, without showing it.
    static std::unique_ptr<frm_Z_SH> openList(int number, bool pick = false, const ListFilter& filter = {})
    {
        auto window = std::make_unique<frm_Z_SH>(number, pick, filter);
        window->cmdSelect->setVisible(pick);
        return window;
    }

    // The texts of one column over the data rows, in grid order.
    static QStringList column(const frm_Z_SH& window, int column)
    {
        QStringList texts;
        for (int row = 1; row < window.gridRowCount(); ++row)
            texts << window.cellText(row, column);
        return texts;
    }

    static void search(frm_Z_SH& window, int field, const QString& text)
    {
        window.Combox[0]->setCurrentIndex(field);
        window.TxT[0]->setText(text);
        window.cmdFind_Click();
    }

    // Every search field with a number, text that is not a number and text that would break a
    // statement built by joining texts; then the field cleared. An error window fails the test.
    static void searchEveryField(frm_Z_SH& window)
    {
        for (int field = 0; field < window.List_Cols.size(); ++field) {
            SCOPED_TRACE(field);
            for (const QString& typed : {QStringLiteral("7"), QStringLiteral("1abc"), QStringLiteral("'%_")}) {
                search(window, field, typed);
                EXPECT_GE(window.gridRowCount(), 1);
            }
        }
        search(window, 0, {});
    }

    // Stands in for the SMS window: each opening writes "sms", the number, the code, the audience
    // and the amount flag (0 or 1) into `into`, as the tables of expectSmsRows name a message.
    static void standInForSms(QStringList& into)
    {
        listServices().showInstantSms = [&into](QWidget*, const QString& mobile, double code, qint32 audience, bool amount) {
            into << QStringLiteral("sms %1 %2 %3 %4").arg(mobile).arg(qint64(code)).arg(audience).arg(amount);
        };
    }

    // A row of a table of text messages: SMS pressed on data row `row` of list `list` comes to
    // `said`, what the stand-in of the SMS window wrote or the message box shown.
    struct SmsRow {
        int list;
        int row;
        const char* said;
    };
    // Each row of `table` through a list window of its own; the stand-in (standInForSms) writes into
    // `sent`. A list without an SMS button that can be pressed comes to "not offered".
    void expectSmsRows(const std::vector<SmsRow>& table, QStringList& sent)
    {
        for (const SmsRow& row : table) {
            SCOPED_TRACE(testing::Message() << "list " << row.list << " row " << row.row);
            auto window = openList(row.list);
            QStringList came{QStringLiteral("not offered")};
            if (!window->cmdSMS->isHidden() && window->cmdSMS->isEnabled()) {
                window->setGridCurrentRow(row.row);
                sent.clear();
                prompter.messages.clear();
                window->cmdSMS_Click();
                came = sent + prompter.texts();
            }
            EXPECT_EQ(came, QStringList{QString::fromUtf8(row.said)});
        }
    }

    // The rows of the operation log.
    static int loggedOperations() { return scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr"), {}, Con).toInt(); }

    qint32 userId = 0;
};
