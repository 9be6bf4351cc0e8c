// Text pasted, dropped or committed by an input method into a box with a character rule: the
// box takes what typing the same characters would leave, by the same rule, with the caret, the
// focus and the host's events where the keys leave them.
#include "host_fixture.h"

#include "controls/z_add.h"
#include "controls/z_date.h"
#include "controls/z_meli.h"
#include "controls/z_price.h"
#include "controls/z_sh.h"
#include "forms_common/input_helpers.h"
#include "support/mouse_caret.h"
#include "support/pasting.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <functional>
#include <vector>

namespace {

// What a way of putting text in leaves: the control's text, the box with the focus and its caret,
// and the key events the host heard.
struct Entered {
    QString text;
    QWidget* focused;
    int caret;
    QStringList events;

    bool operator==(const Entered&) const = default;
};

void PrintTo(const Entered& e, std::ostream* os)
{
    *os << e.text.toStdString() << " focus " << (e.focused ? e.focused->objectName().toStdString() : "none") << " caret "
        << e.caret << " events " << e.events.join(QLatin1Char(',')).toStdString();
}

void pasteByKeys(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    pressKey(Qt::Key_V, Qt::ControlModifier);
}

class PastedText : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        digits = new QLineEdit(form.get());
        digits->setObjectName(QStringLiteral("digits"));
        MDL_Digits_Only(digits);
        number = new QLineEdit(form.get());
        number->setObjectName(QStringLiteral("number"));
        MDL_Digits_Only(number, true);
        fourDigits = new QLineEdit(form.get());
        fourDigits->setObjectName(QStringLiteral("fourDigits"));
        fourDigits->setMaxLength(4);
        MDL_Digits_Only(fourDigits);
        for (QLineEdit* box : {digits, number, fourDigits})
            box->show();
    }

    struct Kind {
        const char* what;
        QLineEdit* box;                   // where the clerk starts
        std::function<void()> reset;      // the state both ways start from (and leave the box in)
        std::function<QString()> shown;  // the control's text
    };

    // The box entered afresh by a click from the field after the controls, then the text put in.
    Entered enter(const Kind& kind, const std::function<void()>& putIn)
    {
        focus(form->TxT_0);
        kind.reset();
        focus(kind.box);
        form->events.clear();
        putIn();
        QCoreApplication::processEvents();
        auto* box = qobject_cast<QLineEdit*>(focused());
        // The paste key's own KeyPress (Ctrl+V types 22) is the only one typing does not hear.
        form->events.removeIf([](const QString& event) { return event.endsWith(QStringLiteral(" KeyPress 22")); });
        Entered entered{kind.shown(), focused(), box ? box->cursorPosition() : -1, form->events};
        kind.reset();
        return entered;
    }

    // Every kind of box with a character rule, named as the cases name it.
    std::vector<Kind> kinds()
    {
        Z_Date* date = form->Z_Date_0;
        Z_Meli* meli = form->Z_Meli_0;
        Z_Price* price = form->Z_Price_0;
        price->setEnabled(true);
        return {
            {"digits", digits, [this] { digits->setText(QStringLiteral("9")); }, [this] { return digits->text(); }},
            {"four digits", fourDigits, [this] { fourDigits->clear(); }, [this] { return fourDigits->text(); }},
            {"number", number, [this] { number->clear(); }, [this] { return number->text(); }},
            {"amount", price->TxT, [price] { price->setPrice(0); }, [price] { return price->Text(); }},
            {"record number", form->Z_SH_0->TxT, [this] { form->Z_SH_0->Clear(); },
             [this] { return form->Z_SH_0->TxT->text(); }},
            {"address code", form->Z_Add_0->TxT[0], [this] { form->Z_Add_0->Clear(); },
             [this] { return form->Z_Add_0->TxT[0]->text(); }},
            {"date", date->TxT[0], [date] { date->setText(QStringLiteral("1390/01/01")); }, [date] { return date->Text(); }},
            {"national ID", meli->TxT[0], [meli] { meli->setText(QString()); }, [meli] { return meli->Text(); }},
        };
    }

    Kind kind(const char* what)
    {
        const std::vector<Kind> all = kinds();
        return *std::find_if(all.begin(), all.end(), [what](const Kind& k) { return qstrcmp(k.what, what) == 0; });
    }

    QLineEdit* digits = nullptr;
    QLineEdit* number = nullptr;
    QLineEdit* fourDigits = nullptr;
};

// The keys typed into edit boxes while it lives, the paste key (Ctrl+V) aside.
class KeysFed : public QObject {
public:
    KeysFed() { QCoreApplication::instance()->installEventFilter(this); }
    ~KeysFed() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)
            && !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier))
            ++count;
        return false;
    }

    int count = 0;
};

TEST_F(PastedText, APasteKeepsWhatTypingTheSameKeysWould)
{
    const struct {
        const char* kind;
        QString pasted;
        QString kept;
    } cases[] = {
        {"digits", "ACC-5566", "95566"},
        {"digits", "۱۲-ab٣\n4", "91234"},
        {"four digits", "ACC-5566", "5566"},
        {"number", "12.5 kg", "12.5"},
        {"amount", "1,250,000 ريال", "1250000"},
        {"amount", "12+", "12000"},
        {"record number", "No. 42", "42"},
        {"address code", "x-7", "7"},
        {"date", "1394/07/12", "1394/07/12"},
        {"date", "date: 1405 06 09", "1405/06/09"},
        {"national ID", "001-234567-8", "001-234567-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.pasted.toStdString());
        const Kind into = kind(c.kind);
        const Entered pasted = enter(into, [&c] { pasteByKeys(c.pasted); });
        const Entered typed = enter(into, [&c] { typeText(c.pasted); });
        EXPECT_EQ(pasted, typed);
        EXPECT_EQ(pasted.text, c.kept);
    }
}

// A clipboard of megabytes (a column of values, or a value with a document after it) is typed
// no further than keys can change the box: up to the box filled, and never past a thousand
// characters. The box is left as typing the value alone leaves it, which typing the rest would
// not change.
TEST_F(PastedText, AClipboardOfMegabytesIsTypedOnlyWhileItCanChangeTheBox)
{
    constexpr int MostKeys = 1000;
    const struct {
        const char* kind;
        QString value;
        QString rest;  // repeated to megabytes after the value
        bool fills;    // the value fills the box
    } cases[] = {
        {"four digits", "ACC-5566", "\nACC-5566", true},
        {"amount", "999,999,999,999", "\n999,999,999,999", true},
        {"record number", "No. 12345678901", "\nNo. 12345678901", true},
        {"address code", "x-12345", "\nx-12345", true},
        {"date", "1394/07/12", "\n1394/07/12", true},
        {"national ID", "001-234567-8", "\n001-234567-8", true},
        {"digits", "ACC-5566", "\nsettled in full", false},
        {"number", "12.5 kg", "\nnet weight in kg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.value.toStdString());
        const Kind into = kind(c.kind);
        const QString clipboard = c.value + c.rest.repeated(4 * 1024 * 1024 / c.rest.size());
        KeysFed keys;
        const Entered pasted = enter(into, [&clipboard] { pasteByKeys(clipboard); });
        EXPECT_LE(keys.count, c.fills ? int(c.value.size()) : MostKeys);
        EXPECT_EQ(pasted, enter(into, [&c] { typeText(c.value); }));
    }
}

// Every way text comes in other than the keys, into a box whose keys an event filter takes and
// into a control's own box: the caret where the text came in, the window's focus on the box.
TEST_F(PastedText, EveryWayInTakesOnlyWhatTheKeysWould)
{
    Z_Price* price = form->Z_Price_0;
    price->setEnabled(true);
    const auto endOf = [](QLineEdit* box) {
        const std::optional<QPoint> point = caretPoint(box, int(box->text().size()));
        return point.value_or(box->rect().center());
    };
    const struct {
        const char* way;
        std::function<void(QLineEdit*, const QString&)> putIn;
        bool popup = false;  // the box loses the focus to a popup while the text comes in
    } ways[] = {
        {"Ctrl+V", [](QLineEdit*, const QString& text) { pasteByKeys(text); }},
        {"Shift+Insert",
         [](QLineEdit*, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             pressKey(Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"a drop",
         [this, &endOf](QLineEdit* box, const QString& text) {
             focus(form->TxT_0);
             EXPECT_EQ(dropText(box, endOf(box), text), Qt::CopyAction);
         }},
        {"an input method",
         [](QLineEdit* box, const QString& text) {
             QInputMethodEvent commit;
             commit.setCommitString(text);
             QCoreApplication::sendEvent(box, &commit);
         }},
        // Last: the platform the tests run on leaves no window active once a popup has gone.
        {"the box's menu",
         [&endOf](QLineEdit* box, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             const QPoint at = endOf(box);
             QContextMenuEvent request(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
             QCoreApplication::sendEvent(box, &request);
             auto* menu = box->findChild<QMenu*>();
             ASSERT_TRUE(menu);
             const QList<QAction*> actions = menu->actions();
             const auto paste = std::find_if(actions.begin(), actions.end(),
                                             [](QAction* a) { return a->text().startsWith(QStringLiteral("&Paste")); });
             ASSERT_NE(paste, actions.end());
             (*paste)->trigger();
             menu->close();
         },
         true},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        focus(digits);
        digits->setText(QStringLiteral("12"));
        way.putIn(digits, QStringLiteral("AB-3x4"));
        QCoreApplication::processEvents();
        EXPECT_EQ(digits->text(), QStringLiteral("1234"));
        EXPECT_EQ(form->focusWidget(), digits);
        EXPECT_EQ(digits->cursorPosition(), 4);

        focus(price->TxT);
        price->setPrice(0);
        way.putIn(price->TxT, QStringLiteral("1,250,000 ريال"));
        QCoreApplication::processEvents();
        EXPECT_EQ(price->Price(), 1250000);
        EXPECT_EQ(form->focusWidget(), price->TxT);
        EXPECT_EQ(price->TxT->cursorPosition(), 7);

        // A full amount, shown grouped as a click left it, takes no more but goes plain, as
        // under any key. A box that lost the focus to a popup shows it grouped, as it left it.
        focus(form->TxT_0);
        price->setPrice(999'999'999'999);
        focus(price->TxT);
        way.putIn(price->TxT, QStringLiteral("5"));
        QCoreApplication::processEvents();
        EXPECT_EQ(price->Text(), way.popup ? QStringLiteral("999,999,999,999") : QStringLiteral("999999999999"));
        focus(form->TxT_0);
    }
}

// What a date box holds once the clerk has put a date in and once he has left it, and where the
// window's focus was.
struct DateEntered {
    QString shown;
    QString left;
    QWidget* focused;

    bool operator==(const DateEntered&) const = default;
};

void PrintTo(const DateEntered& e, std::ostream* os)
{
    *os << e.shown.toStdString() << " left " << e.left.toStdString() << " focus "
        << (e.focused ? e.focused->objectName().toStdString() : "none");
}

// A date pasted is a date typed. The birthday's box, on its mark, takes a date put in by any way
// as typing it after the same click takes it: from the part pointed at on, part after part, a
// year's first two digits over the last two of the one shown, Persian and Arabic-Indic digits as
// digits. A full part the caret stands inside takes no more keys, pasted or typed.
TEST_F(PastedText, ADatePastedIsTheDateTyped)
{
    enum Part { Year, Month };
    Z_Date* date = form->Z_Date_0;
    const QString mark = QStringLiteral("1389/12/30");
    date->setMark(mark);
    const auto enterDate = [this, date, &mark](int part, bool again, const std::function<void(QLineEdit*, QPoint)>& putIn) {
        focus(form->TxT_0);
        date->setText(mark);
        ControlBox* box = date->TxT[part];
        // Already in the part, from a click that entered it: the next click puts the caret inside.
        if (again)
            clickAt(box, box->rect().center());
        putIn(box, box->rect().center());
        DateEntered entered{date->Text(), {}, form->focusWidget()};
        focus(form->TxT_0);
        entered.left = date->Text();
        return entered;
    };
    const struct {
        const char* way;
        Part part;
        bool again;  // the part had the focus already
        QString pasted;
        QString kept;  // once the box is left
    } cases[] = {
        {"Ctrl+V", Year, false, "1370/05/06", "1370/05/06"},
        {"Ctrl+V", Year, false, "13700506", "1370/05/06"},
        {"Ctrl+V", Year, false, "۱۳۷۰/۰۵/۰۶", "1370/05/06"},
        {"Ctrl+V", Year, false, "1370", "1370/12/30"},
        {"the box's menu", Year, false, "1370/05/06", "1370/05/06"},
        {"the box's menu", Year, false, "13700506", "1370/05/06"},
        {"the box's menu", Year, false, "۱۳۷۰/۰۵/۰۶", "1370/05/06"},
        {"the box's menu", Year, false, "1370", "1370/12/30"},
        {"a drop", Year, false, "1370/05/06", "1370/05/06"},
        {"a drop", Year, false, "13700506", "1370/05/06"},
        {"a drop", Year, false, "۱۳۷۰/۰۵/۰۶", "1370/05/06"},
        {"a drop", Year, false, "1370", "1370/12/30"},
        {"Ctrl+V", Year, false, "١٣٧٠/٠٥/٠٦", "1370/05/06"},
        {"Ctrl+V", Year, false, "94", "1394/12/29"},
        // A month past 12 is 12, and the day is next.
        {"a drop", Month, false, "1370/05/06", "1389/12/05"},
        {"Ctrl+V", Year, true, "1370/05/06", "1389/12/30"},
        {"a drop", Year, true, "13700506", "1389/12/30"},
        // The right button leaves the caret where it was: the part is still selected.
        {"the box's menu", Year, true, "1370/05/06", "1370/05/06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.way) + (c.again ? " again" : "") + " into part " + std::to_string(c.part) + " "
                     + c.pasted.toStdString());
        const PasteWay& way = *std::find_if(std::begin(PasteWays), std::end(PasteWays),
                                            [&c](const PasteWay& w) { return qstrcmp(w.name, c.way) == 0; });
        const DateEntered pasted
            = enterDate(c.part, c.again, [&](QLineEdit* box, QPoint at) { way.putIn(box, at, c.pasted); });
        const DateEntered typed = enterDate(c.part, c.again, [&](QLineEdit* box, QPoint at) {
            way.point(box, at);
            typeText(c.pasted);
        });
        EXPECT_EQ(pasted, typed);
        EXPECT_EQ(pasted.left, c.kept);
    }
}

// A cell copied from a spreadsheet ends in a line break, which is no Enter: the amount pasted is
// not accepted and a date's day raises no KeyLost, either of which would move the window on to its
// next field as if the clerk had pressed Enter. The focus stays in the box.
TEST_F(PastedText, TheLineEndOfACopiedCellIsNoEnter)
{
    Z_Price* price = form->Z_Price_0;
    price->setEnabled(true);
    Z_Date* date = form->Z_Date_0;
    const struct {
        const char* what;
        QLineEdit* box;
        std::function<void()> reset;
        std::function<QString()> shown;
        QString pasted;
        QString kept;        // once the box is left
        QLineEdit* focused;  // where the keys leave the focus
        QString enter;       // the event an Enter would raise
    } cases[] = {
        {"amount", price->TxT, [price] { price->setPrice(0); }, [price] { return QString::number(price->Price()); },
         "1,250,000\r\n", "1250000", price->TxT, "Z_Price_0 Accepted"},
        {"date", date->TxT[0], [date] { date->setText(QStringLiteral("1390/01/01")); }, [date] { return date->Text(); },
         "1394/07/1\r\n", "1394/07/01", date->TxT[2], "Z_Date_0 KeyLost"},
        {"date's day", date->TxT[2], [date] { date->setText(QStringLiteral("1390/01/01")); }, [date] { return date->Text(); },
         "5\r", "1390/01/05", date->TxT[2], "Z_Date_0 KeyLost"},
    };
    for (const auto& c : cases) {
        for (const PasteWay& way : PasteWays) {
            SCOPED_TRACE(std::string(c.what) + " by " + way.name);
            focus(form->TxT_0);
            c.reset();
            form->events.clear();
            way.putIn(c.box, c.box->rect().center(), c.pasted);
            EXPECT_FALSE(form->events.contains(c.enter)) << form->events.join(QLatin1Char(',')).toStdString();
            EXPECT_EQ(form->focusWidget(), c.focused);
            focus(form->TxT_0);
            EXPECT_EQ(c.shown(), c.kept);
        }
    }
}

}
