/*
 * Ties the pick boxes of the cash forms to their code tables and builds the rows those forms
 * share. Binding hands a box one property map naming the table, key, name and caption; the Z_SH
 * boxes also get a z_Noe value. The extra code box's caption doubles as its switch, so bind it
 * before asking whether it is in use or checking it. The layout helpers take widgets the form has
 * already made and add the labels and frame around them.
 */
#include "documents/cash_controls.h"

#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/party_names.h"
#include "documents/cash_texts.h"
#include "forms_common/input_helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr qint32 CashierList = 24;
constexpr qint32 CollectorList = 44;

}

void MDL_Bind_Code_Table(Z_Select* box, const char* table, const char* key, const char* name, const QString& caption)
{
    // Table and column names are read as Latin-1, so keep them plain ASCII; the caption is a
    // QString and may be Persian.
    box->ReadProperties({{QStringLiteral("z_Filde_Name"), QLatin1String(table)},
                         {QStringLiteral("z_ID_Name"), QLatin1String(key)},
                         {QStringLiteral("z_Name_Name"), QLatin1String(name)},
                         {QStringLiteral("z_Caption"), caption}});
}

void MDL_Bind_Account(Z_Select* box)
{
    MDL_Bind_Code_Table(box, "K_SetN", "ID_K_SetN", "Name_K_SetN", CashTexts::Account);
}

void MDL_Bind_Extra_Code(Z_Select* box, const QString& caption)
{
    MDL_Bind_Code_Table(box, "KN_X1", "ID_KN_X1", "Name_KN_X1", caption);
}

bool MDL_Extra_Code_In_Use(const Z_Select* box)
{
    return !box->z_Caption().isEmpty();
}

QWidget* MDL_Extra_Code_Or(Z_Select* box, QWidget* otherwise)
{
    return MDL_Extra_Code_In_Use(box) ? box : otherwise;
}

bool MDL_Check_Extra_Code(Z_Select* box)
{
    // A box with an empty caption passes without the required check being run.
    return !MDL_Extra_Code_In_Use(box) || MDL_Check_Required(box, CheckRule::NotEmpty);
}

void MDL_Bind_Cashier(Z_SH* box)
{
    box->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("B_Kelvash")},
                         {QStringLiteral("z_ID_Name"), QStringLiteral("Code_SN")},
                         {QStringLiteral("z_Name_Name"), MDL_Cashier_Name({})},
                         {QStringLiteral("z_Caption"), CashTexts::Cashier},
                         {QStringLiteral("z_Noe"), CashierList}});
}

void MDL_Bind_Collector(Z_SH* box)
{
    box->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("K_Tahsildar")},
                         {QStringLiteral("z_ID_Name"), QStringLiteral("Code_KT")},
                         {QStringLiteral("z_Name_Name"), QStringLiteral("Name_KT")},
                         {QStringLiteral("z_Caption"), CashTexts::Collector},
                         {QStringLiteral("z_Noe"), CollectorList}});
}

// The grid comes back without a parent, so the caller must add it to a layout or set it on a
// widget.
QGridLayout* MDL_Receipt_Head(QWidget* form, QWidget* code, QLabel* state, QWidget* date, QWidget* under)
{
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(CashTexts::Receipt, form), 0, 0);
    head->addWidget(code, 0, 1);
    head->addWidget(state, 0, 2);
    head->addWidget(new QLabel(CashTexts::Date, form), 0, 3);
    head->addWidget(date, 0, 4);
    head->addWidget(under, 1, 0, 1, 5);
    // The state column takes the spare width, which pushes the date to the far end.
    head->setColumnStretch(2, 1);
    return head;
}

// Fills two grid rows: with row 3 the words land in row 4, and the next free row is 5.
void MDL_Lay_Out_Amount(QGridLayout* grid, int row, QWidget* amount, QLabel* words, int columns)
{
    QWidget* form = amount->parentWidget();
    grid->addWidget(new QLabel(CashTexts::Amount, form), row, 0);
    grid->addWidget(amount, row, 1);
    grid->addWidget(new QLabel(CashTexts::Rial, form), row, 2);
    grid->addWidget(words, row + 1, 0, 1, columns);
}

void MDL_Add_Cash_Record_Foot(QVBoxLayout* window, Z_Select* extra, QWidget* purpose)
{
    // Read from purpose because extra is reparented into the group box below.
    QWidget* form = purpose->parentWidget();
    auto* extraFrame = new QGroupBox(CashTexts::Extra, form);
    (new QVBoxLayout(extraFrame))->addWidget(extra);

    auto* purposeRow = new QHBoxLayout;
    purposeRow->addWidget(new QLabel(CashTexts::Purpose, form), 0, Qt::AlignTop);
    purposeRow->addWidget(purpose, 1);
    purpose->setMaximumHeight(60);

    window->addWidget(extraFrame);
    window->addLayout(purposeRow);
}
