// What the tests of the detail reports over both kinds of benefactor share: two general (1, 2)
// and two participating benefactors (1, 2), the second of each archived (state 2), on one street,
// group, job and income heading, with cashier 3 and collector 4; and printing each layout of a
// report window to PDF.
#pragma once

#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/first_rows.h"

#include "reports/report_printing.h"

#include <QDir>

class BenefactorReportTest : public EngineTest {
protected:
    void SetUp() override
    {
        using report_test::fa;
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        ensureFirstRows({{"K_Jop", "ID_K_Jop"}, {"AD_Mantaghe", "ID_AM"}});
        ensureFirstRow("K_SetN", "ID_K_SetN", {{"Name_K_SetN", fa("كمكهاي مردمي")}});
        insert("AD_Koche", {{"ID_AK", 7}, {"ID_AKx", 21}, {"ID_AM", 1}, {"Name_AK", fa("خيابان يك")}});
        insert("G_Groh", {{"ID_G_Groh", 5}, {"Code_GB", 1}, {"Name_G", fa("گروه")}, {"Code_GC", QStringLiteral("1-5")}});
        insert("B_Kelvash", {{"Code_SN", 3}, {"Name_SN", fa("مريم")}, {"Fame_SN", fa("صندوقي")}, {"BGN", 1}});
        insert("K_Tahsildar", {{"Code_KT", 4}, {"Name_KT", fa("تحصيلدار چهار")}, {"BGN", 1}});
        for (const int code : {1, 2}) {
            insert("K_Velmar", {{"Code_K", code}, {"Name_K", fa("پرويز")}, {"Fame_K", QString::number(code)},
                                {"BGN", code}, {"ID_AKx", 21}, {"ID_G_Groh", 5}, {"ID_K_Jop", 1},
                                {"Mobile", QStringLiteral("0912100000") + QString::number(code)}});
            insert("K_Velmar_M", {{"Code_KM", code}, {"Name_KM", fa("نسرين")}, {"Fame_KM", QString::number(code)},
                                  {"BGN", code}, {"ID_AKx", 21}, {"ID_G_Groh", 5}, {"ID_K_Jop", 1}, {"ID_K_SetN", 1},
                                  {"Mobile", QStringLiteral("0912200000") + QString::number(code)}});
        }
    }

    // Copies the shipped layouts into the program folder.
    void shipLayouts(const QStringList& names)
    {
        ASSERT_TRUE(report_test::copyLayouts(home->path(), names));
    }

    // Chooses each layout of the list in turn and prints it to PDF through the window's button;
    // the texts `shown` must be in each PDF. `keptWindows` then says, by layout, whether its
    // preview kept its window.
    template <typename Window>
    void printEveryLayout(Window& window, int layoutList, const QStringList& shown, const QStringList& absent = {})
    {
        report_test::PdfPrinter printer;
        keptWindows.clear();
        for (int layout = 0; layout < window.Combox[layoutList]->count(); ++layout) {
            SCOPED_TRACE(layout);
            printer.pdf = home->file(QStringLiteral("layout-%1.pdf").arg(layout));
            QFile::remove(printer.pdf);
            window.Combox[layoutList]->setCurrentIndex(layout);
            window.cmdSelect_Click();
            for (const auto& message : printer.prompter.messages)
                ADD_FAILURE() << message.text.toStdString();
            printer.prompter.messages.clear();
            ASSERT_TRUE(QFile::exists(printer.pdf));
            const QString text = printer.text();
            for (const QString& value : shown)
                EXPECT_TRUE(text.contains(value)) << value.toStdString() << "\n" << text.toStdString();
            for (const QString& value : absent)
                EXPECT_FALSE(text.contains(value)) << value.toStdString() << "\n" << text.toStdString();
        }
        keptWindows = printer.keptWindows;
    }

    QList<bool> keptWindows;
};
