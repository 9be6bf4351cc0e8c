#include "forms_common/text_rule.h"

#include "core/control_chars.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

constexpr char RuledProperty[] = "mdlTextRule";
constexpr char ServedProperty[] = "mdlTextRuleForm";

void cleanLine(QLineEdit* box)
{
    const QString text = box->text();
    if (box->isReadOnly() || !MDL_Has_Control_Chars(text))
        return;
    const int cursor = box->cursorPosition();
    const qsizetype dropped = text.left(cursor).size() - MDL_Without_Control_Chars(text.left(cursor)).size();
    box->setText(MDL_Without_Control_Chars(text));
    box->setCursorPosition(int(cursor - dropped));
}

// Removes the characters in place, so the text's formatting, the undo history and the cursor
// stay as they were around them.
void cleanDocument(QTextDocument* document)
{
    if (!MDL_Has_Control_Chars(document->toPlainText(), LineBreaks::Keep))
        return;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (int at = document->characterCount() - 1; at >= 0; --at) {
        if (!MDL_Is_Control_Char(document->characterAt(at), LineBreaks::Keep))
            continue;
        cursor.setPosition(at);
        cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
}

template <typename Edit>
void ruleDocument(Edit* box)
{
    QObject::connect(box, &Edit::textChanged, box, [box] {
        if (!box->isReadOnly())
            cleanDocument(box->document());
    });
    if (!box->isReadOnly())
        cleanDocument(box->document());
}

bool isTextBox(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QPlainTextEdit*>(object)
           || qobject_cast<const QTextEdit*>(object);
}

bool isServed(const QWidget* box)
{
    for (const QWidget* w = box; w; w = w->parentWidget()) {
        if (w->property(ServedProperty).toBool())
            return true;
    }
    return false;
}

// Boxes made after their form was wired are put under the rule when first polished, which
// every widget is before it is first shown.
class LaterBoxes : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && isTextBox(watched)) {
            auto* widget = static_cast<QWidget*>(watched);
            if (!widget->property(RuledProperty).toBool() && isServed(widget))
                MDL_Text_Rule(widget);
        }
        return false;
    }
};

}

void MDL_Text_Rule(QWidget* box)
{
    // The kind first: the property is looked up by name past every property of the class, and
    // a window holds many more other controls than text boxes.
    if (!box || !isTextBox(box) || box->property(RuledProperty).toBool())
        return;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        QObject::connect(line, &QLineEdit::textChanged, line, [line] { cleanLine(line); });
        cleanLine(line);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        ruleDocument(plain);
    } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        ruleDocument(rich);
    } else {
        return;
    }
    box->setProperty(RuledProperty, true);
}

void MDL_Text_Rule_All(QWidget* form)
{
    if (!form)
        return;
    static LaterBoxes* watcher = nullptr;
    if (!watcher && qApp) {
        watcher = new LaterBoxes(qApp);
        qApp->installEventFilter(watcher);
    }
    form->setProperty(ServedProperty, true);
    for (QWidget* child : form->findChildren<QWidget*>())
        MDL_Text_Rule(child);
}
