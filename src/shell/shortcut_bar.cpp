/*
 * Reads a user's shortcut rows, writes them onto buttons and turns clicks, digit keys and
 * right-clicks into actions. Each button carries its own window key in a dynamic property, so a
 * click needs neither the rows nor the database again. ShortcutBar opens nothing itself: it emits
 * button indexes, while opening a window and popping up the menu are left to the free functions.
 */
#include "shell/shortcut_bar.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "core/named_controls.h"
#include "core/recordset.h"
#include "shell/users.h"
#include "shell/window_table.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

namespace {
constexpr const char* TagProperty = "Tag";
const QString ReceiptSheetsReport = QStringLiteral("frm_K_G_Ghabz");
}

bool MDL_Read_Shortcuts(qint32 userId, qint32 programKind, QList<ShortcutRow>& rows)
{
    // Cleared before the query, so a failed read leaves an empty list and not the rows of an
    // earlier user.
    rows.clear();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con,
                            QStringLiteral("Select * From User_SC Where ID_U = ? And Noe_Pr = ? Order By Index_Sc"), RecordsetMode::Read,
                            {userId, programKind}))
        return false;
    // Fields are taken by position from Select *, so the column order of User_SC matters: 2 to 5
    // are index, caption, tool tip and window key.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.append({rs.value(2).toInt(), rs.value(3).toString(), rs.value(4).toString(), rs.value(5).toString()});
    return true;
}

void MDL_Fill_Shortcut_Buttons(const QList<ShortcutRow>& rows, const QList<QAbstractButton*>& buttons)
{
    // With row indexes 0, 2, 2, 5 the buttons 0 and 2 are filled; the second 2 never equals a
    // later i, so button 5 gets nothing. Buttons without a row keep what they had and must be
    // cleared beforehand.
    int row = 0;
    for (int i = 0; i < buttons.size() && row < rows.size(); ++i) {
        if (rows[row].Index_Sc != i)
            continue;
        const ShortcutRow& r = rows[row++];
        MDL_Set_Shortcut_Button(buttons[i], i, r.Caption, r.ToolTip, r.Name_Form);
    }
}

void MDL_Set_Shortcut_Button(QAbstractButton* button, int index, const QString& caption, const QString& toolTip,
                             const QString& key)
{
    if (!button)
        return;
    button->setText(caption + QLatin1Char('-') + QString::number(index));
    button->setToolTip(toolTip);
    button->setProperty(TagProperty, key);
}

void MDL_Clear_Shortcut_Button(QAbstractButton* button)
{
    if (!button)
        return;
    button->setText(QString());
    button->setToolTip(QString());
    button->setProperty(TagProperty, QString());
}

QString MDL_Shortcut_Key(const QAbstractButton* button)
{
    return button ? button->property(TagProperty).toString() : QString();
}

void MDL_Shortcut_Click(const QAbstractButton* button)
{
    // A null button gives an empty key and is treated as an empty button.
    const QString key = MDL_Shortcut_Key(button);
    MDL_Open_Window(key);
    if (key.isEmpty() && g_Is_Master)
        MDL_Open_Form(ReceiptSheetsReport, true);
}

bool MDL_Shortcuts_Editable()
{
    return g_EN_Shortcut || g_Is_Master;
}

void MDL_Shortcut_Menu(int index, QAbstractButton* button, const QPoint& globalPos)
{
    // popup() returns at once, so the button and its index are recorded first for whatever is
    // chosen later.
    g_SC_Button = button;
    g_SC_Index = qint16(index);
    frmLoad()->CMD_SC_MNU->popup(globalPos);
}

ShortcutBar::ShortcutBar(int barIndex, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(MDL_Control_Name("MDI_SCT", barIndex));
    setFocusPolicy(Qt::StrongFocus);
    // The buttons stand left to right in index order whatever the writing direction.
    setLayoutDirection(Qt::LeftToRight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(4);
    // Indexes run on across the bars: bar 1 makes buttons 9 to 17, and its signals carry those
    // numbers.
    for (int i = barIndex * ShortcutsPerBar; i < (barIndex + 1) * ShortcutsPerBar; ++i) {
        auto* button = MDL_New_Control<QPushButton>(this, MDL_Control_Name("Cmd_SC", i));
        button->setLayoutDirection(Qt::RightToLeft);
        // Clicking a button does not move the focus to it, so digits go on reaching a focused bar.
        button->setFocusPolicy(Qt::NoFocus);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        MDL_Clear_Shortcut_Button(button);
        connect(button, &QPushButton::clicked, this, [this, i] { emit buttonClicked(i); });
        connect(button, &QPushButton::customContextMenuRequested, this,
                [this, i, button](const QPoint& at) { emit menuRequested(i, button->mapToGlobal(at)); });
        row->addWidget(button);
        m_buttons.append(button);
    }
}

// The main window works under the Persian keyboard layout, whose number row types Persian
// digits: those count as the digits they are.
void ShortcutBar::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // One digit per key press reaches indexes 0 to 9 only; 9 is already the first button of the
    // lower bar.
    if (text.size() == 1 && text[0].isDigit()) {
        emit digitPressed(text[0].digitValue());
        return;
    }
    QFrame::keyPressEvent(event);
}
