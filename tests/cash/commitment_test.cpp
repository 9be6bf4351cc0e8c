// Commitments (frm_K_Bedehi): their states, what a save writes and what it refuses.
#include "cash_database.h"
#include "support/common_messages.h"

#include "benefactors/frm_k_bedehi.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "documents/payer_choice.h"
#include "forms_common/input_helpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString CommitmentPosted = QStringLiteral("اين تعهد به حسابداري ارسال شده و وضعيت آن قابل تغيير نمي باشد");

class Commitments : public CashDatabase {
protected:
    void SetUp() override
    {
        CashDatabase::SetUp();
        ensureFirstRow("K_NBedehi", "ID_K_NBedehi", {{"Name_K_NBedehi", QStringLiteral("ساخت مدرسه")}});
    }

    static void fill(frm_K_Bedehi& window, bool general = true)
    {
        window.Z_Select[0]->setZ_ID(1);
        window.payer().choose(general);
        window.payer().shownBox()->setZ_ID(general ? General : Participating);
        window.Z_Price[0]->setPrice(500000);
        window.Z_Select[1]->setZ_ID(1);
        window.TxT[1]->setText(QStringLiteral("تعهد سالانه"));
    }

    std::unique_ptr<frm_K_Bedehi> reopen(qint32 code)
    {
        g_Edit_K_Bedehi = code;
        auto window = open<frm_K_Bedehi>();
        g_Edit_K_Bedehi = 0;
        return window;
    }

    static QString stored(qint32 code)
    {
        return rows(QStringLiteral("SELECT BGN, Date_V, Code_K, Code_KM, Code_KT, Date_KT FROM K_Bedehi WHERE Code_B = ")
                    + QString::number(code))
            .value(0);
    }
};

// Each state item saves its state; the collection date shows and is written only with the third
// and fourth. Without a collector Code_KT is NULL and the hand-over date is still written; a
// participating payer leaves Code_K NULL and opens again with the second option.
TEST_P(Commitments, StateItemsAndTheirDates)
{
    struct Case {
        int item;
        bool dated;
        QString row;
    };
    const Case cases[] = {
        {0, false, QStringLiteral("1|-|25|-|7|1394/05/20")},
        {1, false, QStringLiteral("2|-|25|-|7|1394/05/20")},
        {2, true, QStringLiteral("9|1394/06/10|25|-|7|1394/05/20")},
        {3, true, QStringLiteral("10|1394/06/10|25|-|7|1394/05/20")},
    };
    auto window = open<frm_K_Bedehi>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        if (!window->cmdSave->isEnabled())
            window->cmdNew_Click();
        EXPECT_EQ(window->Combox[0]->currentIndex(), 0);
        fill(*window);
        window->Z_SH[2]->setZ_ID(Collector);
        window->Z_Date[1]->setText(QStringLiteral("1394/05/20"));
        window->Combox[0]->setCurrentIndex(c.item);
        EXPECT_EQ(window->Z_Date[2]->isHidden(), !c.dated);
        EXPECT_EQ(window->lblDate->isHidden(), !c.dated);
        window->Z_Date[2]->setText(QStringLiteral("1394/06/10"));
        const qint32 code = qint32(MDL_Box_Number(window->TxT[0]));
        window->CmdSave_Click();
        EXPECT_EQ(stored(code), c.row);
    }
    window->cmdNew_Click();
    EXPECT_EQ(window->Z_Date[1]->Text(), QStringLiteral("1394/05/20"));  // the hand-over date stays
    EXPECT_EQ(window->Z_Date[0]->Text(), QStringLiteral("1394/06/01"));
    EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("5"));
    fill(*window, false);
    window->CmdSave_Click();
    EXPECT_EQ(stored(5), QStringLiteral("1|-|-|30|-|1394/05/20"));
    window->close();

    window = reopen(5);
    EXPECT_TRUE(window->ChBox[1]->isChecked());
    EXPECT_FALSE(window->Z_SH[1]->isHidden());
    EXPECT_EQ(window->Z_SH[1]->z_ID(), Participating);
    // Back from collected to issued: the date goes.
    window->Combox[0]->setCurrentIndex(2);
    window->CmdSave_Click();
    window = reopen(5);
    window->Combox[0]->setCurrentIndex(0);
    EXPECT_TRUE(window->Z_Date[2]->isHidden());
    window->CmdSave_Click();
    EXPECT_EQ(stored(5), QStringLiteral("1|-|-|30|-|1394/05/20"));
}

// Refusals: a commitment accounting has posted is not saved (its Date_V kept), a taken number
// asks for the next, a missing kind is told, and New needs the add right.
TEST_P(Commitments, RefusedSaves)
{
    insert("K_Bedehi", {{"Code_B", 40}, {"Date_B", QStringLiteral("1394/01/01")}, {"ID_K_SetN", 1}, {"Code_K", General},
                        {"Price", 100}, {"ID_K_NBedehi", 1}, {"Matn", QStringLiteral("تعهد")}, {"ID_SH", 100}, {"BGN", 3}, {"ID_U", 12},
                        {"Noe_BG", 0}, {"Date_V", QStringLiteral("1394/02/02")}});
    prompter.everyAnswer = MsgAnswer::Yes;
    auto window = reopen(40);
    EXPECT_EQ(window->Combox[0]->currentIndex(), -1);
    window->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{CommitmentPosted});
    EXPECT_EQ(stored(40), QStringLiteral("3|1394/02/02|25|-|-|-"));
    window->close();

    window = open<frm_K_Bedehi>();
    fill(*window);
    window->Z_Select[1]->setZ_ID(0);
    prompter.messages.clear();
    window->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{IncompleteText});
    window->Z_Select[1]->setZ_ID(1);
    window->TxT[0]->setText(QStringLiteral("40"));
    prompter.messages.clear();
    prompter.answers.push_back(MsgAnswer::Yes);
    window->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{ReceiptCodeTakenText});
    EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("41"));
    window->CmdSave_Click();
    EXPECT_EQ(stored(41), QStringLiteral("1|-|25|-|-|") + window->Z_Date[1]->Text());
    window->close();

    g_EN_Add = false;
    prompter.everyAnswer = MsgAnswer::Yes;
    window = open<frm_K_Bedehi>();
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_TRUE(window->TxT[0]->text().isEmpty());
}

// Entered by its keys: Enter from the number to the date, the state combo to the collection date
// when it shows, Ctrl+S saves.
TEST_P(Commitments, EnteredByKeys)
{
    auto window = open<frm_K_Bedehi>();
    window->TxT[0]->setFocus();
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Date[0]));
    fill(*window);
    window->Combox[0]->setCurrentIndex(3);
    window->Combox[0]->setFocus();
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Date[2]));
    pressHotkey(window.get(), Qt::Key_S);
    EXPECT_EQ(stored(1).section(QLatin1Char('|'), 0, 1), QStringLiteral("10|1394/06/01"));
}

VELMARIS_ON_EVERY_ENGINE(Commitments);

}
