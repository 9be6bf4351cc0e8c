#include "controls/parted_box.h"

#include "forms_common/input_helpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <utility>

QString MDL_Zero_Padded(const QString& part, int width)
{
    const QString trimmed = part.trimmed();
    if (trimmed.isEmpty())
        return part;
    QString digits;
    for (QChar c : trimmed) {
        if (!c.isDigit())
            return part;
        digits += QChar(u'0' + c.digitValue());
    }
    return digits.rightJustified(width, QLatin1Char('0'));
}

PartedBox::PartedBox(const QString& separator, std::array<int, 3> maxLengths, QWidget* parent)
    : InputControl(parent)
{
    // The parts read left to right in any window; each part keeps its own text direction.
    setLayoutDirection(Qt::LeftToRight);
    setAutoFillBackground(true);
    setProperty("handlesEnter", true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int part = 0; part < 3; ++part) {
        TxT[part] = new ControlBox(this);
        TxT[part]->setObjectName(QStringLiteral("TxT_%1").arg(part));
        TxT[part]->setFrame(false);
        TxT[part]->setAlignment(Qt::AlignCenter);
        TxT[part]->setMaxLength(maxLengths[part]);
        TxT[part]->setLayoutDirection(Qt::RightToLeft);
        TxT[part]->setMinimumWidth(0);
        QSizePolicy policy = TxT[part]->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        TxT[part]->setSizePolicy(policy);
        wirePart(part);
        row->addWidget(TxT[part], maxLengths[part] + 3);
        if (part < 2) {
            Label1[part] = new QLabel(separator, this);
            Label1[part]->setObjectName(QStringLiteral("Label1_%1").arg(part));
            Label1[part]->setAttribute(Qt::WA_TranslucentBackground);
            row->addWidget(Label1[part]);
        }
    }
    setFocusProxy(TxT[0]);
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    applyColours();
}

QSize PartedBox::sizeHint() const
{
    int width = 0;
    for (const ControlBox* box : TxT)
        width += box->fontMetrics().horizontalAdvance(QString(box->maxLength() + 3, QLatin1Char('0')));
    for (const QLabel* separator : Label1)
        width += separator->sizeHint().width();
    return {width, TxT[0]->sizeHint().height()};
}

void PartedBox::wirePart(int part)
{
    ControlBox* box = TxT[part];
    box->onKeyPress = [this, part](QKeyEvent* event) { return keyPressed(part, event); };
    box->onKeyRelease = [this, part](QKeyEvent* event) { return keyReleased(part, event); };
    box->onFocusIn = [this, part, box] {
        m_editing = true;
        m_clickedInto = box->focusReason() == Qt::MouseFocusReason ? part : -1;
        selectOnEntry(part);
    };
    // A completed part does not move the focus on: the user is leaving it already.
    box->onFocusOut = [this, part] {
        m_editing = false;
        m_advancedTo = -1;
        m_clickedInto = -1;
        completePart(part);
    };
    // The press of the click placed the caret; the part is selected whole once the click is done.
    box->onClick = [this, part] {
        if (std::exchange(m_clickedInto, -1) == part)
            selectOnEntry(part);
    };
    connect(box, &QLineEdit::textChanged, this, [this, part] { textChanged(part); });
    connect(box, &QLineEdit::textEdited, this, &PartedBox::Edited);
}

bool PartedBox::keyPressed(int part, QKeyEvent* event)
{
    int KeyCode = MDL_Key_Code(event);
    int Shift = MDL_Key_Shift(event);
    QPointer<PartedBox> guarded(this);
    raise("KeyDown", {&KeyCode, &Shift});
    if (!guarded)
        return true;
    if (KeyCode == 0)
        return true;
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        m_arrowFrom = TxT[part]->hasSelectedText() ? -1 : TxT[part]->cursorPosition();
    const int typed = MDL_Key_Ascii(event);
    if (typed == 0 || typed == 9)
        return false;
    int KeyAscii = typed;
    MDL_Key_Digits(KeyAscii);
    raise("KeyPress", {&KeyAscii});
    if (!guarded)
        return true;
    if (KeyAscii == 0)
        return true;
    if (KeyAscii == 13) {
        if (std::exchange(m_advancedTo, -1) == part)
            return true;
        if (part < 2)
            moveTo(part + 1);
        else
            raise("KeyLost");
        return true;
    }
    m_advancedTo = -1;
    if (KeyAscii == typed)
        return false;
    if (KeyAscii > 26)
        TxT[part]->insert(QString(QChar(char16_t(KeyAscii))));
    return true;
}

// An arrow that cannot move the caret any further crosses to the part on that side: the parts
// hold digits, which run left to right, so the left edge of a part is its first position.
bool PartedBox::keyReleased(int part, QKeyEvent* event)
{
    const ControlBox* box = TxT[part];
    const int from = m_arrowFrom;
    m_arrowFrom = -1;
    if (event->key() == Qt::Key_Left && part > 0 && from == 0 && box->cursorPosition() == 0) {
        moveTo(part - 1);
        return true;
    }
    if (event->key() == Qt::Key_Right && part < 2 && from == box->text().size()
        && box->cursorPosition() == box->text().size()) {
        moveTo(part + 1);
        return true;
    }
    return false;
}

void PartedBox::textChanged(int part)
{
    if (boundPart(part))
        return;
    if (m_editing && part < 2 && TxT[part]->text().size() == TxT[part]->maxLength() && TxT[part + 1]->isEnabled()) {
        moveTo(part + 1);
        m_advancedTo = part + 1;
    }
    raise("Change");
}

void PartedBox::moveTo(int part)
{
    TxT[part]->setFocus(Qt::OtherFocusReason);
}

void PartedBox::selectOnEntry(int part)
{
    TxT[part]->selectAll();
}

void PartedBox::writePart(int part, const QString& text)
{
    TxT[part]->setText(text);
}

void PartedBox::setBackColor(const QColor& colour)
{
    m_backColor = colour;
    applyColours();
    propertyChanged("BackColor");
}

void PartedBox::setForeColor(const QColor& colour)
{
    m_foreColor = colour;
    applyColours();
    propertyChanged("ForeColor");
}

// The sheet goes on as the box is first polished, before it is laid out or drawn: a window
// opened to be read or saved through never pays for it.
bool PartedBox::event(QEvent* event)
{
    const bool handled = InputControl::event(event);
    if (event->type() == QEvent::Polish)
        applyColours();
    return handled;
}

// The parts and their separators read as one field on the control's colours, whatever the
// window's skin draws for edit boxes and labels.
void PartedBox::applyColours()
{
    if (!testAttribute(Qt::WA_WState_Polished))
        return;
    const QPalette system;
    const QColor back = m_backColor.isValid() ? m_backColor : system.color(QPalette::Base);
    const QColor text = m_foreColor.isValid() ? m_foreColor : system.color(QPalette::Text);
    setStyleSheet(QStringLiteral("PartedBox { border: 1px solid %1; border-radius: 3px; background: %2; }"
                                 "QLineEdit, QLabel { border: none; padding: 3px 0px; margin: 0px; background: transparent; color: %3; }")
                      .arg(system.color(QPalette::Mid).name(), back.name(), text.name()));
}

InputControl::Setting PartedBox::backColorSetting()
{
    return {"BackColor", QColor(), [this] { return m_backColor.isValid() ? QVariant(m_backColor) : QVariant(); },
            [this](const QVariant& value) {
                m_backColor = value.value<QColor>();
                applyColours();
            }};
}

InputControl::Setting PartedBox::foreColorSetting()
{
    return {"ForeColor", QColor(), [this] { return m_foreColor.isValid() ? QVariant(m_foreColor) : QVariant(); },
            [this](const QVariant& value) {
                m_foreColor = value.value<QColor>();
                applyColours();
            }};
}
