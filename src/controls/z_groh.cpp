#include "controls/z_groh.h"

#include "controls/group_tree.h"
#include "core/data_helpers.h"
#include "forms_common/form_show.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

const QString Z_Groh::DefaultCaption = QStringLiteral(":كد گروه");

namespace {
constexpr int MaxDigits = 7;
// The number takes a fifth of what the caption and the button leave; narrower than this, the
// title gives it all the room.
constexpr int NumberStretch = 1;
constexpr int TitleStretch = 4;
constexpr int NarrowestNumber = 20;
}

Z_Groh::Z_Groh(QWidget* parent)
    : FramedControl(parent)
{
    setProperty("handlesEnter", true);
    setProperty("handlesEscape", true);
    const CodePart part = CodePart::make(this, DefaultCaption, MaxDigits, 0, false);
    TxT = part.code;
    TxTHesab = part.name;
    TxTHesab->setEnabled(false);
    CmdFindB = part.finder;
    Label1 = part.label;
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    part.addTo(row(), NumberStretch, TitleStretch);
    setFocusProxy(TxT);
    MDL_Code_Box_Looks(TxT, [this] { lookUp(); });
    TxT->onKeyPress = [this](QKeyEvent* event) { return keyPressed(event, true); };
    CmdFindB->installEventFilter(this);
    connect(CmdFindB, &QToolButton::clicked, this, [this] { runFinder(); });
}

bool Z_Groh::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CmdFindB && event->type() == QEvent::KeyPress && keyPressed(static_cast<QKeyEvent*>(event), false))
        return true;
    return FramedControl::eventFilter(watched, event);
}

bool Z_Groh::keyPressed(QKeyEvent* event, bool inNumberBox)
{
    const auto enter = [this] {
        if (TxT->text().isEmpty())
            runFinder();
        else
            raise("Selected");
    };
    return MDL_Finder_Box_Key(this, TxT, event, inNumberBox, enter, [this] { runFinder(); });
}

void Z_Groh::lookUp()
{
    const qint32 group = z_ID();
    if (group == 0) {
        Clear();
        return;
    }
    QVariant path;
    const QVariant title = MDL_Find_DualData(Con_H, QStringLiteral("Select Name_G,Code_GC From G_Groh Where ID_G_Groh = ?"),
                                             {group}, &path);
    TxTHesab->setText(title.toString());
    m_path = title.isValid() ? path.toString() : QString();
}

// The tree hands back the preset when it closes without a pick, so the box keeps its number.
void Z_Groh::runFinder()
{
    frm_G_Tree::G_Code_G = z_ID();
    QPointer<Z_Groh> guarded(this);
    QPointer<frm_G_Tree> tree = new frm_G_Tree(window());
    MDL_Show_Child(tree);
    delete tree.data();
    if (guarded && frm_G_Tree::G_Code_G > 0)
        setZ_ID(frm_G_Tree::G_Code_G);
}

void Z_Groh::Clear()
{
    TxT->clear();
    TxTHesab->clear();
    m_path.clear();
}

QString Z_Groh::z_Caption() const
{
    return Label1->text();
}

void Z_Groh::setZ_Caption(const QString& caption)
{
    Label1->setText(caption);
    fitTitle();
    propertyChanged("z_Caption");
}

qint32 Z_Groh::z_ID() const
{
    return qint32(qMin<qint64>(MDL_Part_Value(TxT->text().trimmed()), std::numeric_limits<qint32>::max()));
}

void Z_Groh::setZ_ID(qint32 group)
{
    TxT->setText(QString::number(group));
    lookUp();
    propertyChanged("z_ID");
}

QString Z_Groh::Text() const
{
    return TxTHesab->text();
}

void Z_Groh::setText(const QString& title)
{
    TxTHesab->setText(title);
    propertyChanged("Text");
}

void Z_Groh::resizeEvent(QResizeEvent* event)
{
    FramedControl::resizeEvent(event);
    fitTitle();
}

void Z_Groh::fitTitle()
{
    const int room = width() - Label1->sizeHint().width() - CmdFindB->sizeHint().width() - 15;
    TxTHesab->setVisible(room * NumberStretch / (NumberStretch + TitleStretch) >= NarrowestNumber);
}

QList<InputControl::Setting> Z_Groh::settings()
{
    return {
        borderStyleSetting(),
        enabledSetting(),
        fontSetting(),
        {"z_Caption", DefaultCaption, [this] { return QVariant(Label1->text()); },
         [this](const QVariant& v) {
             Label1->setText(v.toString());
             fitTitle();
         }},
        {"z_ID", QString(), [this] { return QVariant(TxT->text()); },
         [this](const QVariant& v) { TxT->setText(v.toString()); }},
        {"Text", QString(), [this] { return QVariant(TxTHesab->text()); },
         [this](const QVariant& v) { TxTHesab->setText(v.toString()); }},
    };
}
