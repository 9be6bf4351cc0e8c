/*
 * Builds the framed look-up controls: a code box, the code's name and a finder button in one row.
 * CodePart::make() creates the pieces under a parent, and CodeFinderBox wires them up while its
 * subclasses supply runFinder() and codeLeft(). Keys come in two ways, from the code box through
 * onKeyPress and from the button through eventFilter(), and meet in keyPressed(). From there
 * MDL_Finder_Box_Key() picks out Enter, F4 and Esc and leaves typed characters to
 * MDL_Code_Box_Typed().
 */
#include "controls/code_part.h"

#include "forms_common/form_keys.h"
#include "forms_common/input_helpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

FramedControl::FramedControl(QWidget* parent)
    : InputControl(parent)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    outer->addWidget(m_frame);
    m_row = new QHBoxLayout(m_frame);
    m_row->setContentsMargins(2, 2, 2, 2);
    m_row->setSpacing(3);
    applyBorder();
}

void FramedControl::setBorderStyle(int style)
{
    m_borderStyle = style;
    applyBorder();
    propertyChanged("BorderStyle");
}

void FramedControl::applyBorder()
{
    // 0 hides the frame; any other value, not just 1, draws the box.
    m_frame->setFrameShape(m_borderStyle == 0 ? QFrame::NoFrame : QFrame::Box);
}

// The setter goes past setBorderStyle(), so restoring a value does not call propertyChanged().
// Both lambdas hold this and must not outlive the control.
InputControl::Setting FramedControl::borderStyleSetting()
{
    return {"BorderStyle", 0, [this] { return QVariant(m_borderStyle); },
            [this](const QVariant& v) {
                m_borderStyle = v.toInt();
                applyBorder();
            }};
}

// The parent owns the widgets; the struct only carries pointers. Index 2 gives TxT_2 and
// CmdFindB_2, plus Label1_2 and TxTHesab_2 with indexedName set, or plain Label1 and TxTHesab
// without it.
CodePart CodePart::make(QWidget* parent, const QString& caption, int maxLength, int index, bool indexedName)
{
    const QString suffix = QStringLiteral("_%1").arg(index);
    CodePart part;
    part.label = new QLabel(caption, parent);
    part.label->setObjectName(QStringLiteral("Label1") + (indexedName ? suffix : QString()));
    part.code = new ControlBox(parent);
    part.code->setObjectName(QStringLiteral("TxT") + suffix);
    part.code->setMaxLength(maxLength);
    part.code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    part.name = new QLineEdit(parent);
    part.name->setObjectName(QStringLiteral("TxTHesab") + (indexedName ? suffix : QString()));
    part.name->setReadOnly(true);
    part.name->setFocusPolicy(Qt::NoFocus);
    part.name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    part.finder = new QToolButton(parent);
    part.finder->setObjectName(QStringLiteral("CmdFindB") + suffix);
    part.finder->setText(QStringLiteral("..."));
    // Tab reaches the button but a click does not, so clicking it takes no focus from the code
    // box.
    part.finder->setFocusPolicy(Qt::TabFocus);
    return part;
}

void CodePart::addTo(QHBoxLayout* row, int codeStretch, int nameStretch) const
{
    row->addWidget(label);
    row->addWidget(code, codeStretch);
    row->addWidget(name, nameStretch);
    row->addWidget(finder);
}

CodeFinderBox::CodeFinderBox(const QString& caption, int maxLength, int codeStretch, int nameStretch, QWidget* parent)
    : FramedControl(parent)
{
    setProperty("handlesEnter", true);
    setProperty("handlesEscape", true);
    const CodePart part = CodePart::make(this, caption, maxLength, 0, false);
    TxT = part.code;
    CmdFindB = part.finder;
    TxTHesab = part.name;
    TxTHesab->setEnabled(false);
    Label1 = part.label;
    part.addTo(row(), codeStretch, nameStretch);
    setFocusProxy(TxT);
    // codeLeft() is pure virtual in this class, so it is called through a lambda at focus loss,
    // not during construction.
    MDL_Code_Box_Looks(TxT, [this] { codeLeft(); });
    TxT->onKeyPress = [this](QKeyEvent* event) { return keyPressed(event, true); };
    CmdFindB->installEventFilter(this);
    connect(CmdFindB, &QToolButton::clicked, this, [this] { runFinder(); });
}

QString CodeFinderBox::Text() const
{
    return TxTHesab->text();
}

void CodeFinderBox::setText(const QString& name)
{
    TxTHesab->setText(name);
    propertyChanged("Text");
}

void CodeFinderBox::Clear()
{
    TxT->clear();
    TxTHesab->clear();
}

void CodeFinderBox::enterPressed()
{
    if (TxT->text().isEmpty())
        runFinder();
    else
        raise("Selected");
}

bool CodeFinderBox::keyPressed(QKeyEvent* event, bool inCodeBox)
{
    return MDL_Finder_Box_Key(this, TxT, event, inCodeBox, [this] { enterPressed(); }, [this] { runFinder(); });
}

bool CodeFinderBox::eventFilter(QObject* watched, QEvent* event)
{
    // Keys not taken, such as Space, go on to the button itself.
    if (watched == CmdFindB && event->type() == QEvent::KeyPress && keyPressed(static_cast<QKeyEvent*>(event), false))
        return true;
    return FramedControl::eventFilter(watched, event);
}

InputControl::Setting CodeFinderBox::boxSetting(const char* key, QLineEdit* box)
{
    return {key, QString(), [box] { return QVariant(box->text()); },
            [box](const QVariant& v) { box->setText(v.toString()); }};
}

void MDL_Code_Box_Looks(ControlBox* box, std::function<void()> left)
{
    box->onFocusIn = [box] { MDL_Text_Focus(box, true, box->focusReason()); };
    box->onFocusOut = [box, left = std::move(left)] {
        MDL_Text_Blur(box);
        if (left)
            left();
    };
}

bool MDL_Code_Box_Typed(ControlBox* box, QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int typed = MDL_Key_Ascii(event);
    if (typed == 0 || typed == 9)
        return false;
    int KeyAscii = typed;
    MDL_Key_Digits(KeyAscii);
    // Three outcomes: an unchanged value is left for the box to type, a changed non-zero one is
    // inserted in its place, and 0 is swallowed. A Latin 5 takes the first way, a letter the last.
    if (KeyAscii == typed)
        return false;
    if (KeyAscii != 0)
        box->insert(QString(QChar(char16_t(KeyAscii))));
    return true;
}

bool MDL_Finder_Box_Key(QWidget* control, ControlBox* box, QKeyEvent* event, bool inCodeBox,
                        const std::function<void()>& enter, const std::function<void()>& finder)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enter();
        return true;
    case Qt::Key_F4:
        finder();
        return true;
    case Qt::Key_Escape:
        MDL_Input_Escape(control);
        return true;
    default:
        // From the finder button inCodeBox is false, so characters typed there do not reach the
        // code box.
        return inCodeBox && MDL_Code_Box_Typed(box, event);
    }
}
