// Takes the pictures of the program's windows for the documentation: a throwaway program folder
// ($VELMARIS_HOME) with a new SQLite database and one user, the login window with the user's
// code typed, then the main window after that user has logged in, and the main window with its
// benefactor menu open, the shortcut editor, a window with every input control, the code-table
// picker, the group tree and a grouped list, the list of general benefactors, the pledges and
// the sacrifice orders, the user editor,
// the SQL window with a statement's rows and the
// restore window after a restore. Each picture is the window's own drawing (QWidget::grab) or,
// for the open menu, the screen.
//
//   velmaris-screenshots <output folder>
#include "accounting_windows.h"
#include "benefactor_editors.h"
#include "benefactor_lists.h"
#include "cash_windows.h"
#include "charts.h"
#include "cheque_windows.h"
#include "collection_windows.h"
#include "core/backup_restore.h"
#include "core/connection.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "core/qt_translations.h"
#include "core/startup.h"
#include "forms_common/edit_keys.h"
#include "forms_common/persian_date.h"
#include "groups.h"
#include "input_controls.h"
#include "lists/list_window.h"
#include "modules.h"
#include "order_reports.h"
#include "order_windows.h"
#include "receipts.h"
#include "report_hub.h"
#include "service_windows.h"
#include "shell/login_window.h"
#include "shell/look_settings.h"
#include "shell/main_window.h"
#include "shell/passwords.h"
#include "shell/restore_window.h"
#include "shell/sql_window.h"
#include "shell/user_editor.h"
#include "shell/user_sc_window.h"
#include "shell/users.h"
#include "shell_windows.h"
#include "shot_helpers.h"
#include "sms_windows.h"
#include "sql/schema_upgrade.h"
#include "warehouse_windows.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <cstdio>

namespace {

// The code the user types at login. It is stored in Code_U and is not the same as ID_U, the row's
// key, which addData reads back after the insert.
constexpr qint32 UserCode = 12;

// Takes the connection as an argument because the program works with two databases; the rows of
// addData go into Con. The values are bound in the order of the question marks.
bool exec(Connection& connection, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(connection.database());
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec() || shotFail(sql + QStringLiteral(": ") + query.lastError().text());
}

// Opens the common database on Con and the program's own on Con_H, creating the folders they need
// first. The globals for paths, engine and names are filled before the opening calls that depend
// on them.
bool openDatabases()
{
    const QString home = MDL_Program_Folder();
    g_Path_Data = home + QStringLiteral("/Data/");
    g_Path_Error = home + QStringLiteral("/Error/");
    QDir().mkpath(g_Path_Data);
    QDir().mkpath(g_Path_Error);
    g_Server_Engine = QStringLiteral("SQLite");
    g_DBName = QStringLiteral("E_Sorvane");
    MDL_Program_Kind();
    g_Name_Com = QStringLiteral("WS-1");
    // Both databases are tried before either result is checked, so one message covers a failure of
    // one or both.
    const OpenResult common = MDL_Open_On_Engine(Con, g_DBName, true);
    const OpenResult program = MDL_Open_On_Engine(Con_H, g_DBName_H, true);
    if (!common.ok || !program.ok)
        return shotFail(QStringLiteral("cannot open the databases"));
    // The upgrade runs only when the first step succeeded, and either failure is reported with
    // g_Last_Err_Text.
    return (MdlUpdate_CreateUserOpr() && MdlUpdate_UpgradeDatabase()) || shotFail(QStringLiteral("schema: ") + g_Last_Err_Text);
}

// The organisation, one user with a few windows and rights, and his shortcut buttons.
qint32 addData()
{
    // The name is kept in the global and also bound into the Setting row below, so windows reading
    // either one show the same organisation.
    g_Name_Company = QStringLiteral("موسسه خيريه نيكوكاران");
    // The table is emptied first so that the new row is the only one in Setting. The password is
    // stored as a hash; main types the plain text into the login window, so a change here has to
    // be repeated there.
    if (!exec(Con, QStringLiteral("DELETE FROM Setting"))
        || !exec(Con, QStringLiteral("INSERT INTO Setting (Code_Company, Name_Company, Matn, Company_Add, ServerName) "
                                     "VALUES (1, ?, '', '', 'Velmaris')"),
                 {g_Name_Company})
        || !exec(Con, QStringLiteral("INSERT INTO PUser (Code_U, Name_U, ID_S, KLW, EN_K, BGN, User_Noe_BG) "
                                     "VALUES (?, ?, ?, ?, ?, 1, 0)"),
                 {UserCode, QStringLiteral("سارا احمدي"), MDL_Password_Hash(QStringLiteral("secret")),
                  QStringLiteral("111111"), QStringLiteral("001002003010011020022023030040100101")}))
        return 0;
    // The key of the new user is read back as the highest ID_U, which holds because the user was
    // inserted a moment ago and nothing else writes to this database. The function returns 0 on
    // any failure, and main treats 0 as no user.
    QSqlQuery query(Con.database());
    if (!query.exec(QStringLiteral("SELECT MAX(ID_U) FROM PUser")) || !query.next())
        return 0;
    const qint32 id = query.value(0).toInt();
    // The indexes have gaps, so some shortcut buttons stay without a row. Index 2 has to remain
    // filled, since main opens the shortcut editor on it.
    const struct {
        int index;
        const char* caption;
        const char* key;
    } buttons[] = {
        {0, "ولمارين", "zn_K_Velmar"},         {1, "مشاركتي", "zn_KM_Velmar"},
        {2, "كمك نقدي", "frm_B_Naghd"},       {3, "صدور قبوض", "frm_KM_Sodor"},
        {4, "وصول قبوض", "frm_KM_Vosol"},     {9, "تاج گل", "zn_KT_Taj"},
        {10, "قبوض چاپي", "frm_K_Ghabz"},     {12, "پشتيبان", "MD_Back_Data"},
    };
    // The caption serves as tooltip too, and each row gets the same Noe_Pr of 3.
    for (const auto& b : buttons)
        if (!exec(Con, QStringLiteral("INSERT INTO User_SC (ID_U, Index_Sc, Caption, ToolTip, Name_Form, Noe_Pr) "
                                      "VALUES (?, ?, ?, ?, ?, 3)"),
                  {id, b.index, QString::fromUtf8(b.caption), QString::fromUtf8(b.caption), QString::fromUtf8(b.key)}))
            return 0;
    return id;
}

// Reports the full file name when writing fails, as the pictures taken in main share this helper.
bool save(const QPixmap& picture, const QString& file)
{
    return picture.save(file) || shotFail(QStringLiteral("cannot write ") + file);
}

}  // namespace

// A few general benefactors for the picture of their list.
bool addBenefactors()
{
    // Each entry holds first name, family name, mobile number and note, separated by bars. An
    // entry without a note still ends in a bar: split keeps the empty last part, so v[3] exists
    // for it as well.
    const QStringList names{QStringLiteral("علي|محمدي|09121234567|خيابان امام"), QStringLiteral("مريم|رضايي|09351112233|"),
                            QStringLiteral("حسين|كريمي|09137654321|هر ماه"), QStringLiteral("زهرا|احمدي|09191231234|"),
                            QStringLiteral("رضا|حسيني|09121110000|پرداخت در محل"), QStringLiteral("فاطمه|موسوي|09361234500|")};
    // The benefactors below refer to job 1. It is added only when the table has no such row, as a
    // second one would clash with it. The comma operator in the return makes the result false
    // whatever shotFail gives.
    if (MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM K_Jop WHERE ID_K_Jop = 1")).toInt() == 0
        && !MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO K_Jop (ID_K_Jop, Name_K_Jop) VALUES (1, 'آزاد')"), false))
        return shotFail(QStringLiteral("cannot add the job")), false;
    // The six rows get the codes 1001 to 1006. The wreath order picture selects 1001, and the
    // report hub's bounds of 1 and 3000 enclose them all.
    int code = 1001;
    for (const QString& row : names) {
        const QStringList v = row.split(QLatin1Char('|'));
        if (!MDL_Command_Recordset(
                Con_H,
                QStringLiteral("INSERT INTO K_Velmar (Code_K, Name_K, Fame_K, Mobile, Tel, Matn, Date_S, ID_K_Jop, "
                               "ID_G_Groh, BGN, Jens, ID_AKx, ID_K_Jazb, ADD_2) "
                               "VALUES (?, ?, ?, ?, '05132223344', ?, '1394/06/01', 1, 1, 1, 1, 1, 1, '')"),
                false, {code++, v[0], v[1], v[2], v[3]}))
            return shotFail(QStringLiteral("cannot add a benefactor")), false;
    }
    return true;
}

// Returns 0 when all pictures were written, 1 when a step failed and 2 when the output folder is
// missing from the command line. The steps build on each other through the databases and the
// globals, so the first failure ends the run.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Set before a window exists, so that each one is laid out from right to left from the start.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setApplicationName(QStringLiteral("Velmaris"));
    MDL_Load_Qt_Translations();
    MDL_Install_Modules();
    if (argc < 2)
        return shotFail(QStringLiteral("usage: velmaris-screenshots <output folder>")), 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    if (!openDatabases())
        return 1;
    const qint32 user = addData();
    if (user == 0)
        return 1;
    // Runs before the windows and sample rows that use g_Today, among them the orders and the
    // receipts.
    MDL_Today();

    auto* login = new frmSplash;
    login->show();
    // Ends the fade before the window is grabbed, so the picture does not catch it half drawn.
    login->finishFade();
    login->TxT[0]->setText(QString::number(UserCode));
    login->TxT[1]->setText(QStringLiteral("secret"));
    shotSettle();
    if (!save(login->grab(), out + QStringLiteral("/login.png")))
        return 1;
    login->hide();
    delete login;

    // The login window is only pictured and its entry is not submitted. The user is logged in here
    // instead, by setting the two ids and loading his record, which must happen before the main
    // window is built.
    g_ID_U = user;
    g_Code_U = UserCode;
    if (!MDL_User_Load(user))
        return shotFail(QStringLiteral("the login failed")), 1;
    // Read before the main window is constructed, so that its first drawing already uses these
    // settings.
    MDL_Read_Look_Settings();
    auto* main = new MDIMainForm;
    // The available geometry leaves out areas the desktop reserves, such as a task bar, so no part
    // of the window is hidden behind them.
    main->setGeometry(QApplication::primaryScreen()->availableGeometry());
    main->show();
    shotSettle(600);
    if (!save(main->grab(), out + QStringLiteral("/main-window.png")))
        return 1;

    // Menus are found by object name, so renaming one in the main window has to be followed here.
    QMenu* menu = main->menuBar()->findChild<QMenu*>(QStringLiteral("MNU_Titr_3"));
    main->menuBar()->setActiveAction(menu->menuAction());
    shotSettle();
    if (QMenu* submenu = menu->findChild<QMenu*>(QStringLiteral("MNU_Velmaris_2"))) {
        menu->setActiveAction(submenu->menuAction());
        // Opens the submenu to the left of its entry, as in a right-to-left menu. With the entry's
        // corner at x 900 and a submenu 200 wide, it is placed at x 700 and ends where the parent
        // menu begins.
        submenu->popup(menu->mapToGlobal(menu->actionGeometry(submenu->menuAction()).topLeft())
                       - QPoint(submenu->sizeHint().width(), 0));
    }
    shotSettle(600);
    // An open menu is a window of its own, so grabbing the main window would leave it out of the
    // picture.
    if (!save(QApplication::primaryScreen()->grabWindow(0), out + QStringLiteral("/main-window-menu.png")))
        return 1;
    // Both the menu and the highlight on the menu bar are cleared, or they would still show in
    // later pictures.
    menu->hide();
    main->menuBar()->setActiveAction(nullptr);

    // The editor learns from these two globals which button it edits. Both name button 2, one that
    // addData has filled, and both are set before the constructor runs.
    g_SC_Button = main->Cmd_SC(2);
    g_SC_Index = 2;
    auto* editor = new frmUserSC(main);
    editor->show();
    shotSettle();
    if (!save(editor->grab(), out + QStringLiteral("/shortcut-editor.png")))
        return 1;
    delete editor;
    // The input controls come first here because they add the streets above ID_AK 1 that the order
    // pictures look up later. The || chain stops at the first function that fails.
    if (!MDL_Shoot_Input_Controls(out) || !MDL_Shoot_Groups(out) || !MDL_Shoot_Message_Boxes(out) || !MDL_Shoot_Shell_Windows(out)
        || !MDL_Shoot_Benefactor_Editors(out))
        return 1;

    // Has to precede the list below and the later pictures that refer to these codes.
    if (!addBenefactors())
        return 1;
    auto* list = new frm_Z_SH(40, false, {}, main);
    list->show();
    list->setGridCurrentRow(3);
    shotSettle(600);
    // The list is handed on while it is still open, so it is closed only after this call.
    if (!save(list->grab(), out + QStringLiteral("/record-list.png")) || !MDL_Shoot_Benefactor_List(list, out))
        return 1;
    list->close();
    // The order matters. The receipts are issued before the report hub totals them, and the order
    // windows add the look-up rows with id 1 and order 4012 before the order reports add orders
    // that refer to the same ids.
    if (!MDL_Shoot_Benefactor_Lists(main, out) || !MDL_Shoot_Receipts(out) || !MDL_Shoot_Collection_Windows(out)
        || !MDL_Shoot_Cash_Windows(out) || !MDL_Shoot_Service_Windows(out) || !MDL_Shoot_Sms_Windows(out)
        || !MDL_Shoot_Chart(out) || !MDL_Shoot_Report_Hub(out) || !MDL_Shoot_Order_Windows(out)
        || !MDL_Shoot_Cheque_Windows(out) || !MDL_Shoot_Order_Reports(out) || !MDL_Shoot_Accounting_Windows(out)
        || !MDL_Shoot_Warehouse_Windows(out) || !MDL_Shoot_Goods_Invoice(out))
        return 1;

    MDL_Master_Login_Apply();
    // Names the user to edit and is set before the window is constructed. It is the row key ID_U,
    // not the code typed at login.
    g_Edit_TUser = user;
    auto* users = new frmTUser(main);
    users->show();
    shotSettle();
    if (!save(users->grab(), out + QStringLiteral("/user-editor.png")))
        return 1;

    // The management windows need their rights; the master has them all and leaves without the
    // exit question.
    g_Is_Master = true;
    auto* sql = new frmSQL(main);
    sql->show();
    sql->txtSQL->setPlainText(QStringLiteral("SELECT ID_U, Code_U, Name_U, EN_K FROM PUser"));
    // Called once the statement is in the box, and before the settling and the grab, so that the
    // picture shows its rows.
    sql->SMA();
    shotSettle();
    if (!save(sql->grab(), out + QStringLiteral("/sql-window.png")))
        return 1;
    delete sql;

    // The restore window takes its database and file from these globals, so they are set before it
    // is built.
    g_Restore_DB = g_DBName_H;
    g_Restore_File = MDL_Program_Folder() + QStringLiteral("/E_Velmaris(1394_06_01).BAK");
    // The backup is written to the very file the window will restore, so it has to succeed first.
    if (!MDL_Backup_Database(g_DBName_H, g_Restore_File).ok)
        return shotFail(QStringLiteral("the backup failed")), 1;
    auto* restore = new frmRestore;
    restore->show();
    // The button's and the timer's handlers are called directly, one after the other, so the
    // restore does not have to wait for a click or for the timer to run out.
    restore->cmdRestore_Click();
    restore->Timer1_Timer();
    shotSettle();
    if (!save(restore->grab(), out + QStringLiteral("/restore-window.png")))
        return 1;
    // Deleted, not closed: closing would start the program again.
    delete restore;
    return 0;
}
