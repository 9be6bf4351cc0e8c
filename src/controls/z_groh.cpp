/*
 * Turns a group number into its title and its path in the group tree. Leaving the code box,
 * setting z_ID and picking in the tree all end in lookUp(), which takes the number from the box,
 * so the number has to be there first. The path is never displayed; it lives in m_path and is
 * replaced or emptied together with the title.
 */
#include "controls/z_groh.h"

#include "controls/group_tree.h"
#include "core/data_helpers.h"
#include "forms_common/form_show.h"

#include <QLabel>
#include <QLineEdit>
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
    : CodeFinderBox(DefaultCaption, MaxDigits, NumberStretch, TitleStretch, parent)
{
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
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
    // A number that finds no title stays in the box, but title and path are emptied, so the path
    // of an earlier group can't outlive it.
    TxTHesab->setText(title.toString());
    m_path = title.isValid() ? path.toString() : QString();
}

// The tree hands back the preset when it closes without a pick, so the box keeps its number.
void Z_Groh::runFinder()
{
    // The static G_Code_G carries the number both ways: it is the preset going in and the pick
    // coming out, and it can still be read once the tree is deleted.
    frm_G_Tree::G_Code_G = z_ID();
    // Turns null if this box is destroyed while the tree is up; the result is then dropped.
    QPointer<Z_Groh> guarded(this);
    QPointer<frm_G_Tree> tree = new frm_G_Tree(window());
    MDL_Show_Child(tree);
    delete tree.data();
    if (guarded && frm_G_Tree::G_Code_G > 0)
        setZ_ID(frm_G_Tree::G_Code_G);
}

void Z_Groh::Clear()
{
    CodeFinderBox::Clear();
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
    // Capped in 64 bits before narrowing, so 3000000000 would give 2147483647 instead of wrapping.
    return qint32(qMin<qint64>(MDL_Part_Value(TxT->text().trimmed()), std::numeric_limits<qint32>::max()));
}

void Z_Groh::setZ_ID(qint32 group)
{
    TxT->setText(QString::number(group));
    lookUp();
    propertyChanged("z_ID");
}

void Z_Groh::resizeEvent(QResizeEvent* event)
{
    CodeFinderBox::resizeEvent(event);
    fitTitle();
}

void Z_Groh::fitTitle()
{
    // Whole-number division decides: a room of 100 gives the number 100 * 1 / 5 = 20 and the title
    // shows, while 99 gives 19 and hides it.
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
        boxSetting("z_ID", TxT),
        boxSetting("Text", TxTHesab),
    };
}
