/*
 * Checks how switching a form between browsing and entry, and clearing it, treat controls found by
 * their object names. The mode call flips enabled states and moves the cancel button, so a test's
 * expectations depend on how many times it has been called and on the state the form started in.
 * Clearing empties entry controls but leaves the mode alone. Fixture tests use a complete form,
 * while the others build small widgets by hand to isolate naming, array gaps, a missing cancel
 * button and property-based controls.
 */
#include "form_fixture.h"

#include "forms_common/form_controls.h"
#include "forms_common/standard_controls.h"

#include <QPixmap>

namespace {

// One column serves both states: the value is expected after the first mode call and its opposite
// after the second. This holds only for controls that flip on both calls.
struct Expected {
    const char* name;
    bool enabledInEntry;
};

// After one call of MDL_Form_Mode on a form designed in its browse state.
const Expected EntryState[] = {
    {"cmdNew", false},  {"cmdExit", false}, {"cmdEdit", false},  {"cmdDelete", false}, {"cmdPrint", false},
    {"MSH", false},     {"cmdSave", true},  {"cmdCancel", true}, {"TxT_0", true},      {"TxT_1", true},
    {"TxT_2", true},    {"Z_Date_0", true},   {"Z_Date_1", true}, {"Combox_0", true},  {"Combox_1", true},   {"CheBox_0", true},
    {"ChBox_0", true},  {"PicI_0", true},
};

// Callers dereference the result at once, so a name put in the table must exist on the fixture's
// form.
QWidget* named(QWidget* form, const char* name)
{
    return FormControls(form).single(QLatin1String(name));
}

}

TEST_F(ShownForm, ModeFlipsEveryStandardControlAndTheCancelButton)
{
    MDL_Form_Mode(form.get());
    for (const Expected& row : EntryState)
        EXPECT_EQ(named(form.get(), row.name)->isEnabled(), row.enabledInEntry) << row.name;
    EXPECT_TRUE(form->cmdFind->isEnabled());  // not a name the states handle
    EXPECT_EQ(MDL_Cancel_Button(form.get()), form->cmdCancel);
    EXPECT_EQ(focused(), form->TxT[0]);

    // The second call must undo the first, which is why the same table is read negated and the
    // cancel role returns to the exit button.
    MDL_Form_Mode(form.get());
    for (const Expected& row : EntryState)
        EXPECT_EQ(named(form.get(), row.name)->isEnabled(), !row.enabledInEntry) << row.name;
    EXPECT_EQ(MDL_Cancel_Button(form.get()), form->cmdExit);
}

TEST_F(ShownForm, ModeFlipsStatesItDoesNotSetThem)
{
    MDL_Form_Mode(form.get());
    // The first call enabled this box, so disabling it here makes the next flip enable it while
    // its neighbour TxT_1 goes from enabled to disabled. Code that set fixed states would leave
    // both disabled.
    form->TxT[2]->setEnabled(false);  // the form's own decision between two calls
    MDL_Form_Mode(form.get());
    EXPECT_TRUE(form->TxT[2]->isEnabled());
    EXPECT_FALSE(form->TxT[1]->isEnabled());
}

TEST_F(ShownForm, ClearEmptiesEntryControlsAndShowsTodayInDateBoxes)
{
    // Entry state comes first so that the save button is enabled, and the last check can show that
    // clearing did not flip it back.
    MDL_Form_Mode(form.get());
    form->TxT[1]->setText(QStringLiteral("احمد"));
    form->Z_Date[1]->setText(QStringLiteral("1390/01/01"));
    form->Combox[0]->setCurrentIndex(1);
    form->Combox[1]->setCurrentIndex(1);
    form->CheBox[0]->setChecked(true);
    form->ChBox[0]->setChecked(true);
    QPixmap picture(4, 4);
    picture.fill(Qt::red);
    form->PicI[0]->setPixmap(picture);
    form->PicI[0]->setToolTip(QStringLiteral("/tmp/a.jpg"));

    MDL_Form_Clear(form.get());

    EXPECT_EQ(form->TxT[1]->text(), QString());
    EXPECT_EQ(form->Z_Date[1]->text(), g_Today);
    EXPECT_EQ(form->Combox[0]->currentIndex(), -1);
    EXPECT_EQ(form->Combox[0]->currentText(), QString());
    EXPECT_EQ(form->Combox[1]->currentIndex(), -1);  // takes no free text: no item chosen
    EXPECT_FALSE(form->CheBox[0]->isChecked());
    EXPECT_TRUE(form->ChBox[0]->isChecked());  // kept from record to record
    EXPECT_TRUE(form->PicI[0]->pixmap().isNull());
    EXPECT_EQ(form->PicI[0]->toolTip(), QString());
    EXPECT_TRUE(form->cmdSave->isEnabled());  // the state stays
}

TEST(StandardControls, AFormWithoutTheNamesIsLeftAlone)
{
    QWidget form;
    auto* box = new QLineEdit(QStringLiteral("متن"), &form);
    box->setObjectName(QStringLiteral("txtName"));
    auto* button = new QPushButton(&form);
    button->setObjectName(QStringLiteral("cmdApply"));
    // Both calls run before the checks, and the box starts enabled and filled, so either a flip or
    // a clear reaching it would show.
    MDL_Form_Mode(&form);
    MDL_Form_Clear(&form);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(box->text(), QStringLiteral("متن"));
}

// An array is visited at the indexes below its element count: a gap is skipped and an element
// beyond the count is never reached.
TEST(StandardControls, ArraysWithGapsVisitOnlyIndexesBelowTheCount)
{
    struct Case {
        QList<int> elements;
        QList<int> handled;
    };
    // With {0, 2} the count is two, so indexes 0 and 1 are visited: box 0 is handled, 1 is a gap
    // and box 2 stays untouched. With {1} only index 0 is visited, so its single box is not
    // reached.
    const Case cases[] = {
        {{0, 2}, {0}},
        {{0, 1, 3}, {0, 1}},
        {{1}, {}},
        {{0, 1, 2}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        QWidget form;
        QMap<int, QLineEdit*> boxes;
        for (int i : c.elements) {
            boxes[i] = new QLineEdit(QStringLiteral("x"), &form);
            boxes[i]->setObjectName(QStringLiteral("TxT_%1").arg(i));
        }
        MDL_Form_Mode(&form);
        MDL_Form_Clear(&form);
        for (int i : c.elements) {
            const bool handled = c.handled.contains(i);
            // Boxes start enabled and holding "x", so one flip leaves a handled box disabled and
            // the clear leaves it empty.
            EXPECT_EQ(boxes[i]->isEnabled(), !handled) << "element " << i;
            EXPECT_EQ(boxes[i]->text().isEmpty(), handled) << "element " << i;
        }
    }
}

TEST(StandardControls, NamesCompareWithoutRegardToCase)
{
    QWidget form;
    auto* save = new QPushButton(&form);
    save->setObjectName(QStringLiteral("CmdSave"));
    auto* text = new QLineEdit(&form);
    text->setObjectName(QStringLiteral("txt_0"));
    MDL_Form_Mode(&form);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(text->isEnabled());
}

TEST(StandardControls, ModeWithoutCancelButtonLeavesExitAsItIs)
{
    QWidget form;
    auto* exit = new QPushButton(&form);
    exit->setObjectName(QStringLiteral("cmdExit"));
    // The role is assigned beforehand because there is no cmdCancel to take it over; two mode
    // calls cover both directions of the switch.
    MDL_Set_Cancel_Button(&form, exit);
    MDL_Form_Mode(&form);
    MDL_Form_Mode(&form);
    EXPECT_EQ(MDL_Cancel_Button(&form), exit);
}

// Input controls are reached through their Text property and Clear() only.
class InputControlDouble : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QVariant ID_K READ idK WRITE setIdK)
public:
    using QWidget::QWidget;
    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    QVariant idK() const { return m_idK; }
    void setIdK(const QVariant& value) { m_idK = value; }
    // Counts calls, so a test can tell a control cleared by its method from one emptied through a
    // property.
    int clears = 0;
    Q_INVOKABLE void Clear() { ++clears; }

private:
    // Both members start with a value, so a property that was never written cannot pass as
    // cleared.
    QString m_text = QStringLiteral("old");
    QVariant m_idK = 5;
};

TEST(StandardControls, ClearReachesInputControlsThroughTheirMembers)
{
    // The date differs from both the double's starting "old" and an empty text, so the date check
    // proves a write of today rather than a plain emptying.
    g_Today = QStringLiteral("1394/06/01");
    QWidget form;
    auto make = [&form](const char* name) {
        auto* control = new InputControlDouble(&form);
        control->setObjectName(QLatin1String(name));
        return control;
    };
    auto* date = make("Z_Date_0");
    auto* price = make("Z_Price_0");
    auto* goods = make("Z_Kala_0");
    auto* select = make("Z_Select_0");
    auto* record = make("Z_SH_0");
    auto* address = make("Z_Add_0");
    auto* group = make("Z_Groh1");
    MDL_Form_Clear(&form);
    EXPECT_EQ(date->text(), g_Today);
    EXPECT_EQ(price->text(), QString());
    // This control is emptied by writing an invalid value to ID_K, and its count of zero below
    // confirms that Clear() is not used for it.
    EXPECT_FALSE(goods->idK().isValid());
    for (auto* control : {select, record, address, group})
        EXPECT_EQ(control->clears, 1) << control->objectName().toStdString();
    EXPECT_EQ(goods->clears, 0);
}

#include "standard_controls_test.moc"
