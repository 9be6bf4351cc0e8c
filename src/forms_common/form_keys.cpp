#include "forms_common/form_keys.h"

#include "core/globals.h"
#include "core/helper_object.h"
#include "forms_common/form.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

QPointer<QWidget> g_Key_Form;
int g_Key_Code = 0;

namespace {

constexpr char PreviewProperty[] = "mdlKeyPreview";
constexpr char FormKeysOnlyProperty[] = "mdlFormKeysOnly";

// A group of buttons of which the first usable one acts; a row's groups act one after another.
using ButtonGroup = QList<const char*>;

struct KeyRow {
    int key;
    QList<ButtonGroup> focus;
    QList<ButtonGroup> click;
};

const QList<KeyRow>& keyTable()
{
    static const QList<KeyRow> table = {
        {Qt::Key_Return, {{"cmdSelect"}, {"cmdOK"}}, {{"cmdSelect", "cmdOK"}}},
        {Qt::Key_B, {{"cmdBGN"}}, {{"cmdBGN"}}},
        {Qt::Key_D, {{"cmdDelete"}, {"cmdSDelete"}}, {{"cmdDelete"}, {"cmdSDelete"}}},
        {Qt::Key_E, {{"cmdEdit"}, {"cmdSEdit"}}, {{"cmdEdit"}, {"cmdSEdit"}}},
        {Qt::Key_F, {{"cmdFind"}}, {{"cmdFind"}}},
        {Qt::Key_N, {{"cmdNew", "cmdSNew"}, {"cmdNO"}}, {{"cmdNew", "cmdSNew"}, {"cmdNO"}}},
        {Qt::Key_P, {{"cmdPrint"}}, {{"cmdPrint"}}},
        {Qt::Key_S, {{"cmdSave"}}, {{"cmdSave"}}},
    };
    return table;
}

int tableKey(int key)
{
    return key == Qt::Key_Enter ? int(Qt::Key_Return) : key;
}

const KeyRow* findRow(int key)
{
    for (const KeyRow& row : keyTable()) {
        if (row.key == tableKey(key))
            return &row;
    }
    return nullptr;
}

QWidget* usableButton(QWidget* form, const char* name)
{
    QWidget* button = FormControls(form).single(QLatin1String(name));
    return MDL_Is_Usable(button) ? button : nullptr;
}

// Each group is looked up only when its turn comes: an earlier click may change the form.
template <typename Act>
void runGroups(QWidget* form, const QList<ButtonGroup>& groups, Act act)
{
    for (const ButtonGroup& group : groups) {
        if (!form)
            return;
        for (const char* name : group) {
            if (QWidget* button = usableButton(form, name)) {
                act(button, name);
                break;
            }
        }
    }
}

void closeForm(QWidget* form)
{
    if (MDL_Is_Usable(FormControls(form).single(QStringLiteral("cmdExit"))))
        MDL_Form_Close(form);
}

bool goBackALevel(QWidget* form)
{
    if (!usableButton(form, "cmdPer"))
        return false;
    QPointer<QWidget> guarded(form);
    MDL_Call_By_Name(form, QStringLiteral("cmdPer_Click"));
    if (guarded) {
        if (QWidget* grid = FormControls(form).singleOrFirst(QStringLiteral("MSH")))
            grid->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void startHotkey(QWidget* form, int key)
{
    HelperObject* helper = frmLoad();
    if (!helperObjectHooks().hotkey)
        helperObjectHooks().hotkey = &MDL_Call_Button;
    g_Key_Form = form;
    g_Key_Code = key;
    // A key pressed while an earlier click still runs (a question box it opened) is clicked at
    // once; the earlier click is not run again.
    if (helper->timHotkey->isActive())
        helper->timHotkey_Timer();
    helper->timHotkey->start();
}

// The next control in the tab order that can take the focus, staying inside the form.
QWidget* nextField(QWidget* form, QWidget* from)
{
    for (QWidget* next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible()
            && form->isAncestorOf(next) && !next->focusProxy())
            return next;
    }
    return nullptr;
}

// True when the control, or a widget between it and the form, carries the property (an input
// control that takes the key itself) or is a grid.
bool takesKeyItself(QWidget* form, QWidget* control, const char* property, bool gridsToo)
{
    for (QWidget* w = control; w && w != form; w = w->parentWidget()) {
        if (w->property(property).toBool() || (gridsToo && qobject_cast<QAbstractItemView*>(w)))
            return true;
    }
    return false;
}

bool handlesEnterItself(QWidget* form, QWidget* control)
{
    return takesKeyItself(form, control, "handlesEnter", true);
}

// An input control hands Esc to its host's exit or cancel button itself, after the host had
// its say in the control's KeyDown event.
bool handlesEscapeItself(QWidget* form, QWidget* control)
{
    return takesKeyItself(form, control, "handlesEscape", false);
}

// A cell editor of a grid keeps Esc: it abandons the edit.
bool isCellEditor(QWidget* form, QWidget* control)
{
    for (QWidget* w = control ? control->parentWidget() : nullptr; w && w != form; w = w->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(w))
            return true;
    }
    return false;
}

bool isField(QWidget* control)
{
    return qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)
           || qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QCheckBox*>(control)
           || qobject_cast<QRadioButton*>(control);
}

bool enterToNextField(QWidget* form)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !form->isAncestorOf(focused) || handlesEnterItself(form, focused))
        return false;
    if (auto* button = qobject_cast<QPushButton*>(focused)) {
        button->click();
        return true;
    }
    if (!isField(focused))
        return false;
    if (QWidget* next = nextField(form, focused))
        next->setFocus(Qt::TabFocusReason);
    return true;
}

QWidget* previewForm(QObject* receiver)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(PreviewProperty).toBool())
            return w;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

bool isFormShortcut(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F12)
        return true;
    return modifiers == Qt::ControlModifier && (findRow(event->key()) || event->key() == Qt::Key_Backspace);
}

// Key preview for every form that asked for it: one filter on the application sees each key
// before the focused control does. A key the form does not take goes on as usual and may be
// offered again as it travels up to the form; what the form takes goes no further.
class KeyPreviewFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        QWidget* form = previewForm(watched);
        if (!form)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::ShortcutOverride) {
            // The form's keys must arrive as keys, not as the main window's menu shortcuts.
            if (isFormShortcut(key))
                event->accept();
            return false;
        }
        auto* ownForm = qobject_cast<Form*>(form);
        bool taken = false;
        if (ownForm)
            taken = ownForm->Form_KeyDown(key);
        else if (form->property(FormKeysOnlyProperty).toBool())
            taken = isFormShortcut(key) && MDL_Form_KeyDown(form, key->key());
        else
            taken = MDL_Standard_Keys(form, key);
        if (taken)
            event->accept();
        return taken;
    }
};

}

bool MDL_Form_KeyDown(QWidget* form, int KeyCode)
{
    if (!form || KeyCode == Qt::Key_Control)
        return false;
    if (KeyCode == Qt::Key_F12) {
        closeForm(form);
        return true;
    }
    if (KeyCode == Qt::Key_Backspace)
        return goBackALevel(form);
    const KeyRow* row = findRow(KeyCode);
    if (!row)
        return false;
    runGroups(form, row->focus, [](QWidget* button, const char*) { button->setFocus(Qt::ShortcutFocusReason); });
    startHotkey(form, row->key);
    return true;
}

void MDL_Call_Button()
{
    const QPointer<QWidget> form = g_Key_Form;
    const KeyRow* row = findRow(g_Key_Code);
    if (form && row) {
        runGroups(form, row->click, [&form](QWidget*, const char* name) {
            MDL_Call_By_Name(form, QLatin1String(name) + QStringLiteral("_Click"));
        });
    }
    frmLoad()->timHotkey->stop();
    g_Key_Form = nullptr;
    g_Key_Code = 0;
}

void MDL_Form_Activate(QWidget* form)
{
    if (!form)
        return;
    if (g_Active_Form != form) {
        g_Active_Form = form;
        QObject::connect(form, &QObject::destroyed, [form] {
            if (g_Active_Form == form)
                g_Active_Form = nullptr;
        });
    }
    if (QWidget* active = form->focusWidget())
        active->setFocus(Qt::ActiveWindowFocusReason);
    QWidget* grid = FormControls(form).single(QStringLiteral("MSH"));
    if (!grid)
        return;
    const QVariant bottomRow = grid->property("BottomRow");
    if (!bottomRow.isValid() || bottomRow.toInt() >= 0)
        grid->setFocus(Qt::ActiveWindowFocusReason);
}

bool MDL_Form_Escape(QWidget* form)
{
    auto* button = qobject_cast<QAbstractButton*>(MDL_Cancel_Button(form));
    if (!button)
        return false;
    if (MDL_Is_Usable(button))
        button->click();
    return true;
}

void MDL_Input_Escape(QWidget* control)
{
    QWidget* form = MDL_Host_Form(control);
    if (!form)
        return;
    const FormControls controls(form);
    // The cancel is the entry state's Esc, the state in which Exit is disabled: a host without
    // an Exit button has no such state and gets nothing.
    QWidget* exitButton = controls.single(QStringLiteral("cmdExit"));
    if (!exitButton)
        return;
    if (MDL_Is_Usable(exitButton))
        MDL_Call_By_Name(form, QStringLiteral("cmdExit_Click"));
    else if (MDL_Is_Usable(controls.single(QStringLiteral("cmdCancel"))))
        MDL_Call_By_Name(form, QStringLiteral("cmdCancel_Click"));
}

bool MDL_Standard_Keys(QWidget* form, QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        return !isCellEditor(form, focused) && !handlesEscapeItself(form, focused) && MDL_Form_Escape(form);
    }
    if (key == Qt::Key_F12 || modifiers == Qt::ControlModifier)
        return MDL_Form_KeyDown(form, key);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier)
        return enterToNextField(form);
    return false;
}

void MDL_Key_Preview(QWidget* form, bool on)
{
    if (!form)
        return;
    static KeyPreviewFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new KeyPreviewFilter(qApp);
        qApp->installEventFilter(filter);
    }
    form->setProperty(PreviewProperty, on);
}

void MDL_Form_Keys_Preview(QWidget* window)
{
    if (!window)
        return;
    window->setProperty(FormKeysOnlyProperty, true);
    MDL_Key_Preview(window);
}

void MDL_Tab_Order(const QList<QWidget*>& order)
{
    QList<QWidget*> chain;
    for (QWidget* control : order) {
        QWidget* proxy = control->focusProxy();
        if (!proxy || !control->isAncestorOf(proxy)) {
            chain << control;
            continue;
        }
        // The parts in the order the control chained them, from the one its focus goes to.
        QWidget* part = proxy;
        do {
            if (part->focusPolicy() & Qt::TabFocus)
                chain << part;
            part = part->nextInFocusChain();
        } while (part && part != proxy && control->isAncestorOf(part));
    }
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

