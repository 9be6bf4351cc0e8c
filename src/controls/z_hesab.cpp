/*
 * Holds an account code and a heading code and leads the user from the first to the second. Enter
 * on a filled account box moves to the heading, and on a filled heading box raises Selected; an
 * empty box goes to runFinder(), which fills it from the shared Sel_OK and Sel_ID.
 */
#include "controls/z_hesab.h"

#include "forms_common/code_picker.h"

#include <QLineEdit>

namespace {

namespace ZHesabTexts {
const QString Account = QStringLiteral("حساب");
const QString Heading = QStringLiteral("سرفصل");
}

constexpr int AccountLength = 20;
constexpr int HeadingLength = 6;

}

Z_Hesab::Z_Hesab(QWidget* parent)
    : TwoPartBox({ZHesabTexts::Account, ZHesabTexts::Heading}, {AccountLength, HeadingLength}, {5, 2}, false, parent)
{
}

void Z_Hesab::setZ_ID(const QVariant& value)
{
    // The value itself is not kept. Only its being null or not matters: null clears the whole
    // control, anything else just the heading code.
    if (!value.isValid() || value.isNull())
        Clear();
    else
        TxT[Heading]->clear();
    propertyChanged("z_ID");
}

QString Z_Hesab::z_ID_H() const
{
    return TxT[Account]->text();
}

void Z_Hesab::setZ_ID_H(const QString& code)
{
    TxT[Account]->setText(code);
    propertyChanged("z_ID_H");
}

QString Z_Hesab::z_ID_SFH() const
{
    return TxT[Heading]->text();
}

void Z_Hesab::setZ_ID_SFH(const QString& code)
{
    TxT[Heading]->setText(code);
    propertyChanged("z_ID_SFH");
}

void Z_Hesab::enterPressed(int box)
{
    if (TxT[box]->text().isEmpty())
        runFinder(box);
    else if (box == Account)
        TxT[Heading]->setFocus(Qt::OtherFocusReason);
    else
        raise("Selected");
}

void Z_Hesab::runFinder(int part)
{
    // A heading is taken only once the account's name box has text; the account code alone is not
    // enough.
    if ((part == Heading && TxTHesab[Account]->text().isEmpty()) || !Sel_OK)
        return;
    // Filling the heading raises nothing; Selected follows from the next Enter.
    TxT[part]->setText(QString::number(Sel_ID));
    if (part == Account)
        TxT[Heading]->setFocus(Qt::OtherFocusReason);
}

QList<InputControl::Setting> Z_Hesab::settings()
{
    // These setters write the boxes directly, without the propertyChanged call of setZ_ID_H and
    // setZ_ID_SFH.
    QList<Setting> all = leadingSettings();
    all << Setting{"z_ID_H", QString(), [this] { return QVariant(TxT[Account]->text()); },
                   [this](const QVariant& v) { TxT[Account]->setText(v.toString()); }}
        << Setting{"z_ID_SFH", QString(), [this] { return QVariant(TxT[Heading]->text()); },
                   [this](const QVariant& v) { TxT[Heading]->setText(v.toString()); }};
    return all;
}
