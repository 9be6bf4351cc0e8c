#include "controls/lookup_box.h"

#include "core/data_helpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

const QString LookupBox::DefaultCaption = QStringLiteral(":كد پروژه");

LookupBox::LookupBox(int maxLength, QWidget* parent)
    : FramedControl(parent)
{
    setProperty("handlesEnter", true);
    setProperty("handlesEscape", true);
    const CodePart part = CodePart::make(this, DefaultCaption, maxLength, 0, false);
    TxT = part.code;
    CmdFindB = part.finder;
    TxTHesab = part.name;
    TxTHesab->setEnabled(false);
    Label1 = part.label;
    // The code takes a fifth of what the caption and the button leave, the name the rest.
    part.addTo(row(), 1, 4);
    setFocusProxy(TxT);
    MDL_Code_Box_Looks(TxT, [this] { loadName(); });
    TxT->onKeyPress = [this](QKeyEvent* event) { return keyPressed(event, true); };
    CmdFindB->installEventFilter(this);
    connect(CmdFindB, &QToolButton::clicked, this, [this] { runFinder(); });
}

bool LookupBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CmdFindB && event->type() == QEvent::KeyPress && keyPressed(static_cast<QKeyEvent*>(event), false))
        return true;
    return FramedControl::eventFilter(watched, event);
}

// Enter on a code accepts it (its name is looked up when the box is left, not now); Enter on
// none opens the finder.
bool LookupBox::keyPressed(QKeyEvent* event, bool inCodeBox)
{
    const auto enter = [this] {
        if (TxT->text().isEmpty())
            runFinder();
        else
            raise("Selected");
    };
    return MDL_Finder_Box_Key(this, TxT, event, inCodeBox, enter, [this] { runFinder(); });
}

qint64 LookupBox::codeValue() const
{
    return MDL_Part_Value(TxT->text().trimmed());
}

void LookupBox::showCode(const QString& code)
{
    TxT->setText(code);
    loadName();
}

void LookupBox::loadName()
{
    const qint64 code = codeValue();
    if (code == 0) {
        TxT->clear();
        TxTHesab->clear();
        return;
    }
    QVariantList params;
    const QString sql = nameStatement(params, code);
    TxTHesab->setText(MDL_Find_Data(connection(), sql, params).toString());
}

void LookupBox::Clear()
{
    TxT->clear();
    TxTHesab->clear();
}

QString LookupBox::z_Caption() const
{
    return Label1->text();
}

void LookupBox::setZ_Caption(const QString& caption)
{
    Label1->setText(caption);
    propertyChanged("z_Caption");
}

void LookupBox::setZ_Filde_Name(const QString& table)
{
    m_table = table;
    propertyChanged("z_Filde_Name");
}

void LookupBox::setZ_ID_Name(const QString& column)
{
    m_keyColumn = column;
    propertyChanged("z_ID_Name");
}

void LookupBox::setZ_Name_Name(const QString& expression)
{
    m_nameExpression = expression;
    propertyChanged("z_Name_Name");
}

QString LookupBox::Text() const
{
    return TxTHesab->text();
}

void LookupBox::setText(const QString& name)
{
    TxTHesab->setText(name);
    propertyChanged("Text");
}

QList<InputControl::Setting> LookupBox::leadingSettings()
{
    const auto text = [](const char* key, QString* target) {
        return Setting{key, QString(), [target] { return QVariant(*target); },
                       [target](const QVariant& v) { *target = v.toString(); }};
    };
    const auto box = [](const char* key, QLineEdit* target) {
        return Setting{key, QString(), [target] { return QVariant(target->text()); },
                       [target](const QVariant& v) { target->setText(v.toString()); }};
    };
    return {
        borderStyleSetting(),
        enabledSetting(),
        fontSetting(),
        {"z_Caption", DefaultCaption, [this] { return QVariant(Label1->text()); },
         [this](const QVariant& v) { Label1->setText(v.toString()); }},
        text("z_Filde_Name", &m_table),
        text("z_ID_Name", &m_keyColumn),
        text("z_Name_Name", &m_nameExpression),
        box("z_ID", TxT),
        box("Text", TxTHesab),
    };
}
