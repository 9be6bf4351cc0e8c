// What the lists of the benefactor side share: the party of a record (a general benefactor by
// Code_K or a participating one by Code_KM, the general one first when both are set), the row
// number column, and each area's lists for MdlZSH_Velmaris_Lists.
#pragma once

#include "core/party_names.h"
#include "lists/list_definition.h"

class Connection;

namespace Velmaris {

// The party's name, over the joins below.
inline const QString PartyName = MDL_Party_Name();

// The full name of the cashier B_Kelvash row joined as `table` (a table or its alias).
QString cashierName(const QString& table);
// The cashier of a payment, over B_Kelvash joined by its name.
inline const QString CashierName = cashierName(QStringLiteral("B_Kelvash"));

// The joins of the party of `table` (a table or its alias): K_Velmar as K, K_Velmar_M as KM.
QString partyJoins(const QString& table);
// The party's code.
QString partyCode(const QString& table);

// The party's two grid columns over partyJoins(table): "نام خير" (drawn `nameLook`) then "كد خير".
QList<GridColumn> partyColumns(const QString& table, double nameWidth, double codeWidth, unsigned nameLook = Plain);
// The party's two search fields: "كد خير", a number unless `codeAsText`, then "نام خير".
QList<SearchField> partySearch(const QString& table, bool codeAsText = false);

// An order's grid columns of what it still owes (`remainder`, red) and what it was ordered for
// (`total`, blue), in that order.
QList<GridColumn> orderAmountColumns(const QString& remainder, double remainderWidth, const QString& total,
                                     double totalWidth);
// The order's remainder as a search field.
SearchField remainderSearch(const QString& remainder);

// The benefactor the record `record` of `table` (by its `key`) names, as the lists show him: a
// general one (Code_K above 0) before a participating one. His mobile number, his code and the
// audience of his kind; no number when the record names neither.
SmsParty recordBenefactor(Connection& con, const QString& table, const QString& key, qint64 record);
// A message to the benefactor that the record in `column` of the chosen row names.
ListSms benefactorSms(const QString& table, const QString& key, int column = 0);

// The "پرداخت" button of an order list: lists the chosen order's payments in list `paymentsList`,
// whose definition reads the order from `order` (see oneOrder).
ListFollowUp paymentsFollowUp(qint32* order, int paymentsList);

// The written address of a record with the address columns ID_AKx and P_ADD, `table` being
// the table or its alias.
QString address(const QString& table);
// The address as a search field.
SearchField addressSearch(const QString& table);

// The bank payment identifier (one of the MDL_PayId_... builders, bare) as a search field.
SearchField paymentIdSearch(const QString& identifier);

// The caption field of cash donations and settlements (KN_X1 joined by its name), captioned by
// its setting.
SearchField cashExtraSearch();

// The last grid column: the row number over the statement's placeholder.
GridColumn rowNumber(double width, const QString& placeholder = QStringLiteral("1"),
                     const QString& header = QStringLiteral("رديف"));

// The key of the chosen row, as the edit and follow-up buttons read it (0 without a row).
qint32 chosenKey(const frm_Z_SH& list);

// The conditions of a payments list: the payments of the order `*order` names while it holds one
// (1 or more), read at every fill; those of every order otherwise.
std::function<void(const frm_Z_SH&, ListFilter&)> oneOrder(const QString& column, const qint32* order);

// The active payments on orders of one kind (services, sacrifices), with their cashier and the
// order's party, and a print button that prints nothing; of the one order `*order` names while it
// holds one. `payments` and `orders` are the two tables as `from` names them; the payments' key,
// date and order columns are named without the table. The caller adds the record's table,
// editor, delete and SMS.
struct OrderPayments {
    int number = 0;
    QString from;
    QString payments;
    QString orders;
    QString key;
    QString date;
    QString orderColumn;
    const qint32* order = nullptr;
};
ListDefinition orderPayments(const OrderPayments& shape);

// A list of the people who keep the money, cashiers or collectors, over `table` alone: every one
// of the chosen state whatever the row limit, by `key`. One leaves the list with status 2,
// without a reason (named by `name` in the question); the archive box brings him back. The
// caller adds the columns, search, editor and delete.
ListDefinition staffList(int number, const QString& table, const QString& key, const QString& name);

// What a service document's list joins after its lines and the account, and the columns of that
// join the rows are grouped by (each followed by ", ").
struct DocumentJoin {
    QString join;
    QString grouped;
};

// A service document one row per document, its lines D summed: over the party's joins, the lines
// and the account K_SetN, and `joined` after them; grouped by the document's number (`key` of
// `table`), its `grouped` columns, its party's codes, the joined columns and the names of the
// party and the account. A document without lines is not listed; every searchable field is
// grouped or summed, so the user's conditions join the HAVING clause.
void linedDocument(ListDefinition& list, const QString& table, const QString& key, const QString& lines,
                   const QString& grouped, const DocumentJoin& joined = {});

// The weight a sacrifice order is priced at: the slaughter weight once there is one (neither NULL
// nor 0), the ordered weight before; its amount is whole rials, rounded alike on both engines.
inline QString sacrificeWeight(const QString& order)
{
    return QStringLiteral("CASE WHEN COALESCE(") + order + QStringLiteral(".Zebh_Vazn, 0) <> 0 THEN ") + order
           + QStringLiteral(".Zebh_Vazn ELSE ") + order + QStringLiteral(".Vazn END");
}
inline QString sacrificeAmount(const QString& order)
{
    return QStringLiteral("CAST(ROUND(") + order + QStringLiteral(".Price * ") + sacrificeWeight(order)
           + QStringLiteral(", 0) AS BIGINT)");
}

}  // namespace Velmaris

QList<ListDefinition> MdlZSH_Velmaris_Parties();      // 40, 42, 24, 44
QList<ListDefinition> MdlZSH_Velmaris_Receipts();     // 45, 56, 57
QList<ListDefinition> MdlZSH_Velmaris_Donations();    // 43, 49, 41, 58
QList<ListDefinition> MdlZSH_Velmaris_Services();     // 50, 51, 52
QList<ListDefinition> MdlZSH_Velmaris_Wreaths();      // 60, 61
QList<ListDefinition> MdlZSH_Velmaris_Settlements();  // 62
QList<ListDefinition> MdlZSH_Velmaris_Sacrifices();   // 80 to 83
