/*
 * Inserts one sample record for each of three editors and saves a picture of every editor showing
 * its record; a second entry point paints the general editor over a list window the caller
 * supplies. An editor learns which record to open from a g_Edit_ global, so that global has to be
 * set before the constructor runs. The inserts and pictures are chained, and the first failure
 * ends the chain.
 */
#include "benefactor_editors.h"
#include "shot_helpers.h"

#include "benefactors/frm_k_tahsildar.h"
#include "benefactors/frm_k_velmar.h"
#include "benefactors/frm_km_velmar.h"
#include "controls/z_price.h"
#include "core/connection.h"
#include "forms_common/edit_keys.h"
#include "lists/list_window.h"
#include "shell/users.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPixmap>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// Saves the window as it looks once shown and settled. The window is closed whether or not the
// file could be written, and shotFail is reached only when saving failed.
bool shootAndClose(QWidget* window, const QString& file)
{
    window->show();
    shotSettle(400);
    const bool saved = window->grab().save(file) || shotFail(QStringLiteral("cannot write ") + file);
    window->close();
    return saved;
}

}

bool MDL_Shoot_Benefactor_Editors(const QString& out)
{
    // These fifteen columns are shared by K_Velmar and K_Velmar_M. They pair by position with the
    // fifteen values in `person`, so a column added here needs a value at the same place there and
    // another placeholder in both statements.
    const QString common = QStringLiteral("Date_S, Date_E, Tel, Fax, Mobile, ID_AKx, P_ADD, ID_K_Jop, Email, Matn, "
                                          "BGN, Date_T, ID_G_Groh, ID_K_Jazb, ADD_2");
    const QVariantList person = {QStringLiteral("1392/04/15"), QStringLiteral("1392/04/15"), QStringLiteral("0218877665"),
                                 QString(), QStringLiteral("09121234567"), 1, QStringLiteral("پلاك 12 واحد 3"), 1,
                                 QStringLiteral("sara@example.org"), QStringLiteral("معرفي شده در همايش سالانه"), 1,
                                 QStringLiteral("1360/02/11"), 1, 1, QStringLiteral("")};
    // The two names go in front of `person`, which makes 17 bound values; the codes 1024, 215 and
    // 3 are written into the SQL and must match the globals set below.
    if (!shotExec(Con_H, QStringLiteral("INSERT INTO K_Velmar (Code_K, Name_K, Fame_K, Jens, ") + common
                    + QStringLiteral(") VALUES (1024, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                QVariantList{QStringLiteral("سارا"), QStringLiteral("احمدي")} + person)
        || !shotExec(Con_H, QStringLiteral("INSERT INTO K_Velmar_M (Code_KM, Name_KM, Fame_KM, Jens, ID_K_SetN, Price, Modat, ID_K_M, "
                               "Radif, ") + common
                    + QStringLiteral(") VALUES (215, ?, ?, 2, 1, 500000, 3, 1, 14, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                QVariantList{QStringLiteral("كاوه"), QStringLiteral("رضايي")} + person)
        || !shotExec(Con_H, QStringLiteral("INSERT INTO K_Tahsildar (Code_KT, Name_KT, Tel, Mobile, Darsad_KT, Code_H, Code_SF, Code_Hz, "
                               "Code_SFz, BGN) VALUES (3, ?, '0215544332', '09351112233', 5, '10203', 1102, '30405', 3304, 1)"),
                {QStringLiteral("حسن كريمي")}))
        return false;

    // The collector editor checks its own window right.
    g_EN_List << QStringLiteral("013");
    // Set before the editors are constructed, with the codes just inserted.
    g_Edit_K_Velmar = 1024;
    g_Edit_KM_Velmar = 215;
    g_Edit_K_Tahsildar = 3;
    // All three editors exist before the first picture is taken, and the pointers destroy them on
    // return, also when a picture fails.
    const std::unique_ptr<QWidget> general = std::make_unique<frm_K_Velmar>();
    const std::unique_ptr<QWidget> participating = std::make_unique<frm_KM_Velmar>();
    const std::unique_ptr<QWidget> collector = std::make_unique<Frm_K_Tahsildar>();
    return shootAndClose(general.get(), out + QStringLiteral("/benefactor-editor.png"))
           && shootAndClose(participating.get(), out + QStringLiteral("/participating-editor.png"))
           && shootAndClose(collector.get(), out + QStringLiteral("/collector-editor.png"));
}

bool MDL_Shoot_Benefactor_List(QWidget* list, const QString& out)
{
    // The cast gives null both for a null `list` and for a widget of another class, so either ends
    // here with a message.
    auto* window = qobject_cast<frm_Z_SH*>(list);
    if (!window)
        return shotFail(QStringLiteral("no list window"));
    // Code_Sel is brought up to date first, so the editor opens on the row that is current now.
    window->refreshCodeSel();
    g_Edit_K_Velmar = qint32(window->Code_Sel);
    const std::unique_ptr<QWidget> editor = std::make_unique<frm_K_Velmar>(window);
    editor->show();
    shotSettle(400);
    // The editor over the list's right part, below its search row, outlined as a window: the
    // chosen row's name and code still show at the left.
    QPixmap picture = window->grab();
    const QPixmap opened = editor->grab();
    // For a list 1100 wide and an editor 700 wide, x is 1100 - 700 - 12 = 388, which leaves a 12
    // pixel margin at the right.
    const QPoint at(picture.width() - opened.width() - 12, 48);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0xb0, 0xb8, 0xd8), 2));
    // The frame lies just outside the editor's rectangle and is drawn before it, so the line does
    // not cover the editor's edge.
    painter.drawRect(QRect(at, opened.size()).adjusted(-2, -2, 1, 1));
    painter.drawPixmap(at, opened);
    // Painting has to be finished before the pixmap is saved.
    painter.end();
    const QString file = out + QStringLiteral("/benefactor-list.png");
    const bool saved = picture.save(file) || shotFail(QStringLiteral("cannot write ") + file);
    editor->close();
    // Cleared so that the chosen code does not outlast this picture.
    g_Edit_K_Velmar = 0;
    return saved;
}
