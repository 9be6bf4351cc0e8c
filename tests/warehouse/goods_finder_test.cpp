// The goods finder: the first goods in code order, the name search as a plain folded text, the
// count as a bound limit, the store by its code, type-ahead by code, Select, and Delete of goods
// no note line names; the entry that opens it for the goods box.
#include "warehouse_database.h"

#include "support/keyboard.h"

#include "core/globals.h"
#include "forms_common/service_hooks.h"
#include "warehouse/frm_a_find_kala.h"
#include "warehouse/frm_a_tkala.h"
#include "warehouse/warehouse_module.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace {

class GoodsFinder : public WarehouseDatabase {
protected:
    static QStringList listed(const frm_A_Find_Kala& finder)
    {
        QStringList codes;
        for (int row = 0; row < finder.rowCount(); ++row)
            codes << finder.code(row);
        return codes;
    }
};

// Name, count and store filters, one table: quotes, "%" and "_" are plain characters, a name is
// matched whatever the form of ي and ك, letters or a fraction in the count list nothing, and a
// store whose name begins another's lists only its own goods.
TEST_P(GoodsFinder, FiltersAreBoundValues)
{
    addGoods(4, "0105003", QStringLiteral("برنج 100% ايراني"), 1);
    addGoods(5, "0105004", QStringLiteral("برنج_دودي"), 1);
    auto finder = open<frm_A_Find_Kala>();
    EXPECT_EQ(finder->TxT[1]->text(), QStringLiteral("50"));
    EXPECT_EQ(listed(*finder), (QStringList{"0105001", "0105002", "0105003", "0105004", "0201001"}));
    EXPECT_EQ(finder->Combox[0]->count(), 3);

    struct Case {
        QString name;
        QString count;
        int store;
        QStringList codes;
    };
    const Case cases[] = {
        {QStringLiteral("%"), QStringLiteral("50"), 0, {"0105003"}},
        {QStringLiteral("_"), QStringLiteral("50"), 0, {"0105004"}},
        {QStringLiteral("'"), QStringLiteral("50"), 0, {}},
        {QStringLiteral("روغن"), QStringLiteral("50"), 0, {"0201001"}},
        {QStringLiteral("هاشمی"), QStringLiteral("50"), 0, {"0105001"}},  // Persian ی typed
        {QString(), QStringLiteral("2"), 0, {"0105001", "0105002"}},
        {QString(), QStringLiteral("0"), 0, {}},
        {QString(), QStringLiteral("ab"), 0, {}},
        {QString(), QStringLiteral("1.5"), 0, {}},
        {QString(), QString(), 0, {}},
        {QString(), QStringLiteral("50"), 1, {"0105001", "0105002", "0105003", "0105004"}},
        {QString(), QStringLiteral("50"), 2, {"0201001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + QLatin1Char('/') + c.count).toStdString());
        finder->Combox[0]->setCurrentIndex(c.store);
        finder->TxT[1]->setText(c.count);
        finder->TxT[0]->setText(c.name);
        finder->SMA();
        EXPECT_EQ(listed(*finder), c.codes);
    }
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// The code column shows ten digits whole. Digits typed in the list move to the goods of that code
// within the type-ahead's time; a letter goes to the search box; Select hands the goods over; an
// empty list closes without a choice.
TEST_P(GoodsFinder, TypeAheadAndSelect)
{
    addGoods(9, "0201001999", QStringLiteral("روغن جامد"), 2);
    auto finder = open<frm_A_Find_Kala>();
    // A ten-digit code is shown whole, and so is every caption.
    EXPECT_GT(finder->MSH->columnWidth(2), finder->MSH->fontMetrics().horizontalAdvance(QStringLiteral("0201001999")));
    for (int column : {2, 3, 4, 5, 6})
        EXPECT_GE(finder->MSH->columnWidth(column), finder->MSH->horizontalHeader()->sectionSizeHint(column)) << column;
    finder->MSH->setFocus();
    QTest::keyClicks(finder->MSH, QStringLiteral("0105002"));
    EXPECT_EQ(finder->currentRow(), 1);
    finder->Timer1_Timer();
    QTest::keyClicks(finder->MSH, QStringLiteral("0201001"));
    EXPECT_EQ(finder->currentRow(), 2);
    QTest::keyClick(finder->MSH, Qt::Key_Return);
    EXPECT_EQ(g_Sel_ID_K, Oil);
    EXPECT_EQ(g_Sel_Code_K, QStringLiteral("0201001"));

    finder = open<frm_A_Find_Kala>();
    finder->MSH->setFocus();
    QTest::keyClick(finder->MSH, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(finder->TxT[0]->text(), QStringLiteral("a"));
    EXPECT_EQ(finder->rowCount(), 0);
    g_Sel_ID_K = 0;
    finder->cmdSelect_Click();
    EXPECT_EQ(g_Sel_ID_K, 0);
}

// A list emptied and listed again shows its goods afresh: the key column hidden, the others as
// wide as their headings, a ten-digit code whole, the first row chosen.
TEST_P(GoodsFinder, ListedAgainAfterAnEmptyList)
{
    addGoods(9, "0201001999", QStringLiteral("روغن جامد"), 2);
    auto finder = open<frm_A_Find_Kala>();
    const QStringList all{"0105001", "0105002", "0201001", "0201001999"};
    ASSERT_EQ(listed(*finder), all);
    QTableView* grid = finder->MSH;
    finder->TxT[1]->setText(QStringLiteral("0"));
    finder->SMA();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(finder->currentRow(), -1);
    finder->TxT[1]->setText(QStringLiteral("50"));
    emit finder->TxT[1]->returnPressed();
    EXPECT_EQ(listed(*finder), all);
    EXPECT_EQ(grid->model()->rowCount(), all.size());
    EXPECT_EQ(finder->currentRow(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_GT(grid->columnWidth(2), grid->fontMetrics().horizontalAdvance(QStringLiteral("0201001999")));
    for (int column : {0, 2, 3, 4, 5, 6}) {
        EXPECT_FALSE(grid->isColumnHidden(column)) << column;
        EXPECT_GE(grid->columnWidth(column), grid->horizontalHeader()->sectionSizeHint(column)) << column;
    }
}

// Goods that a note line names are kept with the message; others are deleted and the deletion
// logged as kind 3 with the goods key. With an accounting year Delete is hidden and Ctrl+D does
// nothing.
TEST_P(GoodsFinder, DeleteKeepsGoodsInUse)
{
    saveNote({{"0105001", "1", 100}});
    auto finder = open<frm_A_Find_Kala>();
    finder->MSH->setCurrentIndex(finder->MSH->model()->index(0, 2));
    prompter.messages.clear();
    finder->cmdDelete_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد")});
    finder->MSH->setCurrentIndex(finder->MSH->model()->index(1, 2));
    finder->cmdDelete_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("آيا مايل به حذف برنج طارم هستيد؟"));
    EXPECT_EQ(listed(*finder), (QStringList{"0105001", "0201001"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Noe_SU, Code_SU FROM User_Opr WHERE Noe_SU = 3"), Con),
              QStringList{QStringLiteral("3|2")});

    g_Dore = 94;
    finder = open<frm_A_Find_Kala>();
    g_Dore = 0;
    EXPECT_TRUE(finder->cmdDelete->isHidden());
    pressHotkey(finder.get(), Qt::Key_D);
    EXPECT_EQ(finder->rowCount(), 2);
}

// Edit opens the goods editor on the chosen goods for the master login only: the editor has no
// window number a user could be given, so anyone else is told and nothing opens.
TEST_P(GoodsFinder, EditOpensTheGoodsEditorForTheMasterOnly)
{
    MDL_Install_Warehouse();
    const struct {
        const char* who;
        bool master;
        QStringList shown;
    } cases[] = {
        {"a user with every window", false, {QStringLiteral("شما اجازه دسترسي به اين فرم را نداريد")}},
        {"the master", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        g_Is_Master = c.master;
        g_EN_List = QStringList{QStringLiteral("001"), QStringLiteral("016"), QStringLiteral("110")};
        auto finder = open<frm_A_Find_Kala>();
        finder->MSH->setCurrentIndex(finder->MSH->model()->index(1, 2));
        prompter.messages.clear();
        finder->cmdEdit_Click();
        EXPECT_EQ(prompter.texts(), c.shown);
        auto* editor = finder->findChild<frm_A_Tkala*>();
        EXPECT_EQ(editor != nullptr, c.master);
        if (editor)
            EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("002"));
    }
}

// The entry opens the finder for the goods box and hands back only a choice made in that opening.
TEST_P(GoodsFinder, EntryHandsBackOnlyThisOpeningsChoice)
{
    MDL_Install_Warehouse();
    QString code = QStringLiteral("0105");
    QVariant key;
    g_Sel_ID_K = Oil;
    EXPECT_FALSE(MDL_Anbar_FindKala(nullptr, code, key, true));  // shown without a modal loop: no choice yet
    EXPECT_EQ(code, QStringLiteral("0105"));
    EXPECT_FALSE(key.isValid());
    EXPECT_FALSE(g_Kala_Search_On);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<frm_A_Find_Kala*>(widget))
            widget->close();
}

VELMARIS_ON_EVERY_ENGINE(GoodsFinder);

}
