#include "pictures.h"
#include "shell_database.h"

#include "core/data_helpers.h"
#include "forms_common/form_controls.h"
#include "shell/k_c_setting_window.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString CardText = QStringLiteral(
    "اين كارت فقط به منظره شناسايي فرد است و هيچ ارزش ديگري ندارد - براي تنظيمات اين متن به قسمت تنظيمات - تنظيمات چاپ "
    "گزارشات برويد");

class KCSettingWindow : public ShellDatabase {
protected:
    static QStringList texts(const frm_K_C_Setting& window)
    {
        QStringList shown;
        for (QWidget* box : window.TxT.elements())
            shown << MDL_Get_Text(box);
        return shown;
    }

    // Bytes stored and the size column of each pair: "logo|card|card M", each "length/size".
    static QString storedPictures()
    {
        return rows(QStringLiteral("SELECT length(Pic_Logo), Size_Logo, length(Pic_Cart), Size_Cart, length(Pic_CartM), "
                                   "Size_CartM FROM K_C_Setting"))
            .join(QLatin1Char(';'));
    }

    // Chooses the file for a picture place as a click does.
    void choose(frm_K_C_Setting& window, int place, const QString& file)
    {
        prompter.files.push_back(file);
        window.PicI_Click(place);
    }

    QString file(const QString& name, const QByteArray& bytes) { return writeFile(home->file(name), bytes); }
};

}

TEST_P(KCSettingWindow, ANewDatabaseShowsTheDefaultTextsAndNoPictures)
{
    frm_K_C_Setting window;
    EXPECT_EQ(texts(window), (QStringList{QStringLiteral("آدرس موسسه"), QStringLiteral("تذكر"), CardText,
                                          QStringLiteral("تذكر"), CardText, "", "", "", "", ""}));
    for (PictureBox* place : window.PicI.elements())
        EXPECT_TRUE(place->picture().isEmpty());
}

// The address and card texts are stored without surrounding blanks, the receipt texts as typed;
// each picture place writes the picture it shows, a place without one NULL in both columns; the
// row is never added twice, and a save over a larger picture leaves only the new bytes.
TEST_P(KCSettingWindow, SavingWritesTheTextsAndPicturesWhole)
{
    logIn(addUser({.code = 12}));
    const QByteArray logo = pictureOfSize(25000);
    const QByteArray card = pictureOfSize(9000, Qt::red);
    {
        frm_K_C_Setting window;
        window.show();
        const QStringList typed{" خيابان آزادي ", " عنوان ", " متن\nكارت ", " ع ", " م ", " حديث ", " تذكر ", " امضاء 1 ",
                                "امضاء\n2", " "};
        for (int i = 0; i < typed.size(); ++i)
            MDL_Set_Text(window.TxT[i], typed[i]);
        prompter.files.push_back(QString());  // a cancelled first choice starts in the program folder
        window.PicI_Click(0);
        EXPECT_EQ(window.PicI[0]->toolTip(), MDL_Program_Folder());
        choose(window, 0, file("logo.png", logo));
        choose(window, 2, file("card.png", card));
        EXPECT_EQ(window.PicI[2]->toolTip(), home->file("card.png"));
        window.CmdSave_Click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_St, Add_Company, Titr_Cart, Matn_Cart, Titr_CartM, Matn_CartM, Matn_R_Hadis, "
                                  "Matn_R_Tazakor, Matn_R_Emza1, Matn_R_Emza2, Matn_R_Emza3 FROM K_C_Setting")),
              QStringList{QStringLiteral("-10|خيابان آزادي|عنوان|متن\nكارت|ع|م| حديث | تذكر | امضاء 1 |امضاء\n2| ")});
    EXPECT_EQ(storedPictures(), QStringLiteral("25000|25000|-|-|9000|9000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Pic_Logo FROM K_C_Setting")).toByteArray(), logo);
    EXPECT_EQ(operationRows(), QStringList{QString::number(g_ID_U) + QStringLiteral("||WS-1|0|تنظيمات چاپ گزارشات|5")});

    // Saved again untouched, the pictures shown go back as they are; then a smaller one replaces
    // the logo.
    const QByteArray smaller = pictureOfSize(20000, Qt::blue);
    {
        frm_K_C_Setting window;
        EXPECT_EQ(window.PicI[0]->picture(), logo);
        EXPECT_EQ(window.PicI[2]->picture(), card);
        window.CmdSave_Click();
        EXPECT_EQ(storedPictures(), QStringLiteral("25000|25000|-|-|9000|9000"));
        choose(window, 0, file("smaller.png", smaller));
        window.CmdSave_Click();
    }
    EXPECT_EQ(storedPictures(), QStringLiteral("20000|20000|-|-|9000|9000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Pic_Logo FROM K_C_Setting")).toByteArray(), smaller);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_C_Setting")).toInt(), 1);
}

// Cancelling the picture chooser empties that place, and Save clears its two columns only.
TEST_P(KCSettingWindow, CancellingThePictureChooserRemovesThePicture)
{
    logIn(addUser({.code = 12}));
    {
        frm_K_C_Setting window;
        choose(window, 0, file("logo.png", pictureOfSize(25000)));
        choose(window, 2, file("card.png", pictureOfSize(9000, Qt::red)));
        window.CmdSave_Click();
    }
    ASSERT_EQ(storedPictures(), QStringLiteral("25000|25000|-|-|9000|9000"));
    frm_K_C_Setting window;
    prompter.files.push_back(QString());
    window.PicI_Click(0);
    EXPECT_TRUE(window.PicI[0]->picture().isEmpty());
    EXPECT_FALSE(window.PicI[2]->picture().isEmpty());
    window.CmdSave_Click();
    EXPECT_EQ(storedPictures(), QStringLiteral("-|-|-|-|9000|9000"));
}

// A file that cannot be stored is refused with its message and the place keeps its picture.
TEST_P(KCSettingWindow, AFileThatIsNoStorablePictureIsRefused)
{
    const QByteArray kept = pictureOfSize(3000);
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {home->file("missing.png"), QStringLiteral("فايل تصوير پيدا نشد:\n")},
        {home->file("Data"), QStringLiteral("فايل تصوير پيدا نشد:\n")},
        {file("text.png", "not a picture at all"), QStringLiteral("اين فايل تصوير نيست يا تصوير آن خراب است:\n")},
        {file("empty.png", QByteArray()), QStringLiteral("اين فايل تصوير نيست يا تصوير آن خراب است:\n")},
        {file("cut.png", pictureOfSize(0).left(30)), QStringLiteral("اين فايل تصوير نيست يا تصوير آن خراب است:\n")},
        {file("large.png", pictureOfSize(MaxPictureBytes + 1)),
         QStringLiteral("حجم فايل تصوير بيشتر از 2 مگابايت است؛ تصوير كوچكتري انتخاب كنيد:\n")},
    };
    frm_K_C_Setting window;
    choose(window, 1, file("kept.png", kept));
    for (const auto& c : cases) {
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        choose(window, 1, c.file);
        EXPECT_EQ(prompter.texts(), QStringList{c.message + c.file});
        EXPECT_EQ(window.PicI[1]->picture(), kept) << c.file.toStdString();
        EXPECT_EQ(window.PicI[1]->toolTip(), home->file("kept.png"));
    }
    // The largest file that is taken.
    const QByteArray largest = pictureOfSize(MaxPictureBytes);
    choose(window, 1, file("largest.png", largest));
    EXPECT_EQ(window.PicI[1]->picture(), largest);
}

// Without the row the window opens empty; a save adds it with its key, once.
TEST_P(KCSettingWindow, AMissingRowIsAddedOnce)
{
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM K_C_Setting")));
    for (int save = 0; save < 2; ++save) {
        frm_K_C_Setting window;
        EXPECT_EQ(texts(window)[0], save == 0 ? QString() : QStringLiteral("آدرس"));
        MDL_Set_Text(window.TxT[0], QStringLiteral("آدرس"));
        window.CmdSave_Click();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_St, Add_Company, Size_Logo FROM K_C_Setting")),
              QStringList{QStringLiteral("-10|آدرس|-")});
}

// Texts longer than their columns stop at the columns' widths in the boxes, so both engines
// take the save; NULL texts show as empty boxes, and stored bytes that hold no picture show
// none and are cleared by the next save.
TEST_P(KCSettingWindow, BoxesTakeWhatTheirColumnsTakeAndBadValuesDoNotStopTheWindow)
{
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Titr_Cart = NULL, Pic_Cart = ?, Size_Cart = 4"),
                     {QByteArray("junk")}));
    frm_K_C_Setting window;
    EXPECT_EQ(texts(window)[1], QString());
    EXPECT_TRUE(window.PicI[1]->picture().isEmpty());
    const int widths[] = {250, 50, 500, 50, 500, 100, 100, 50, 50, 50};
    for (int i = 0; i < 10; ++i) {
        MDL_Set_Text(window.TxT[i], QString(widths[i] + 20, QChar(0x0633)));
        EXPECT_EQ(MDL_Get_Text(window.TxT[i]).size(), widths[i]) << i;
    }
    auto* signature = static_cast<QPlainTextEdit*>(window.TxT[7]);
    signature->clear();
    signature->insertPlainText(QString(45, QChar(0x0645)));
    signature->insertPlainText(QStringLiteral("پايان متن"));
    EXPECT_EQ(signature->toPlainText(), QString(45, QChar(0x0645)) + QStringLiteral("پايان"));

    window.CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT length(Add_Company), length(Matn_Cart), length(Matn_R_Hadis), "
                                  "length(Matn_R_Emza3), Pic_Cart, Size_Cart FROM K_C_Setting")),
              QStringList{QStringLiteral("250|500|100|50|-|-")});
}

// Enter moves from box to box and from the last to Save, except in the benefactors' card text,
// where it starts a new line.
TEST_P(KCSettingWindow, EnterMovesOnExceptInTheCardText)
{
    frm_K_C_Setting window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.TxT[0]->setFocus();
    for (int i = 0; i <= 9; ++i) {
        ASSERT_EQ(QApplication::focusWidget(), window.TxT[i]) << i;
        if (i == 2) {
            MDL_Set_Text(window.TxT[2], QString());
            typeText(QStringLiteral("الف"));
            QTest::keyClick(window.TxT[2], Qt::Key_Return);
            typeText(QStringLiteral("ب"));
            EXPECT_EQ(MDL_Get_Text(window.TxT[2]), QStringLiteral("الف\nب"));
            window.TxT[3]->setFocus();
            continue;
        }
        QTest::keyClick(window.TxT[i], Qt::Key_Return);
    }
    EXPECT_EQ(QApplication::focusWidget(), window.cmdSave);
}

VELMARIS_ON_EVERY_ENGINE(KCSettingWindow);
