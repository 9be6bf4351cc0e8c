/*
 * Turns the names of a window's controls into behaviour: FormControls indexes them, each button is
 * connected to the slot its name leads to, and the text boxes get their focus look. A Form goes
 * through this once, in Form_Load, at the latest when it is first shown; other windows get a
 * lighter set from MDL_Serve_Window. Activation, whether of a top-level window or of an MDI
 * sub-window, ends in MDL_Form_Activate, which keeps g_Active_Form.
 */
#include "forms_common/form.h"

#include "core/globals.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_keys.h"
#include "forms_common/form_look.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/text_rule.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <optional>

namespace {

// Marks a connected button, so that wiring the form again does not make one click run the handler
// twice.
constexpr char WiredProperty[] = "mdlWired";

// "CmdFindB_3" gives "CmdFindB" and 3. The outputs may be written even when the result is false,
// so use them only on true.
bool splitElement(const QString& name, QString* base, int* index)
{
    const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
    if (underscore <= 0)
        return false;
    bool ok = false;
    *index = name.mid(underscore + 1).toInt(&ok);
    *base = name.left(underscore);
    return ok && *index >= 0;
}

struct ClickHandler {
    QString method;              // empty: the window has none
    std::optional<int> index;  // set for an element of a button array
};

// "<name>_Click()", or "<array>_Click(int Index)" for an element of a button array.
ClickHandler clickHandlerOf(const QWidget* form, const QString& buttonName)
{
    // The full name wins: for "cmdFind_2" a slot cmdFind_2_Click() is taken before
    // cmdFind_Click(int) with 2.
    const QString handler = buttonName + QStringLiteral("_Click");
    if (MDL_Has_Method(form, handler))
        return {handler, std::nullopt};
    QString base;
    int index = 0;
    if (splitElement(buttonName, &base, &index) && MDL_Has_Method(form, base + QStringLiteral("_Click"), 1))
        return {base + QStringLiteral("_Click"), index};
    return {};
}

// Connects the button to its handler; a button without a handler stays unconnected.
void wireButton(QWidget* form, QAbstractButton* button)
{
    const QString name = button->objectName();
    if (name.isEmpty() || button->property(WiredProperty).toBool())
        return;
    const ClickHandler handler = clickHandlerOf(form, name);
    if (handler.method.isEmpty())
        return;
    QPointer<QWidget> guarded(form);
    // Only the name and index are stored; the method is looked up again at each click.
    QObject::connect(button, &QAbstractButton::clicked, form, [guarded, handler] {
        if (guarded)
            MDL_Call_By_Name(guarded, handler.method, handler.index);
    });
    // Set only after connecting, so a button without a handler is tried again at the next wiring.
    button->setProperty(WiredProperty, true);
}

// The text boxes the form services act on by name.
QList<QWidget*> textBoxesOf(const FormControls& controls)
{
    QList<QWidget*> boxes = controls.array(QStringLiteral("TxT"));
    // The count boxes beside tick boxes (TxTL) and the shown-only tag of the order windows too.
    boxes << controls.single(QStringLiteral("txtHesab")) << controls.array(QStringLiteral("txtHesab"))
          << controls.single(QStringLiteral("TxTJame")) << controls.array(QStringLiteral("TxTL"))
          << controls.single(QStringLiteral("TxT_Pelak"));
    // The list may hold nulls, for a name the form lacks or a gap in an array; callers must allow
    // for them.
    return boxes;
}

bool isTextBox(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control)
           || qobject_cast<const QTextEdit*>(control);
}

void trackFocusLook(const FormControls& controls, bool bold)
{
    for (QWidget* box : textBoxesOf(controls)) {
        // isTextBox() comes first because it also turns away null. TxTJame gets no focus look but
        // stays in the list, so that MDL_Unreached_Controls counts it as reached.
        if (isTextBox(box) && box->objectName().compare(QLatin1String("TxTJame"), Qt::CaseInsensitive) != 0)
            MDL_Track_Focus_Look(box, bold);
    }
}

// The common activation for a window that is not a Form.
class ActivationWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            MDL_Form_Activate(static_cast<QWidget*>(watched));
        // False lets the window handle its activation as well.
        return false;
    }
};

// Buttons are no dialog default: Enter moves between fields.
void wireAsField(QWidget* form, QAbstractButton* button)
{
    wireButton(form, button);
    // QDialog clicks its default button on an Enter that reaches it, and its push buttons start as
    // auto-default, so both flags are cleared.
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        push->setAutoDefault(false);
        push->setDefault(false);
    }
}

}

void MDL_Wire_Form(QWidget* form)
{
    if (!form)
        return;
    MDL_Key_Preview(form);
    // One index serves the steps below; it is a snapshot, so a button made later needs
    // MDL_Wire_Late_Button.
    const FormControls controls(form);
    for (QAbstractButton* button : controls.buttons())
        wireAsField(form, button);
    // A Cancel button the window chose itself is kept. Without a cmdExit the call gets null and
    // does nothing.
    if (!MDL_Cancel_Button(controls))
        MDL_Set_Cancel_Button(controls, controls.single(QStringLiteral("cmdExit")));
    const auto* own = qobject_cast<const Form*>(form);
    trackFocusLook(controls, own && own->boldFocusLook());
    MDL_Text_Rule_All(form);
}

void MDL_Wire_Late_Button(QWidget* form, QAbstractButton* button)
{
    if (!form || !button)
        return;
    wireAsField(form, button);
    MDL_Button_ToolTip(button);
}

void MDL_Serve_Window(QWidget* window, const WindowServiceOptions& options)
{
    if (!window)
        return;
    MDL_Form_Keys_Preview(window);
    trackFocusLook(FormControls(window), options.boldFocusLook);
    MDL_Text_Rule_All(window);
    // The filter belongs to the window and is deleted with it. Each such call adds another, so
    // serve a window once.
    if (options.commonActivation)
        window->installEventFilter(new ActivationWatch(window));
    MDL_Form_Look(window, g_Skin_Form);
}

void MDL_Install_Form_Services()
{
    MDL_Set_Window_Services(&MDL_Serve_Window);
    MDL_Common_Style();
}

QStringList MDL_Unreached_Controls(QWidget* form)
{
    QStringList unreached;
    if (!form)
        return unreached;
    const FormControls controls(form);
    for (QAbstractButton* button : controls.buttons()) {
        const QString name = button->objectName();
        if (name.startsWith(QLatin1String("cmd"), Qt::CaseInsensitive) && clickHandlerOf(form, name).method.isEmpty())
            unreached << name;
    }
    const QList<QWidget*> boxes = textBoxesOf(controls);
    for (QWidget* control : controls.named()) {
        // With only TxT_0 and TxT_2 the count is 2, so the array covers indexes 0 and 1 and TxT_2
        // is reported.
        if (control->objectName().startsWith(QLatin1String("TxT")) && !boxes.contains(control))
            unreached << control->objectName();
    }
    // The names come out of a hash in no fixed order; sorting makes the result repeatable.
    unreached.sort();
    return unreached;
}

Form::Form(QWidget* parent)
    : QDialog(parent)
{
    // Set at construction because the property also marks this widget as a form of its own:
    // FormControls of an enclosing window then leaves its controls alone.
    MDL_Key_Preview(this);
}

Form::Form(QWidget* parent, const QString& name, const QString& caption)
    : Form(parent)
{
    setObjectName(name);
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

// Esc in an input control can call this by name without a button click, so closing logic belongs
// here and not on the button's signal.
void ExitForm::cmdExit_Click()
{
    MDL_Form_Close(this);
}

Form::~Form()
{
    // The destroyed signal that MDL_Form_Activate listens to comes only from ~QObject; clearing
    // here drops the pointer before the dialog part is torn down.
    if (g_Active_Form == this)
        g_Active_Form = nullptr;
}

void Form::Form_Load(int skin)
{
    if (m_loaded)
        return;
    // Set before the work, so a call made during wiring returns at once. A later call with another
    // skin changes nothing.
    m_loaded = true;
    MDL_Wire_Form(this);
    MDL_Form_Look(this, skin < 0 ? g_Skin_Form : skin);
}

void Form::setMdiChild(bool mdiChild)
{
    setProperty("MDIChild", mdiChild);
}

bool Form::Form_KeyDown(QKeyEvent* event)
{
    return MDL_Standard_Keys(this, event);
}

bool Form::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Show can come many times; m_loaded lets only the first load the form, and not even that
        // one if the window called Form_Load itself.
        Form_Load();
        break;
    case QEvent::WindowActivate:
        // Qt passes WindowActivate on to child widgets, so a form embedded in another window must
        // not count as activated here.
        if (isWindow())
            MDL_Form_Activate(this);
        break;
    case QEvent::ParentChange:
        followMdiActivation();
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

// Inside the main window the sub-window is what gets activated.
void Form::followMdiActivation()
{
    auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The mark sits on the sub-window, so a second ParentChange under the same one does not
    // connect twice.
    if (!subWindow || subWindow->property("mdlFollowed").toBool())
        return;
    subWindow->setProperty("mdlFollowed", true);
    // The signal reports every state change, such as maximizing; only a new state that includes
    // active counts.
    connect(subWindow, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
        if (now & Qt::WindowActive)
            MDL_Form_Activate(this);
    });
}
