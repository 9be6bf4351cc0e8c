/*
 * Builds the pictures of the input controls and of the code-table picker. MDL_Shoot_Input_Controls
 * first has addRows insert the table rows, because SampleWindow selects some of them by id in its
 * constructor. The window is then shown, left to settle and grabbed into a PNG, and the picker is
 * opened over it with a filter on the same streets. Rows go in through the Con_H connection, which
 * the picker also receives, so that database must be open before the call. A failing step reports
 * through shotFail and ends the run with false.
 */
#include "input_controls.h"
#include "shot_helpers.h"

#include "controls/z_add.h"
#include "controls/z_date.h"
#include "controls/z_hesab.h"
#include "controls/z_kala.h"
#include "controls/z_meli.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/connection.h"
#include "core/globals.h"
#include "forms_common/code_picker.h"
#include "forms_common/form.h"

#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// Values are bound by position, so their order must match the question marks in the statement. A
// failure is reported with both the statement and the driver's message, since several inserts
// share this helper.
bool exec(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(Con_H.database());
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec() || shotFail(sql + QStringLiteral(": ") + query.lastError().text());
}

// A few rows of the code tables beside the starting rows.
bool addRows()
{
    // Street 3 is the one SampleWindow fills into its address control. The four rows get ID_AM 1
    // in the insert below, the value the picker's filter asks for, so a row with another ID_AM
    // would not show there.
    const struct {
        int street;
        const char* name;
    } streets[] = {{2, "خيابان بهار"}, {3, "خيابان فردوسي"}, {4, "خيابان حافظ"}, {5, "بلوار كشاورز"}};
    for (const auto& s : streets)
        if (!exec(QStringLiteral("INSERT INTO AD_Koche (ID_AK, Name_AK, ID_AM) VALUES (?, ?, 1)"),
                  {s.street, QString::fromUtf8(s.name)}))
            return false;
    // Job 2 and collector 7 are the ids that SampleWindow passes to setZ_ID; change them in both
    // places. The && stops at the first insert that fails.
    return exec(QStringLiteral("INSERT INTO K_Jop (ID_K_Jop, Name_K_Jop) VALUES (2, ?)"), {QStringLiteral("معلم")})
           && exec(QStringLiteral("INSERT INTO K_Tahsildar (Code_KT, Name_KT, BGN) VALUES (7, ?, 1)"),
                   {QStringLiteral("حسن رضايي")});
}

// Creates a control as a child of the window, which then owns it, and hands it its settings by
// property name. ReadProperties runs even when no settings are given, with an empty map.
template <typename T>
T* control(QWidget* parent, const char* name, const QVariantMap& settings = {})
{
    auto* made = new T(parent);
    made->setObjectName(QLatin1String(name));
    made->ReadProperties(settings);
    return made;
}

// An entry window as the editors of the program host the controls.
class SampleWindow : public Form {
public:
    SampleWindow()
    {
        setObjectName(QStringLiteral("frm_Sample"));
        setWindowTitle(QStringLiteral("نمونه كنترل هاي ورود اطلاعات"));
        auto* date = control<Z_Date>(this, "Z_Date_0");
        date->setText(g_Today);
        auto* price = control<Z_Price>(this, "Z_Price_0", {{"Enabled", true}});
        price->setPrice(2500000);
        // The label copies the text of Horof() once, so the price has to be set before this line;
        // a later setPrice would leave the old words standing.
        auto* words = new QLabel(price->Horof(), this);
        auto* meli = control<Z_Meli>(this, "Z_Meli_0");
        meli->setText(QStringLiteral("001-234567-8"));
        // The settings name the table, its id column and its name column. They come before
        // setZ_ID, which needs them to tell which table the 2 belongs to.
        auto* job = control<Z_Select>(this, "Z_Select_0",
                                      {{"z_Caption", QStringLiteral(":شغل")}, {"z_Filde_Name", QStringLiteral("K_Jop")},
                                       {"z_ID_Name", QStringLiteral("ID_K_Jop")},
                                       {"z_Name_Name", QStringLiteral("Name_K_Jop")}});
        job->setZ_ID(2);
        auto* collector = control<Z_SH>(this, "Z_SH_0",
                                        {{"z_Caption", QStringLiteral(" : تحصيلدار")},
                                         {"z_Filde_Name", QStringLiteral("K_Tahsildar")},
                                         {"z_ID_Name", QStringLiteral("Code_KT")},
                                         {"z_Name_Name", QStringLiteral("Name_KT")}, {"z_Noe", 44}});
        collector->setZ_ID(7);
        auto* address = control<Z_Add>(this, "Z_Add_0");
        // The pair 1 and 3 matches the ID_AM and ID_AK of a street that addRows inserted.
        address->z_Fill(1, 3);
        address->setFreeText(QStringLiteral("كوچه ياس - پلاك 12"));
        auto* account = control<Z_Hesab>(this, "Z_Hesab_0");
        account->setZ_ID_H(QStringLiteral("1101"));
        // The two names of the account control are written as plain text after the codes; addRows
        // inserts no account rows for them.
        account->TxTHesab[Z_Hesab::Account]->setText(QStringLiteral("صندوق"));
        account->setZ_ID_SFH(QStringLiteral("11"));
        account->TxTHesab[Z_Hesab::Heading]->setText(QStringLiteral("دارايي جاري"));
        auto* goods = control<Z_Kala>(this, "Z_Kala_0");
        goods->TxT->setText(QStringLiteral("0110001"));
        goods->setText(QStringLiteral("برنج ايراني"));

        // Rows added without a label span both columns of the form. The job and collector controls
        // carry their caption in z_Caption, so a label here would show it twice. The empty label
        // before the words keeps them in the field column, under the price.
        auto* fields = new QFormLayout;
        fields->addRow(QStringLiteral("تاريخ:"), date);
        fields->addRow(QStringLiteral("مبلغ:"), price);
        fields->addRow(QString(), words);
        fields->addRow(QStringLiteral("كد ملي:"), meli);
        fields->addRow(job);
        fields->addRow(collector);
        fields->addRow(address);
        fields->addRow(account);
        fields->addRow(goods);
        auto* buttons = new QHBoxLayout;
        for (const char* caption : {"ذخيره", "انصراف", "خروج"})
            buttons->addWidget(new QPushButton(QString::fromUtf8(caption), this));
        // The layout is installed on the window by its constructor argument and takes over the two
        // nested layouts, so none of them is deleted by hand.
        auto* page = new QVBoxLayout(this);
        page->addLayout(fields);
        page->addLayout(buttons);
        resize(820, 520);
    }
};

}

bool MDL_Shoot_Input_Controls(const QString& out)
{
    // Must come before the window is built, as its constructor already asks for job 2, collector 7
    // and street 3.
    if (!addRows())
        return false;
    auto* sample = new SampleWindow;
    sample->show();
    shotSettle();
    if (!sample->grab().save(out + QStringLiteral("/input-controls.png")))
        return shotFail(QStringLiteral("cannot write input-controls.png"));

    CodeTableRow streets;
    streets.Name_Fild = QStringLiteral("AD_Koche");
    streets.Name_ID = QStringLiteral("ID_AK");
    streets.Name_Name = QStringLiteral("Name_AK");
    streets.me_Caption = QStringLiteral("خيابان");
    // The fragment starts with " And" because it continues a condition, and its one question mark
    // takes the single value in SQL_Plus_Params. Add a placeholder and a value together, or the
    // binding no longer fits.
    streets.SQL_Plus = QStringLiteral(" And ID_AM = ?");
    streets.SQL_Plus_Params = {1};
    streets.ID_AM = 1;
    streets.zCon = &Con_H;
    auto* picker = new frm_Z_Sel_HPS(streets, sample);
    picker->show();
    shotSettle();
    // The result is kept until both windows are gone, so they are deleted whether or not the file
    // could be written.
    const bool saved = picker->grab().save(out + QStringLiteral("/code-picker.png"));
    // The picker goes first because the sample window was passed to it as parent: a Qt parent
    // deletes its children, and deleting the picker after that would free it twice.
    delete picker;
    delete sample;
    return saved || shotFail(QStringLiteral("cannot write code-picker.png"));
}
