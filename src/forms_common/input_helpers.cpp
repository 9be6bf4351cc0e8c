#include "forms_common/input_helpers.h"

#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/prompter.h"
#include "core/text_direction.h"
#include "forms_common/caret_focus.h"
#include "forms_common/form_controls.h"
#include "forms_common/inserted_text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

namespace InputHelpersTexts {
const QString Incomplete = QStringLiteral("لطفاً اطلاعات را كامل كنيد");
const QString BelowLimit = QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است");
const QString AboveLimit = QStringLiteral("مقدار ورودي شما بيشتر از حد مجاز است");
const QString RecordGone = QStringLiteral("اين اطلاعات در ايستگاه كاري ديگري حذف شده است و ذخيره نشد");
const QString AllItems = QStringLiteral("همه موارد");
}

// The VB-style error number of "object does not support this property".
constexpr qint32 NoSuchProperty = 438;
constexpr double RequiredMinimum = 0.001;
constexpr int SelectLength = 255;

// Latin for Latin, Persian and Arabic-Indic digits; -1 for anything else.
int digitValue(QChar c)
{
    if (!c.isDigit())
        return -1;
    return c.digitValue();
}

const QString FocusLook = QStringLiteral("background-color: #F5FED3;");
const QString FocusBoldLook = QStringLiteral("background-color: #F5FED3; font-weight: bold;");
const QString BlurLook = QStringLiteral("background-color: #FFFFFF; font-weight: normal;");

// The look said of the box alone, by its exact class: a sheet without a selector reaches the
// box's children too, and the menu its right click opens would take the box's light ground under
// the skin's menu text, which is light on a dark skin.
void applyOwnLook(QWidget* control, const QString& look)
{
    const QString kind = QString::fromLatin1(control->metaObject()->className()).replace(QLatin1String("::"), QLatin1String("--"));
    control->setStyleSheet(QLatin1Char('.') + kind + QStringLiteral(" { ") + look + QStringLiteral(" }"));
}

// Set while a box is out of focus only because its window is (a message box, another window or
// a popup is in front): it is still its window's focus box, and the clerk comes back to it.
constexpr char LeftWithWindowProperty[] = "mdlLeftWithWindow";

// A click puts the caret where the clerk pointed: selecting the text then would make his next
// key replace all of it. Coming back to the window finds the box as he left it. Every other way
// in (Tab, Shift+Tab, Enter moving on, the program, a window opening) selects the text, so that
// what is typed replaces it.
bool focusSelects(const QWidget* control, Qt::FocusReason reason)
{
    if (reason == Qt::MouseFocusReason)
        return false;
    const bool comingBack = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    return !(comingBack && control->property(LeftWithWindowProperty).toBool());
}

void selectText(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setSelection(0, qMin(SelectLength, int(edit->text().size())));
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        edit->selectAll();
    else if (auto* edit = qobject_cast<QTextEdit*>(control))
        edit->selectAll();
}

constexpr char BoldFocusProperty[] = "mdlBoldFocusLook";
// Set while the program hands a box the focus to go on typing at the end of its text.
constexpr char CaretAtEndProperty[] = "mdlCaretAtEnd";
// Counts the box's focus changes: the selection due for one visit never lands on a later one.
constexpr char FocusVisitProperty[] = "mdlFocusVisit";

int nextFocusVisit(QWidget* control)
{
    const int visit = control->property(FocusVisitProperty).toInt() + 1;
    control->setProperty(FocusVisitProperty, visit);
    return visit;
}

void applyFocusLook(QWidget* control, bool bold)
{
    applyOwnLook(control, bold ? FocusBoldLook : FocusLook);
}

void putCaretAtEnd(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->end(false);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        edit->moveCursor(QTextCursor::End);
    else if (auto* edit = qobject_cast<QTextEdit*>(control))
        edit->moveCursor(QTextCursor::End);
}

class FocusLookFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* control = qobject_cast<QWidget*>(watched);
        if (control && event->type() == QEvent::FocusIn) {
            const int visit = nextFocusVisit(control);
            const bool bold = control->property(BoldFocusProperty).toBool();
            if (control->property(CaretAtEndProperty).toBool()) {
                control->setProperty(CaretAtEndProperty, QVariant());
                putCaretAtEnd(control);
                applyFocusLook(control, bold);
                return false;
            }
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Qt places the cursor after focus-in handling; select once that is done.
            if (focusSelects(control, reason)) {
                QPointer<QWidget> guarded(control);
                QTimer::singleShot(0, control, [guarded, visit] {
                    if (guarded && guarded->hasFocus() && guarded->property(FocusVisitProperty).toInt() == visit)
                        selectText(guarded);
                });
            }
            MDL_Text_Focus(control, bold, reason);
        } else if (control && event->type() == QEvent::FocusOut) {
            nextFocusVisit(control);
            MDL_Text_Blur(control);
        }
        return false;
    }
};

class DigitFilter : public QObject {
public:
    DigitFilter(bool allowPoint, QObject* parent)
        : QObject(parent)
        , m_allowPoint(allowPoint)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const int typed = key->text().at(0).unicode();
        int code = typed;
        if (m_allowPoint)
            MDL_Key_Number(code);
        else
            MDL_Key_Digits(code);
        if (code == typed)
            return false;
        if (code != 0) {
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                box->insert(QString(QChar(code)));
        }
        return true;
    }

private:
    bool m_allowPoint;
};

void keyFilter(int& KeyAscii, const QString& allowed)
{
    if (KeyAscii <= 26)
        return;
    if (KeyAscii > 0xFFFF) {
        KeyAscii = 0;
        return;
    }
    const QChar typed{char16_t(KeyAscii)};
    const int digit = digitValue(typed);
    if (digit >= 0)
        KeyAscii = '0' + digit;
    else if (!allowed.contains(typed))
        KeyAscii = 0;
}

// A value as a whole number for display: numbers as they are (fractions rounded), texts with
// their group separators removed; nullopt for a text that is not a number.
std::optional<qint64> wholeNumberOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return std::llround(value.toDouble());
    default:
        break;
    }
    QString latin;
    for (QChar c : value.toString().trimmed()) {
        if (c == QLatin1Char(',') || c == QChar(0x066C) || c == QChar(0x060C) || MDL_Is_Bidi_Mark(c))
            continue;
        const int digit = digitValue(c);
        latin += digit >= 0 ? QChar('0' + digit) : c;
    }
    bool ok = false;
    const qint64 whole = latin.toLongLong(&ok);
    if (ok)
        return whole;
    const double number = latin.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return std::llround(number);
}

// "Text files|*.txt|All|*.*" -> "Text files (*.txt);;All (*.*)"; Qt filters pass unchanged.
QString qtFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))
                       + QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

}

// A whole number of at most this many digits is read without the text conversion: it fits a
// qint64, and its conversion to double rounds as the text's would (a grid's cells are read by
// the thousand).
constexpr int WholeDigits = 18;

double MDL_Val(const QString& text)
{
    // A cell's code or count is almost always plain Latin digits: read in one pass, anything else
    // (a sign, a space, a mark, other digits, a point, too many digits) read the long way below.
    {
        qint64 plain = 0;
        qsizetype at = 0;
        for (const qsizetype size = text.size(); at < size && at < WholeDigits; ++at) {
            const char16_t u = text.at(at).unicode();
            if (u < u'0' || u > u'9')
                break;
            plain = plain * 10 + (u - u'0');
        }
        if (at > 0 && at == text.size())
            return double(plain);
    }
    // Gathered on the stack: most texts are whole numbers and never need the text conversion.
    QVarLengthArray<QChar, 32> number;
    bool point = false;
    bool started = false;
    bool negative = false;
    int digits = 0;
    qint64 whole = 0;
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
            || MDL_Is_Bidi_Mark(c))
            continue;
        if (!started && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            number.append(c);
            negative = c == QLatin1Char('-');
            started = true;
            continue;
        }
        const int digit = digitValue(c);
        if (digit >= 0) {
            number.append(QChar('0' + digit));
            if (!point && ++digits <= WholeDigits)
                whole = whole * 10 + digit;
        } else if (c == QLatin1Char('.') && !point) {
            number.append(c);
            point = true;
        } else {
            break;
        }
        started = true;
    }
    if (!point && digits > 0 && digits <= WholeDigits)
        return negative ? -double(whole) : double(whole);
    bool ok = false;
    const double value = QString(number.constData(), number.size()).toDouble(&ok);
    return ok ? value : 0.0;
}

qint64 MDL_Box_Number(const QLineEdit* box)
{
    // The digits at the start (Persian and Arabic-Indic ones too); beyond what 64 bits hold the
    // number is larger than any column.
    constexpr qint64 Largest = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (const QChar c : box->text().trimmed()) {
        const int digit = c.digitValue();
        if (digit < 0)
            break;
        if (value > (Largest - digit) / 10)
            return Largest;
        value = value * 10 + digit;
    }
    return value;
}

void MDL_Show_Next_Code(QLineEdit* box, const QString& keyColumn, const QString& table, qint64 first)
{
    const QVariant next = MDL_Max_Data(Con_H, keyColumn, table, first);
    box->setText(next.isValid() ? next.toString() : QString());
}

QString MDL_Stored_Letters(const QString& text)
{
    QString stored = text;
    stored.replace(QChar(0x06CC), QChar(0x064A)).replace(QChar(0x06A9), QChar(0x0643));
    return stored;
}

std::optional<qint32> MDL_Whole_Int32(double value)
{
    if (value != std::floor(value) || value < std::numeric_limits<qint32>::min()
        || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

bool MDL_Check_Required(QWidget* control, CheckRule rule)
{
    if (!control || !MDL_Has_Text(control)) {
        MDL_Error_Handler(control ? control->window() : nullptr, NoSuchProperty,
                          QStringLiteral("Object doesn't support this property or method"),
                          QStringLiteral("MDL_Check_Required"));
        return false;
    }
    const QString text = MDL_Get_Text(control);
    QString message;
    if (rule == CheckRule::NotEmpty && text.isEmpty())
        message = InputHelpersTexts::Incomplete;
    else if (rule == CheckRule::Positive && MDL_Val(text) < RequiredMinimum)
        message = InputHelpersTexts::BelowLimit;
    if (message.isEmpty())
        return true;
    QWidget* form = MDL_Host_Form(control);
    MDL_Msgbox(message, MsgKind::Notice, form ? form->windowTitle() : QString());
    if (control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
    return false;
}

bool MDL_Check_At_Most(QWidget* control, qint64 value, qint64 largest)
{
    if (value <= largest)
        return true;
    QWidget* form = MDL_Host_Form(control);
    MDL_Msgbox(InputHelpersTexts::AboveLimit, MsgKind::Notice, form ? form->windowTitle() : QString());
    if (control && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
    return false;
}

void MDL_Tell_Record_Gone(QWidget* form, const QString& text)
{
    MDL_Msgbox(text.isEmpty() ? InputHelpersTexts::RecordGone : text, MsgKind::Warning, form ? form->windowTitle() : QString());
}

void MDL_Text_Focus(QWidget* control, bool bold, Qt::FocusReason reason)
{
    if (!control)
        return;
    if (focusSelects(control, reason))
        selectText(control);
    control->setProperty(LeftWithWindowProperty, QVariant());
    applyFocusLook(control, bold);
}

void MDL_Focus_At_End(QWidget* control)
{
    if (!control)
        return;
    if (!control->hasFocus()) {
        control->setProperty(CaretAtEndProperty, true);
        control->setFocus(Qt::OtherFocusReason);
    }
    // Already focused, or focused now (the look filter has dropped the mark): the caret only, and
    // no selection still due for this visit.
    if (control->hasFocus()) {
        control->setProperty(CaretAtEndProperty, QVariant());
        nextFocusVisit(control);
    }
    putCaretAtEnd(control);
}

void MDL_Text_Blur(QWidget* control)
{
    if (!control)
        return;
    applyOwnLook(control, BlurLook);
    // Tab or a click has made another box the window's focus box by now; a message box or
    // another window has not.
    const bool leftWithWindow = control->window()->focusWidget() == control;
    control->setProperty(LeftWithWindowProperty, leftWithWindow ? QVariant(true) : QVariant());
}

void MDL_Track_Focus_Look(QWidget* control, bool bold)
{
    if (!control || !qApp)
        return;
    static FocusLookFilter* filter = new FocusLookFilter(qApp);
    control->setProperty(BoldFocusProperty, bold);
    control->installEventFilter(filter);
}

void MDL_Key_Digits(int& KeyAscii)
{
    keyFilter(KeyAscii, QStringLiteral("0123456789"));
}

void MDL_Key_Number(int& KeyAscii)
{
    keyFilter(KeyAscii, QStringLiteral("0123456789."));
}

void MDL_Digits_Only(QLineEdit* box, bool allowPoint)
{
    if (!box)
        return;
    box->installEventFilter(new DigitFilter(allowPoint, box));
    MDL_Type_Inserted_Text(box);
}

QString MDL_Group_Digits(qint64 number, const QString& separator)
{
    // Written from the last digit back into a buffer of its final size: a note's lines are
    // shown by the thousand.
    quint64 rest = number < 0 ? 0 - quint64(number) : quint64(number);
    int digits = 1;
    for (quint64 left = rest / 10; left > 0; left /= 10)
        ++digits;
    const qsizetype separators = (digits - 1) / 3;
    QString result(digits + separators * separator.size(), Qt::Uninitialized);
    QChar* at = result.data() + result.size();
    for (int written = 0; written < digits; ++written) {
        if (written > 0 && written % 3 == 0) {
            at -= separator.size();
            std::copy(separator.cbegin(), separator.cend(), at);
        }
        *--at = QChar(u'0' + int(rest % 10));
        rest /= 10;
    }
    // In a right-to-left line a leading "-" takes the line's direction and lands after the
    // digits ("2,000,000-"); a left-to-right isolate keeps it before them and leaves the text
    // around the amount as it was.
    return number < 0 ? QChar(0x2066) + QLatin1Char('-') + result + QChar(0x2069) : result;
}

QString MDL_Format_Number(const QVariant& value, const QString& separator)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (MDL_Val(value.toString()) == 0)
        return {};
    const std::optional<qint64> whole = wholeNumberOf(value);
    if (!whole)
        return value.toString();
    return *whole == 0 ? QString() : MDL_Group_Digits(*whole, separator);
}

namespace {
// A grouped amount as MDL_Group_Digits writes it ("1,250,000"): Latin digits and commas after a
// leading digit other than 0, at most WholeDigits digits. Such a text is read as MDL_To_Currency
// reads it, without its copies: a grid's amounts are read by the thousand.
std::optional<qint64> groupedAmount(const QString& text)
{
    if (text.isEmpty() || text.front() < QLatin1Char('1') || text.front() > QLatin1Char('9'))
        return std::nullopt;
    qint64 whole = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(','))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || ++digits > WholeDigits)
            return std::nullopt;
        whole = whole * 10 + (c.unicode() - u'0');
    }
    return whole;
}
}

qint64 MDL_To_Currency(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QString) {
        if (const std::optional<qint64> grouped = groupedAmount(*static_cast<const QString*>(value.constData())))
            return *grouped;
    }
    if (value.isNull() || !value.isValid() || MDL_Val(value.toString()) == 0)
        return 0;
    const std::optional<qint64> whole = wholeNumberOf(value);
    return whole ? *whole : std::llround(MDL_Val(value.toString()));
}

bool MDL_Fill_Combox(QComboBox* combo, Connection& con, qint16 selectFirst, const QString& sql, bool addAll,
                     const QVariantList& params)
{
    if (!combo)
        return false;
    combo->clear();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, con, sql, RecordsetMode::Read, params))
        return false;
    QStringList items;
    if (addAll)
        items << InputHelpersTexts::AllItems;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        items << rs.value(0).toString();
    rs.close();
    combo->addItems(items);
    // A list box starts with nothing chosen unless asked.
    combo->setCurrentIndex(combo->count() > 0 && selectFirst == 1 ? 0 : -1);
    return true;
}

void MDL_Combo_Drop(QComboBox* combo)
{
    if (!combo || !combo->isEnabled())
        return;
    combo->setFocus(Qt::OtherFocusReason);
    if (combo->count() > 0 && combo->currentIndex() < 0)
        combo->setCurrentIndex(0);
    combo->showPopup();
}

QString MDL_File_Dialog(QWidget* parent, const QString& fileName, const QString& filter, const QString& title,
                        const QString& startPath)
{
    const QString caption = title.isEmpty() ? g_Title_Pr : title;
    return prompter().openFileName(parent, caption, startPath + fileName, qtFilter(filter));
}

void MDL_Split_Criteria(QVariantList& parts, const QString& text, const QString& delimiter, bool numeric)
{
    if (text.isEmpty())
        return;
    const QStringList pieces = delimiter.isEmpty() ? QStringList{text}
                                                   : text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    parts.clear();
    for (const QString& piece : pieces) {
        if (numeric)
            parts << MDL_Val(piece);
        else
            parts << piece;
    }
}
