// The national-ID box: three parts of 3, 6 and 1 digits typed like the date box, joined by "-",
// completed and checked in nothing.
#include "host_fixture.h"

#include "controls/z_meli.h"

namespace {

class NationalIdBox : public HostTest {
protected:
    Z_Meli* meli() const { return form->Z_Meli_0; }
};

TEST_F(NationalIdBox, MovesOnThroughItsPartsAndRaisesKeyLostInTheLast)
{
    focus(meli()->TxT[0]);
    typeText(QStringLiteral("001"));
    EXPECT_EQ(focused(), meli()->TxT[1]);
    typeText(QStringLiteral("۲۳۴٥67"));
    EXPECT_EQ(focused(), meli()->TxT[2]);
    typeText(QStringLiteral("9"));
    EXPECT_EQ(focused(), meli()->TxT[2]);
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(form->events.contains(QStringLiteral("Z_Meli_0 KeyLost")));
    // Any check digit is taken as typed.
    EXPECT_EQ(meli()->Text(), QStringLiteral("001-234567-9"));
}

TEST_F(NationalIdBox, ReadsAndSetsItsText)
{
    const struct {
        QString set;
        QString read;
    } cases[] = {
        {"001-234567-8", "001-234567-8"},
        {"000-000000-0", ""},
        {"", ""},
        // Cut at fixed places, a short first part misplaces the others.
        {"12-345678-9", "12--45678--9"},
    };
    for (const auto& c : cases) {
        meli()->setText(c.set);
        EXPECT_EQ(meli()->Text(), c.read) << c.set.toStdString();
    }
}

TEST_F(NationalIdBox, DropsLettersAndKeepsBackspace)
{
    focus(meli()->TxT[1]);
    typeText(QStringLiteral("1a2b"));
    EXPECT_EQ(meli()->TxT[1]->text(), QStringLiteral("12"));
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(meli()->TxT[1]->text(), QStringLiteral("1"));
}

TEST_F(NationalIdBox, KeptSettingsWithoutATextLeaveItEmpty)
{
    Z_Meli fresh;
    fresh.ReadProperties({});
    EXPECT_EQ(fresh.TxT[0]->text(), QStringLiteral("   "));
    EXPECT_EQ(fresh.Text(), QString());
    EXPECT_TRUE(fresh.WriteProperties().isEmpty());
}

}
