// The goods box over the catalogue view AN_Kala, here a fixture table of the view's shape: a
// complete code accepted with Enter, a short one handed to the goods finder, the key, unit, stock
// and weight kept with the name, and Loaded raised after every look-up.
#include "control_database.h"

#include "controls/z_kala.h"
#include "forms_common/standard_controls.h"
#include "sql/schema_context.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

// Drives the goods box of a host form by keyboard and by its setters, against two goods with keys
// 5 and 6 that SetUp writes anew for each test. A test calls buildHost itself, after finder when
// it wants a goods finder, then types into the box or sets a key or code. What the box did is read
// from its getters, from the texts the finder hook collected in searched, and from the form's
// event list, whose contents show whether Loaded and Selected came and in what order.
class GoodsBox : public ControlDatabase {
protected:
    void SetUp() override
    {
        ControlDatabase::SetUp();
        SchemaContext context(Con_H, Con_H, Con);
        // An AN_Kala already in the database would make CREATE TABLE fail. A failed ASSERT here
        // also keeps the test body from running.
        ASSERT_TRUE(context.dropObject("AN_Kala"));
        ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE AN_Kala (ID_K INT, Code_K VARCHAR(20), Name_K VARCHAR(50), "
                                        "Name_VH VARCHAR(50), Num_K NUMERIC(18,3), Vazn NUMERIC(18,3))")));
        for (const auto& [key, code, name, unit, stock, weight] :
             {std::tuple{5, "0110001", "برنج", "كيسه", 12.5, 10.0}, std::tuple{6, "0110002", "روغن", "حلب", 3.0, 16.0}})
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO AN_Kala VALUES (?, ?, ?, ?, ?, ?)"),
                             {key, QLatin1String(code), QString::fromUtf8(name), QString::fromUtf8(unit), stock, weight}));
        // Both fixture codes have seven characters, so 0110001 counts as complete while 01100,
        // with five, goes to the finder.
        g_Len_Kala = 7;
    }

    Z_Kala* goods() const { return form->Z_Kala_0; }
    QStringList loads() const { return form->events.filter(QStringLiteral("Loaded")); }

    // Installs a goods finder that records its search text and answers `chosen` (none when empty).
    void finder(const QString& chosen)
    {
        // code carries the search text in and the choice out, so it is recorded before it is
        // overwritten; on false both code and key stay untouched. chosen is captured by value
        // because the hook runs after finder has returned.
        serviceHooks().findGoods = [this, chosen](QWidget*, QString& code, QVariant& key, bool finderWindow) {
            EXPECT_TRUE(finderWindow);
            searched << code;
            if (chosen.isEmpty())
                return false;
            code = chosen;
            // The key is fixed, so a choice agrees with the fixture only when it is 0110002.
            key = 6;
            return true;
        };
    }

    QStringList searched;
};

TEST_P(GoodsBox, EnterAcceptsACompleteCodeAndHandsAShortOneToTheFinder)
{
    finder(QStringLiteral("0110002"));
    buildHost();
    focus(goods()->TxT);
    typeText(QStringLiteral("0110001"));
    pressKey(Qt::Key_Return);
    // The whole list is compared: Enter on a complete code raises Selected with no Loaded before
    // it.
    EXPECT_EQ(form->events, QStringList{QStringLiteral("Z_Kala_0 Selected")});
    EXPECT_TRUE(searched.isEmpty());

    form->events.clear();
    goods()->TxT->clear();
    typeText(QStringLiteral("01100"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(searched, QStringList{QStringLiteral("01100")});
    EXPECT_EQ(goods()->Text(), QStringLiteral("روغن"));
    EXPECT_EQ(goods()->Vahed(), QStringLiteral("حلب"));
    EXPECT_EQ(form->events, (QStringList{QStringLiteral("Z_Kala_0 Loaded"), QStringLiteral("Z_Kala_0 Selected")}));
}

TEST_P(GoodsBox, AFinderClosedWithoutAChoiceStillTakesTheCodeTyped)
{
    finder(QString());
    buildHost();
    focus(goods()->TxT);
    typeText(QStringLiteral("0110001"));
    pressKey(Qt::Key_F4);
    EXPECT_EQ(goods()->Text(), QStringLiteral("برنج"));
    EXPECT_TRUE(form->events.contains(QStringLiteral("Z_Kala_0 Selected")));
}

TEST_P(GoodsBox, WithoutTheWarehouseTheFinderIsNotOffered)
{
    buildHost();
    EXPECT_FALSE(goods()->CmdFindB->isEnabled());
    focus(goods()->TxT);
    typeText(QStringLiteral("011"));
    // Three characters are too short and there is no finder to ask, so Selected is raised with the
    // name left empty.
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(goods()->Text().isEmpty());
    EXPECT_TRUE(form->events.contains(QStringLiteral("Z_Kala_0 Selected")));
}

TEST_P(GoodsBox, KeepsTheGoodsDataWithItsName)
{
    buildHost();
    goods()->setID_K(5);
    EXPECT_EQ(goods()->Code_K().toString(), QStringLiteral("0110001"));
    EXPECT_EQ(goods()->Text(), QStringLiteral("برنج"));
    EXPECT_EQ(goods()->Vahed(), QStringLiteral("كيسه"));
    EXPECT_DOUBLE_EQ(goods()->Mojodi(), 12.5);
    EXPECT_DOUBLE_EQ(goods()->Vazn(), 10.0);
    EXPECT_EQ(loads().size(), 1);

    // Reading the key looks it up again and says so.
    EXPECT_EQ(goods()->ID_K().toInt(), 5);
    EXPECT_EQ(loads().size(), 2);

    form->events.clear();
    // Key 0 empties the box and raises no Loaded; the list was cleared first because it still held
    // the two from above.
    goods()->setID_K(0);
    EXPECT_TRUE(goods()->Code_K().toString().isEmpty());
    EXPECT_TRUE(goods()->Vahed().isEmpty());
    EXPECT_EQ(goods()->Mojodi(), 0);
    EXPECT_TRUE(form->events.isEmpty());

    goods()->setCode_K(QStringLiteral("0110002"));
    EXPECT_EQ(goods()->Text(), QStringLiteral("روغن"));
    EXPECT_EQ(goods()->ID_K().toInt(), 6);
}

TEST_P(GoodsBox, ACodeThatFindsNothingLeavesNoKey)
{
    buildHost();
    goods()->setID_K(5);
    focus(goods()->TxT);
    goods()->TxT->clear();
    typeText(QStringLiteral("0999999"));
    focus(form->TxT_0);
    EXPECT_TRUE(goods()->Text().isEmpty());
    // The failed look-up clears the name but leaves the unit from key 5.
    EXPECT_EQ(goods()->Vahed(), QStringLiteral("كيسه"));
    // Read without a look-up, as the host's save would after a failed one.
    EXPECT_FALSE(goods()->ID_K().isValid());

    goods()->setCode_K(QStringLiteral("abc"));
    EXPECT_TRUE(goods()->Text().isEmpty());
}

TEST_P(GoodsBox, TheFormServicesEmptyIt)
{
    buildHost();
    goods()->setID_K(5);
    MDL_Form_Clear(form.get());
    EXPECT_TRUE(goods()->Code_K().toString().isEmpty());
    EXPECT_TRUE(goods()->Text().isEmpty());
}

VELMARIS_ON_EVERY_ENGINE(GoodsBox);

}
