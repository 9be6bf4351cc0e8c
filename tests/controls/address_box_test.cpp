// The address box on the region and street tables: names looked up, the street's key, the
// one-line address, Enter, Tab and F4, the two pickers (streets of one region only), and the
// account box built on the same pattern without a data side.
#include "control_database.h"

#include "controls/z_add.h"
#include "controls/z_hesab.h"
#include "forms_common/standard_controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Host form with one address box over two added regions. Street codes repeat between regions:
// street 1 is a different street in 3 and in 4, and street 2 exists in 3 only, so a lookup that
// ignored the region would give a wrong name.
class AddressBox : public ControlDatabase {
protected:
    void SetUp() override
    {
        ControlDatabase::SetUp();
        addCodes("AD_Mantaghe", "ID_AM", "Name_AM", {{3, "شمال"}, {4, "جنوب"}});
        for (const auto& [region, street, name] :
             {std::tuple{3, 1, "بهار"}, std::tuple{3, 2, "پاييز"}, std::tuple{4, 1, "زمستان"}})
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO AD_Koche (ID_AK, Name_AK, ID_AM) VALUES (?, ?, ?)"),
                             {street, QString::fromUtf8(name), region}));
        // Built after the rows are stored, so the form starts with the tables filled.
        buildHost();
    }

    Z_Add* address() const { return form->Z_Add_0; }
    ControlBox* box(int part) const { return address()->TxT[part]; }
    // The inserts above give no ID_AKx, so the key cannot be written into the tests as a number
    // and is looked up by region and street.
    QVariant keyOf(int region, int street) const
    {
        return scalar(QStringLiteral("SELECT ID_AKx FROM AD_Koche WHERE ID_AM = ? AND ID_AK = ?"), {region, street});
    }
};

TEST_P(AddressBox, ShowsTheAddressOfTheCodesTyped)
{
    // Region 4 has no street 2 and region 9 does not exist; in such cases the whole address is
    // empty, not just the missing part. The free text is trimmed before it is joined on, and when
    // empty it leaves no trailing dash.
    const struct {
        QString region;
        QString street;
        QString freeText;
        QString text;
    } cases[] = {
        {"3", "2", " پلاك 12 ", "شمال - پاييز - پلاك 12"},
        {"3", "2", "", "شمال - پاييز"},
        {"4", "2", "", ""},
        {"9", "1", "", ""},
        {"0", "1", "", ""},
    };
    for (const auto& c : cases) {
        address()->Clear();
        // The region goes first, because a street code has a meaning only within its region.
        for (int part : {Z_Add::Region, Z_Add::Street}) {
            focus(box(part));
            typeText(part == Z_Add::Region ? c.region : c.street);
        }
        focus(box(Z_Add::FreeText));
        typeText(c.freeText);
        // Moves the focus out of the control, so that the last box has been left before the
        // address is read.
        focus(form->TxT_0);
        EXPECT_EQ(address()->Text(), c.text.isEmpty() ? QString() : c.text) << c.region.toStdString();
    }
    EXPECT_EQ(address()->freeText(), QString());
    address()->setFreeText(QStringLiteral("  پلاك 5  "));
    EXPECT_EQ(address()->freeText(), QStringLiteral("پلاك 5"));
}

TEST_P(AddressBox, TheStreetsKeyGoesBothWays)
{
    // z_Fill takes the two codes, while setZ_ID takes the street's single key. The test goes from
    // codes to key and then from key back to codes.
    address()->z_Fill(1, 1);
    EXPECT_EQ(address()->Text(), QStringLiteral("عمومي - عمومي"));
    EXPECT_EQ(address()->z_ID(), keyOf(1, 1));

    address()->setZ_ID(keyOf(4, 1));
    // The region is recovered from the street's row, as only the key was given.
    EXPECT_EQ(box(Z_Add::Region)->text(), QStringLiteral("4"));
    EXPECT_EQ(address()->Text(), QStringLiteral("جنوب - زمستان"));

    // A key that has no row, and a null, empty the control.
    address()->setZ_ID(99999);
    EXPECT_TRUE(box(Z_Add::Region)->text().isEmpty() && box(Z_Add::Street)->text().isEmpty());
    EXPECT_FALSE(address()->z_ID().isValid());
    // Filled again first; otherwise the control would already be empty and the null would prove
    // nothing.
    address()->z_Fill(3, 1);
    address()->setZ_ID(QVariant(QMetaType::fromType<int>()));
    EXPECT_TRUE(address()->Text().isEmpty() && box(Z_Add::Region)->text().isEmpty());
}

TEST_P(AddressBox, EnterMovesOnOrPicksAndSelectsAtTheEnd)
{
    // Region 3, Enter, then Enter on an empty street opens the streets of region 3 only.
    QStringList listed;
    prompter.windows[QStringLiteral("frm_Z_Sel_HPS")] = [&listed](QDialog* dialog) {
        auto* picker = static_cast<frm_Z_Sel_HPS*>(dialog);
        listed << picker->windowTitle();
        // nameAt counts the streets from 1, while the model index below counts from 0. Model row 1
        // is therefore the second street, the one expected in the address afterwards.
        for (int row = 1; row < picker->Rows(); ++row)
            listed << picker->nameAt(row);
        picker->MSH->setCurrentIndex(picker->MSH->model()->index(1, 1));
        picker->cmdSelect_Click();
        return int(QDialog::Accepted);
    };
    focus(box(Z_Add::Region));
    typeText(QStringLiteral("3"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(Z_Add::Street));
    // With the street still empty, Enter opens the picker; the choice fills the box and moves the
    // focus on to the free text.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("خيابان"), QStringLiteral("بهار"), QStringLiteral("پاييز")}));
    EXPECT_EQ(address()->Text(), QStringLiteral("شمال - پاييز"));
    EXPECT_EQ(QApplication::focusWidget(), box(Z_Add::FreeText));
    // Enter in the last box has nowhere further to go and tells the host that the address is
    // selected.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(form->events, QStringList{QStringLiteral("Z_Add_0 Selected")});

    // F4 opens the regions from any box; a picker closed without a choice changes nothing.
    prompter.windows[QStringLiteral("frm_Z_Sel_HPS")] = ScriptedPrompter::rejected;
    focus(box(Z_Add::Street));
    pressKey(Qt::Key_F4);
    // Two in all: the street picker opened by Enter earlier and this one.
    EXPECT_EQ(prompter.windowsShown.size(), 2);
    EXPECT_EQ(address()->Text(), QStringLiteral("شمال - پاييز"));
}

TEST_P(AddressBox, TheStreetFinderWaitsForARegion)
{
    // No region has been entered, so there is no set of streets to list and no window opens.
    address()->CmdFindB[Z_Add::Street]->click();
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
}

TEST_P(AddressBox, TabStaysInsideTheControl)
{
    focus(box(Z_Add::Region));
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box(Z_Add::Street));
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box(Z_Add::FreeText));
    // Tab in the last box keeps the focus there instead of passing it to the host's next control.
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box(Z_Add::FreeText));
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier.
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), box(Z_Add::Street));
}

TEST_P(AddressBox, EscGoesToTheHostsCancelWhenItsExitIsDisabled)
{
    // The disabled exit button is what sends Esc to the host's cancel.
    form->cmdExit->setEnabled(false);
    focus(box(Z_Add::FreeText));
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(form->events, QStringList{QStringLiteral("cancel")});
}

TEST_P(AddressBox, TheFormServicesClearIt)
{
    // Fills all three boxes first, so that the clearing can be seen.
    address()->z_Fill(3, 2);
    address()->setFreeText(QStringLiteral("پلاك 1"));
    MDL_Form_Clear(form.get());
    EXPECT_TRUE(address()->Text().isEmpty());
    EXPECT_TRUE(box(Z_Add::FreeText)->text().isEmpty());
}

TEST_P(AddressBox, TheAccountBoxRepeatsTheLastChoiceOnly)
{
    Z_Hesab* account = form->Z_Hesab_0;
    account->setZ_ID_H(QStringLiteral("4001"));
    account->TxTHesab[Z_Hesab::Account]->setText(QStringLiteral("صندوق"));
    focus(account->TxT[Z_Hesab::Account]);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), account->TxT[Z_Hesab::Heading]);
    // An empty heading runs its finder: no picker, only the last choice made elsewhere.
    Sel_OK = true;
    Sel_ID = 40;
    pressKey(Qt::Key_Return);
    EXPECT_EQ(account->z_ID_SFH(), QStringLiteral("40"));
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
    // The heading is filled now, so Enter reports the selection instead of running the finder
    // again.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(form->events, QStringList{QStringLiteral("Z_Hesab_0 Selected")});

    // The account name alone gives no text; both names are needed before they are joined with a
    // dash.
    EXPECT_TRUE(account->Text().isEmpty());
    account->TxTHesab[Z_Hesab::Heading]->setText(QStringLiteral("دارايي"));
    EXPECT_EQ(account->Text(), QStringLiteral("صندوق - دارايي"));
    // Setting a number empties the heading but leaves account 4001 in place, and z_ID still gives
    // no valid value. A null, further down, empties the account as well.
    account->setZ_ID(5);
    EXPECT_TRUE(account->z_ID_SFH().isEmpty());
    EXPECT_EQ(account->z_ID_H(), QStringLiteral("4001"));
    EXPECT_FALSE(account->z_ID().isValid());
    account->setZ_ID(QVariant());
    EXPECT_TRUE(account->z_ID_H().isEmpty() && account->Text().isEmpty());
}

VELMARIS_ON_EVERY_ENGINE(AddressBox);

}
