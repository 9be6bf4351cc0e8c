/*
 * Lays out two code parts and an optional free-text box in one row and passes their keys on to the
 * derived control. That control supplies enterPressed, runFinder and lookUp, which run from
 * handlers stored on the boxes and buttons. One index serves throughout: boxes 0 and 1 are also
 * the parts with a name and a finder, while box 2 has neither.
 */
#include "controls/two_part_box.h"

#include "forms_common/form_keys.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {
const QString Joiner = QStringLiteral(" - ");
constexpr int CodeWidth = 56;
constexpr int FreeTextStretch = 2;
}

TwoPartBox::TwoPartBox(const std::array<QString, 2>& captions, const std::array<int, 2>& maxLengths,
                       const std::array<int, 2>& nameStretches, bool freeText, QWidget* parent)
    : FramedControl(parent)
{
    setProperty("handlesEnter", true);
    setProperty("handlesEscape", true);
    for (int part = 0; part < 2; ++part) {
        const CodePart parts = CodePart::make(this, captions[part], maxLengths[part], part, true);
        TxT[part] = parts.code;
        TxTHesab[part] = parts.name;
        CmdFindB[part] = parts.finder;
        Label1[part] = parts.label;
        TxT[part]->setFixedWidth(CodeWidth);
        parts.addTo(row(), 0, nameStretches[part]);
        // lookUp, runFinder and enterPressed are pure virtual here, so this constructor may only
        // store handlers that call them, not call them itself.
        MDL_Code_Box_Looks(TxT[part], [this, part] { lookUp(part); });
        connect(CmdFindB[part], &QToolButton::clicked, this, [this, part] { runFinder(part); });
    }
    if (freeText) {
        TxT[2] = new ControlBox(this);
        TxT[2]->setObjectName(QStringLiteral("TxT_2"));
        TxT[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        MDL_Code_Box_Looks(TxT[2]);
        row()->addWidget(TxT[2], FreeTextStretch);
    }
    const QList<ControlBox*> all = boxes();
    for (int box = 0; box < all.size(); ++box)
        all[box]->onKeyPress = [this, box](QKeyEvent* event) { return keyPressed(box, event); };
    setFocusProxy(TxT[0]);
}

QString TwoPartBox::Text() const
{
    // The second name alone decides: without it a first name or free text still gives an empty
    // result. Names A and B with free text 12 give "A - B - 12".
    if (TxTHesab[1]->text().isEmpty())
        return {};
    QString text = TxTHesab[0]->text() + Joiner + TxTHesab[1]->text();
    const QString free = TxT[2] ? TxT[2]->text().trimmed() : QString();
    if (!free.isEmpty())
        text += Joiner + free;
    return text;
}

QList<ControlBox*> TwoPartBox::boxes() const
{
    QList<ControlBox*> all{TxT[0], TxT[1]};
    if (TxT[2])
        all << TxT[2];
    return all;
}

bool TwoPartBox::keyPressed(int box, QKeyEvent* event)
{
    // Enter on the numeric keypad carries the keypad modifier; unless it is masked out, that key
    // fails the no-modifier test below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QList<ControlBox*> all = boxes();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            return false;
        enterPressed(box);
        return true;
    case Qt::Key_F4:
        runFinder(0);
        return true;
    case Qt::Key_Escape:
        MDL_Input_Escape(this);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // With three boxes, Tab in box 2 gives 3 and Shift+Tab in box 0 gives -1: the focus stays
        // put and the key still counts as handled.
        const int next = box + ((event->key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier)) ? -1 : 1);
        if (next >= 0 && next < all.size())
            all[next]->setFocus(Qt::TabFocusReason);
        return true;
    }
    default:
        break;
    }
    return box < 2 && MDL_Code_Box_Typed(TxT[box], event);
}

void TwoPartBox::Clear()
{
    for (ControlBox* box : boxes())
        box->clear();
    TxTHesab[0]->clear();
    TxTHesab[1]->clear();
}

QList<InputControl::Setting> TwoPartBox::leadingSettings()
{
    return {borderStyleSetting(), enabledSetting(), fontSetting()};
}
