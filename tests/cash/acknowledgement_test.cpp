#include "cash_database.h"
#include "support/longest_acknowledgement.h"

#include "cash/cash_module.h"
#include "cash/frm_resid.h"
#include "forms_common/report_support.h"
#include "report_engine/report_print_setup.h"
#include "report_engine/report_printer.h"
#include "sql/amount_words.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <algorithm>
#include <map>

namespace {

class Acknowledgement : public CashDatabase {
protected:
    // Prints the acknowledgement through its print button on the PDF printer, the printer dialog
    // accepted, into `pdf`.
    void printToPdf(frmResid& window, const QString& pdf)
    {
        MDL_Current_Printer().name = MDL_Pdf_Printer();
        MDL_Set_Modal_Showing(true);  // the printer dialog is answered through the prompter
        prompter.files.push_back(pdf);
        prompter.windows.insert(QStringLiteral("frmPrint"), [](QDialog* dialog) {
            QMetaObject::invokeMethod(dialog, "cmdPrint_Click");
            return int(QDialog::Accepted);
        });
        window.cmdPrint_Click();
        MDL_Set_Modal_Showing(false);
    }
};

ReceiptTitles titles(qint16 kind, const QString& price, qint32 number = 101, qint32 code = 150)
{
    ReceiptTitles t;
    t.Noe_Resid = kind;
    t.C_Num = number;
    t.C_Code = code;
    t.C_Price = price;
    t.C_Date = QStringLiteral("1394/06/01");
    t.C_Babat = QStringLiteral("بابت نذر");
    t.C_Kelvash = QStringLiteral("حسن");
    t.C_Name_Hesab = QStringLiteral("دسته رمضان");
    return t;
}

// The sentence of each kind, word for word: the count of sheets handed over and the description
// straight after "دريافت گرديد./"; the amount of kinds 1 and 2 in tomans, a half going to the
// even neighbour (25 rials are 2, 35 are 4); " بابت " only in kind 2; no words for an amount
// that is not a number; nothing for another kind.
TEST(AcknowledgementSentence, EachKind)
{
    const QString tail = QStringLiteral(" از دسته رمضان توسط حسن دريافت گرديد./");
    struct Case {
        qint16 kind;
        QString price;
        QString sentence;
    };
    const std::vector<Case> cases = {
        {3, QStringLiteral("7"),
         QStringLiteral("تعداد 50 برگه قبض از شماره 101 تا شماره 150 با عنوان دسته رمضان در تاريخ 1394/06/01 توسط حسن دريافت "
                        "گرديد./بابت نذر")},
        {1, QStringLiteral("25"),
         QStringLiteral("مبلغ 25 ريال  معادل ") + MDL_Amount_Words(2, QStringLiteral("تومان"))
             + QStringLiteral(" نقداً  در تاريخ 1394/06/01بابت نذر\r\n") + tail},
        {2, QStringLiteral("35"),
         QStringLiteral("مبلغ 35 ريال  معادل ") + MDL_Amount_Words(4, QStringLiteral("تومان"))
             + QStringLiteral(" نقداً  در تاريخ 1394/06/01 بابت بابت نذر\r\n") + tail},
        {1, QStringLiteral("abc"), QStringLiteral("مبلغ abc ريال  معادل  نقداً  در تاريخ 1394/06/01بابت نذر\r\n") + tail},
        {4, QStringLiteral("25"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(frmResid::sentence(titles(c.kind, c.price)), c.sentence);
    }
    EXPECT_NE(MDL_Amount_Words(2, QStringLiteral("تومان")), MDL_Amount_Words(3, QStringLiteral("تومان")));
}

// The labels of kind 3 and kind 1: number, date, title, the book's or the file's code, the
// receiver's name under the cashier caption.
TEST_P(Acknowledgement, LabelsOfTheWindow)
{
    ReceiptTitles sheets = titles(3, QStringLiteral("7"));
    sheets.Titr_Resid = QStringLiteral("تحويل قبوض چاپي");
    frmResid window(sheets);
    const QStringList expected = {
        QStringLiteral("خيريه نمونه"), QStringLiteral("شماره: 101"), QStringLiteral("تاريخ: 1394/06/01"),
        frmResid::sentence(sheets), QString(), QStringLiteral("تحويل قبوض چاپي"), QStringLiteral("امضاء دريافت كننده"),
        QStringLiteral("حسن"), QStringLiteral("حسابداري"), QStringLiteral("مدير عامل"), QStringLiteral("كد دسته قبض: 7"),
        QStringLiteral("صندوقدار")};
    for (int label = 0; label < 12; ++label) {
        if (label != 4)
            EXPECT_EQ(window.Label1[label]->text(), expected.at(label)) << label;
    }
    EXPECT_TRUE(window.Label1[4]->text().startsWith(QStringLiteral("1394/06/01 ")));
    frmResid cash(titles(1, QStringLiteral("25"), 731, 25));
    EXPECT_EQ(cash.Label1[10]->text(), QStringLiteral("كد پرونده: 25"));
}

// Print: cancelling the printer dialog keeps the window with both buttons; printing puts the
// window without its buttons on the page (here the PDF printer) and closes it.
TEST_P(Acknowledgement, PrintedAsThePictureOfTheWindow)
{
    MDL_Current_Printer().name = MDL_Pdf_Printer();
    frmResid window(titles(3, QStringLiteral("7")));
    window.show();
    MDL_Set_Modal_Showing(true);  // the printer dialog is answered through the prompter
    prompter.windows.insert(QStringLiteral("frmPrint"), ScriptedPrompter::rejected);
    window.cmdPrint_Click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.cmdPrint->isHidden());

    const QString pdf = home->file(QStringLiteral("resid.pdf"));
    printToPdf(window, pdf);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.cmdPrint->isHidden());
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5).startsWith("%PDF"));
}

// The print settings' saying, three signature captions and note stand on the acknowledgement,
// read as the window fills, each hidden while its text is empty (blanks are empty), so that an
// acknowledgement without them prints as it always did. Texts of their columns' full length wrap
// inside the window, which keeps its width: the page is the window's picture, fitted to the paper.
TEST_P(Acknowledgement, CarriesTheReceiptTextsOfThePrintSettings)
{
    const QStringList columns{QStringLiteral("Matn_R_Hadis"), QStringLiteral("Matn_R_Emza1"), QStringLiteral("Matn_R_Emza2"),
                              QStringLiteral("Matn_R_Emza3"), QStringLiteral("Matn_R_Tazakor")};
    const auto keep = [&columns](const QStringList& texts) {
        for (int column = 0; column < columns.size(); ++column)
            ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET %1 = ? WHERE ID_St = -10").arg(columns[column]),
                             {texts.value(column)}));
    };
    // Words of five letters and a blank, as many as the column holds (100, 50, 50, 50, 100).
    const auto fullLength = [](int length) {
        QStringList words;
        for (int word = 1; word * 5 - 1 <= length; ++word)
            words << QStringLiteral("w%1").arg(word, 3, 10, QLatin1Char('0'));
        return words.join(QLatin1Char(' '));
    };
    const struct {
        const char* given;
        QStringList texts;
    } cases[] = {
        {"none", {}},
        {"blanks", {QStringLiteral("  "), QStringLiteral(" "), {}, {}, QStringLiteral(" ")}},
        {"all", {QStringLiteral("هر كه نيكي كند نيكي بيند"), QStringLiteral("گواه يكم"), QStringLiteral("گواه دوم"),
                 QStringLiteral("گواه سوم"), QStringLiteral("اين رسيد را نگاه داريد")}},
        {"the second caption", {{}, {}, QStringLiteral("گواه دوم"), {}, {}}},
        {"full length", {fullLength(100), fullLength(50), fullLength(50), fullLength(50), fullLength(100)}},
    };
    QSize plainPage;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        keep(c.texts);
        frmResid window(titles(3, QStringLiteral("7")));
        window.show();
        const QList<QLabel*> labels{window.lblSaying, window.lblSignature[0], window.lblSignature[1], window.lblSignature[2],
                                    window.lblNote};
        for (int label = 0; label < labels.size(); ++label) {
            QLabel* text = labels[label];
            const bool given = !c.texts.value(label).trimmed().isEmpty();
            EXPECT_EQ(text->isHidden(), !given) << columns[label].toStdString();
            EXPECT_EQ(text->text(), given ? c.texts.value(label) : QString()) << columns[label].toStdString();
            if (!given)
                continue;
            // Whole: as tall as its wrapped lines, and inside the window.
            EXPECT_GE(text->height(), text->heightForWidth(text->width())) << columns[label].toStdString();
            EXPECT_TRUE(window.rect().contains(QRect(text->mapTo(&window, QPoint()), text->size()))) << columns[label].toStdString();
        }
        const QSize page = window.printedPage().size();
        if (plainPage.isEmpty())
            plainPage = page;
        EXPECT_EQ(page.width(), plainPage.width());
        if (QByteArray(c.given) == "blanks")
            EXPECT_EQ(page, plainPage);
        window.close();
    }
}

// The texts the window shows cut: a label less high than the lines of its text at its width, less
// wide than its longest word, reaching past the frame it stands in, or holding a carriage return
// (laid out as a character, it pushes the start of the next line past the label's edge).
QStringList cutTexts(const frmResid& window)
{
    QStringList cut;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty())
            continue;
        const QRect room = label->parentWidget()->contentsRect();
        if (label->height() < label->heightForWidth(label->width()) || label->width() < label->minimumSizeHint().width()
            || !room.contains(label->geometry()) || label->text().contains(QLatin1Char('\r')))
            cut << label->objectName();
    }
    return cut;
}

// The letters and digits of a text, sorted: what can be compared of a text and of the glyphs read
// back from a PDF, where the reader takes a right-to-left word apart letter by letter.
QString letters(const QString& text)
{
    QString found;
    for (const QChar letter : report_test::plain(text)) {
        if (letter.isLetterOrNumber())
            found += letter;
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The letters of each text the window shows, by its label's name.
std::map<QString, QString> textsOfTheWindow(const frmResid& window)
{
    std::map<QString, QString> texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&window) && !label->text().isEmpty())
            texts[label->objectName()] = letters(label->text());
    }
    return texts;
}

// The letters printed on the one page of the PDF, by the label of the window in whose place they
// stand: the window drawn at the page's width inside its margins, from the top, and as high as its
// proportions make it. Letters standing in no label's place are under "".
std::map<QString, QString> textsOnThePage(const frmResid& window, const QString& pdf)
{
    const QList<report_test::PlacedPage> pages = report_test::placedPages(pdf);
    EXPECT_EQ(pages.size(), 1);
    if (pages.size() != 1)
        return {};
    EXPECT_EQ(pages.first().size.toSize(), QPageSize(QPageSize::A4).size(QPageSize::Point));
    const QRectF printable = QPdfWriter(QString()).pageLayout().paintRect(QPageLayout::Point);
    const qreal scale = std::min(printable.width() / window.width(), printable.height() / window.height());
    std::map<QString, QString> texts;
    for (const report_test::PlacedWord& word : pages.first().words) {
        const QPointF inWindow = (word.box.center() - printable.topLeft()) / scale;
        QString place;
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->isVisibleTo(&window) && QRectF(label->mapTo(&window, QPoint()), label->size()).contains(inWindow))
                place = label->objectName();
        }
        texts[place] += word.text;
    }
    for (auto& [label, placed] : texts)
        placed = letters(placed);
    return texts;
}

// The acknowledgement the program opened, shown; nullptr when none is open.
std::unique_ptr<frmResid> shownAcknowledgement()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<frmResid*>(widget); window && window->isVisible())
            return std::unique_ptr<frmResid>(window);
    }
    return nullptr;
}

// Every line whole in the window and on the page it prints: the window drawn whole, and printed
// on the PDF printer with its text as text (not a picture of the screen enlarged), every letter of
// each label standing in that label's place, right to left as the window shows it, on an A4 page
// it takes the width of. A long name with the print settings empty; every text as long as its
// column for sheets handed over, and for cash received, whose sentence breaks its line.
TEST_P(Acknowledgement, EveryLineWholeInTheWindowAndOnThePage)
{
    MDL_Install_Cash();
    const QString longName = QStringLiteral("موسسه خيريه نيكوكاران ايران");
    ASSERT_EQ(longName.size(), 27);
    const struct {
        const char* texts;
        std::function<void()> open;
    } cases[] = {
        {"a long name",
         [&longName] {
             g_Name_Company = longName;
             MDL_Receipt_Titles(nullptr, 101, 3, QStringLiteral("7"), QStringLiteral("1394/06/01"), QStringLiteral("بابت نذر"),
                                QStringLiteral("حسن"), QStringLiteral("دسته رمضان"), 150);
         }},
        {"the longest sheets handed over",
         [] {
             ASSERT_TRUE(keepLongestReceiptTexts());
             showLongestSheetsHandedOver(nullptr);
         }},
        {"the longest cash received",
         [] {
             ASSERT_TRUE(keepLongestReceiptTexts());
             MDL_Receipt_Titles(nullptr, 100000001, 1, QStringLiteral("1,000,000,000"), QStringLiteral("1394/06/01"),
                                persianWords(100), persianWords(50) + QLatin1Char(' ') + persianWords(50), persianWords(50), 999999999);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts);
        c.open();
        const std::unique_ptr<frmResid> window = shownAcknowledgement();
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        EXPECT_EQ(cutTexts(*window), QStringList());
        EXPECT_EQ(window->printedPage().size(), window->size());
        const QString pdf = home->file(QStringLiteral("resid.pdf"));
        printToPdf(*window, pdf);
        EXPECT_EQ(textsOnThePage(*window, pdf), textsOfTheWindow(*window));
        QFile::remove(pdf);
    }
}

VELMARIS_ON_EVERY_ENGINE(Acknowledgement);

}
