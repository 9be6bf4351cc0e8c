#include "controls/z_price.h"

#include "core/text_direction.h"
#include "forms_common/form_keys.h"
#include "forms_common/input_helpers.h"
#include "sql/amount_words.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <limits>
#include <utility>

namespace {

// Twelve digits and three separators while the box shows the amount grouped.
constexpr int GroupedLength = Z_Price::MaxDigits + 3;

QFont boxFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("B Traffic"), QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic")});
    font.setPointSizeF(12);
    font.setBold(true);
    return font;
}

// A whole amount, or none for a text that is not one.
std::optional<qint64> wholeAmount(const QString& text, const QString& separator)
{
    QString digits;
    for (QChar c : text) {
        if (c == QLatin1Char(',') || c == QChar(0x066C) || MDL_Is_Bidi_Mark(c)
            || (!separator.isEmpty() && separator.contains(c)))
            continue;
        digits += c.isDigit() ? QChar(u'0' + c.digitValue()) : c;
    }
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    bool fits = false;
    const qint64 amount = digits.toLongLong(&fits);
    if (!number.match(digits).hasMatch() || !fits)
        return std::nullopt;
    return amount;
}

}

Z_Price::Z_Price(QWidget* parent)
    : InputControl(parent)
{
    setProperty("handlesEnter", true);
    setProperty("handlesEscape", true);
    TxT = new ControlBox(this);
    TxT->setObjectName(QStringLiteral("TxT_0"));
    TxT->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxT->setLayoutDirection(Qt::RightToLeft);
    TxT->setMaxLength(MaxDigits);
    TxT->setFont(boxFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TxT);
    setFocusProxy(TxT);
    // Wide enough for twelve grouped digits; the host may give it more.
    TxT->setMinimumWidth(QFontMetrics(TxT->font()).horizontalAdvance(QStringLiteral("000,000,000,000")) + 16);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    applyColours();
    setEnabled(false);

    TxT->onKeyPress = [this](QKeyEvent* event) { return keyPressed(event); };
    TxT->onKeyRelease = [this](QKeyEvent* event) { return keyReleased(event); };
    TxT->onFocusIn = [this] { focusEntered(); };
    TxT->onFocusOut = [this] { focusLeft(); };
    TxT->onPress = [this] {
        if (std::exchange(m_groupedUnderClick, false))
            showPlain();
    };
    TxT->onClick = [this] { raise("Click"); };
    TxT->onDoubleClick = [this] { raise("DblClick"); };
    connect(TxT, &QLineEdit::textChanged, this, [this] { textChanged(); });
}

QString Z_Price::Plain_Text(const QString& text)
{
    const std::optional<qint64> amount = wholeAmount(text, QString());
    return amount && *amount != 0 ? QString::number(*amount) : QString();
}

bool Z_Price::keyPressed(QKeyEvent* event)
{
    // Entered by a click that never reached the box itself: the amount goes plain before a key.
    if (std::exchange(m_groupedUnderClick, false))
        showPlain();
    int KeyCode = MDL_Key_Code(event);
    int Shift = MDL_Key_Shift(event);
    QPointer<Z_Price> guarded(this);
    raise("KeyDown", {&KeyCode, &Shift});
    if (!guarded)
        return true;
    if (KeyCode == 0)
        return true;
    if (KeyCode == Qt::Key_Escape) {
        MDL_Input_Escape(this);
        return true;
    }
    const int original = MDL_Key_Ascii(event);
    if (original == 0 || original == 9)
        return false;
    int KeyAscii = original;
    typed(KeyAscii);
    if (!guarded || KeyAscii == 0)
        return true;
    // Enter is the box's own: Accepted, or nothing for a required amount not typed. Left to
    // travel on, it would also press the dialog's default button after the host moved the focus.
    if (KeyAscii == 13)
        return true;
    if (KeyAscii == original)
        return false;
    if (KeyAscii > 26)
        TxT->insert(QString(QChar(char16_t(KeyAscii))));
    return true;
}

void Z_Price::typed(int& KeyAscii)
{
    QPointer<Z_Price> guarded(this);
    raise("KeyPress", {&KeyAscii});
    if (!guarded)
        return;
    if (KeyAscii > 26) {
        const QString zeros = KeyAscii == '+' ? QStringLiteral("000") : KeyAscii == '-' ? QStringLiteral("00") : QString();
        // The zeros are appended only while the amount still fits the box.
        if (!zeros.isEmpty() && Plain_Text(TxT->text()).size() + zeros.size() <= MaxDigits)
            TxT->setText(TxT->text() + zeros);
        MDL_Key_Digits(KeyAscii);
    }
    if (KeyAscii == 13) {
        if (!m_isEmpty || MDL_Val(TxT->text()) > 0)
            raise("Accepted");
    }
}

bool Z_Price::keyReleased(QKeyEvent* event)
{
    int KeyCode = MDL_Key_Code(event);
    int Shift = MDL_Key_Shift(event);
    raise("KeyUp", {&KeyCode, &Shift});
    return KeyCode == 0;
}

void Z_Price::textChanged()
{
    m_price = wholeAmount(TxT->text(), m_separator).value_or(0);
    raise("Change");
}

void Z_Price::focusEntered()
{
    // A click's press has yet to put the caret among the grouped digits the clerk sees; the
    // amount goes plain after it, keeping the caret before the digit clicked.
    m_groupedUnderClick = TxT->focusReason() == Qt::MouseFocusReason;
    if (!m_groupedUnderClick)
        showPlain();
    MDL_Text_Focus(TxT, true, TxT->focusReason());
}

void Z_Price::showPlain()
{
    const QString shown = TxT->text();
    int digitsBefore = 0;
    for (const QChar c : shown.left(TxT->cursorPosition()))
        digitsBefore += c.isDigit() ? 1 : 0;
    const QString plain = Plain_Text(shown);
    // An amount the host set may be wider than what can be typed; it is never cut.
    TxT->setMaxLength(qMax<int>(MaxDigits, plain.size()));
    TxT->setText(plain);
    TxT->setCursorPosition(qMin<int>(digitsBefore, plain.size()));
}

void Z_Price::focusLeft()
{
    m_groupedUnderClick = false;
    const QString shown = MDL_Format_Number(TxT->text(), QStringLiteral(","));
    TxT->setMaxLength(qMax<int>(GroupedLength, shown.size()));
    TxT->setText(shown);
    MDL_Text_Blur(TxT);
}

QString Z_Price::Text() const
{
    return TxT->text();
}

void Z_Price::setText(const QString& text)
{
    TxT->setText(text);
    propertyChanged("Text");
}

void Z_Price::setPrice(qint64 amount)
{
    m_price = amount;
    const QString shown = amount == 0 ? QString() : MDL_Group_Digits(amount, m_separator);
    TxT->setMaxLength(qMax<int>(GroupedLength, shown.size()));
    TxT->setText(QString::number(amount));
    TxT->setText(shown);
    propertyChanged("Price");
}

QString Z_Price::Horof()
{
    // The smallest amount has no positive twin to negate to; it is far beyond the fifteen digits
    // that have words.
    m_horof = m_price == std::numeric_limits<qint64>::min() ? QString() : MDL_Amount_Words(qAbs(m_price));
    return m_horof;
}

bool Z_Price::Locked() const
{
    return TxT->isReadOnly();
}

void Z_Price::setLocked(bool locked)
{
    TxT->setReadOnly(locked);
    propertyChanged("Locked");
}

int Z_Price::SelLength() const
{
    return int(TxT->selectedText().size());
}

void Z_Price::setSelLength(int length)
{
    const int start = TxT->hasSelectedText() ? TxT->selectionStart() : TxT->cursorPosition();
    TxT->setSelection(start, length);
    propertyChanged("SelLength");
}

QString Z_Price::ToolTipText() const
{
    return TxT->toolTip();
}

void Z_Price::setToolTipText(const QString& text)
{
    TxT->setToolTip(text);
    propertyChanged("ToolTipText");
}

void Z_Price::setBackColor(const QColor& colour)
{
    m_backColor = colour;
    applyColours();
    propertyChanged("BackColor");
}

void Z_Price::setForeColor(const QColor& colour)
{
    m_foreColor = colour;
    applyColours();
    propertyChanged("ForeColor");
}

void Z_Price::applyColours()
{
    QPalette palette = TxT->palette();
    const QPalette system;
    palette.setColor(QPalette::Base, m_backColor.isValid() ? m_backColor : system.color(QPalette::Base));
    palette.setColor(QPalette::Text, m_foreColor.isValid() ? m_foreColor : system.color(QPalette::Text));
    TxT->setPalette(palette);
}

QList<InputControl::Setting> Z_Price::settings()
{
    return {
        {"BackColor", QColor(Qt::white), [this] { return QVariant(m_backColor); },
         [this](const QVariant& v) {
             m_backColor = v.value<QColor>();
             applyColours();
         }},
        {"ForeColor", QColor(), [this] { return m_foreColor.isValid() ? QVariant(m_foreColor) : QVariant(); },
         [this](const QVariant& v) {
             m_foreColor = v.value<QColor>();
             applyColours();
         }},
        enabledSetting(false),
        {"Font", QVariant(), [this] { return TxT->font() == boxFont() ? QVariant() : QVariant(TxT->font()); },
         [this](const QVariant& v) { TxT->setFont(v.canConvert<QFont>() ? v.value<QFont>() : boxFont()); }},
        {"Locked", false, [this] { return QVariant(TxT->isReadOnly()); },
         [this](const QVariant& v) { TxT->setReadOnly(v.toBool()); }},
        {"SelLength", 0, [this] { return QVariant(SelLength()); },
         [this](const QVariant& v) { TxT->setSelection(TxT->cursorPosition(), v.toInt()); }},
        {"Text", QString(), [this] { return QVariant(TxT->text()); },
         [this](const QVariant& v) { TxT->setText(v.toString()); }},
        {"ToolTipText", QString(), [this] { return QVariant(TxT->toolTip()); },
         [this](const QVariant& v) { TxT->setToolTip(v.toString()); }},
        {"Price", qint64(0), [this] { return QVariant(m_price); }, [this](const QVariant& v) { m_price = v.toLongLong(); }},
        {"SP_CHR", QStringLiteral(","), [this] { return QVariant(m_separator); },
         [this](const QVariant& v) { m_separator = v.toString(); }},
        {"Horof", QString(), [this] { return QVariant(m_horof); }, [this](const QVariant& v) { m_horof = v.toString(); }},
        {"IS_Empty", true, [this] { return QVariant(m_isEmpty); }, [this](const QVariant& v) { m_isEmpty = v.toBool(); }},
    };
}

Z_Price* MDL_Create_Amount(QWidget* form, ControlArray<Z_Price>& amount, ControlArray<QLabel>& words)
{
    Z_Price* box = amount.create(form, 0);
    box->setEnabled(true);
    QLabel* label = words.create(form, 0);
    label->setWordWrap(true);
    // With the label, not the window, in the slot: a window destroyed while shown, its focus in
    // the amount box, finishes the amount after its own members are gone.
    QObject::connect(box, &Z_Price::Change, label, [label, box] { label->setText(box->Horof()); });
    return box;
}
