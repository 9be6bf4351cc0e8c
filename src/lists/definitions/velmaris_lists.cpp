/*
 * Builds the SQL fragments, grid columns, search fields and partly filled definitions that the
 * benefactor lists combine, and gathers the lists of every area into one. The party pieces depend
 * on each other through fixed aliases: a list that uses partyColumns or partySearch must also have
 * partyJoins in its FROM, since the names are read from K and KM. Conditions and SMS parties are
 * lambdas evaluated later, against the row or order chosen by then.
 */
#include "core/connection.h"
#include "core/globals.h"
#include "forms_common/input_helpers.h"
#include "lists/definitions/definitions.h"
#include "lists/definitions/velmaris_common.h"
#include "lists/list_follow_up.h"
#include "lists/list_window.h"

#include <cmath>

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace Velmaris {

// The text starts with a space so that it can be appended straight to a table name. LEFT joins
// keep a record whose party is not found. The aliases K and KM are fixed, so one statement can
// take these joins only once.
QString partyJoins(const QString& table)
{
    return QStringLiteral(" LEFT JOIN K_Velmar K ON ") + table + QStringLiteral(".Code_K = K.Code_K")
           + QStringLiteral(" LEFT JOIN K_Velmar_M KM ON ") + table + QStringLiteral(".Code_KM = KM.Code_KM");
}

QString partyCode(const QString& table)
{
    // COALESCE passes over NULL only: a NULL Code_K with Code_KM 7 gives 7.
    return QStringLiteral("COALESCE(") + table + QStringLiteral(".Code_K, ") + table + QStringLiteral(".Code_KM)");
}

QString cashierName(const QString& table)
{
    // CashierName is initialized through this call before main, so nothing here may rely on a
    // global that another source file sets up at run time.
    return MDL_Cashier_Name(table);
}

QList<GridColumn> partyColumns(const QString& table, double nameWidth, double codeWidth, unsigned nameLook)
{
    return {{PartyName, QStringLiteral("نام خير"), nameWidth, nameLook},
            {partyCode(table), QStringLiteral("كد خير"), codeWidth, NumberFont}};
}

QList<SearchField> partySearch(const QString& table, bool codeAsText)
{
    // The third member marks a numeric search, hence the negation.
    return {{partyCode(table), QStringLiteral("كد خير"), !codeAsText}, {PartyName, QStringLiteral("نام خير")}};
}

QList<GridColumn> orderAmountColumns(const QString& remainder, double remainderWidth, const QString& total,
                                     double totalWidth)
{
    return {{remainder, QStringLiteral("باقيمانده"), remainderWidth, SecondAmount},
            {total, QStringLiteral("مبلغ تعهد"), totalWidth, Amount}};
}

SearchField remainderSearch(const QString& remainder)
{
    return {remainder, QStringLiteral("باقيمانده"), true};
}

// One query fetches both codes: the first is returned, the second is written to `participating`. A
// NULL Code_K converts to 0, so Code_K NULL with Code_KM 12 looks up K_Velmar_M for 12 and answers
// with audience 11. `table` and `key` are pasted into the SQL and must be fixed names from a
// definition; only `record` is bound.
SmsParty recordBenefactor(Connection& con, const QString& table, const QString& key, qint64 record)
{
    constexpr qint32 GeneralAudience = 10;
    constexpr qint32 ParticipatingAudience = 11;
    QVariant participating;
    const QVariant general = MDL_Find_DualData(
        con, QStringLiteral("SELECT Code_K, Code_KM FROM ") + table + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?"),
        {record}, &participating);
    if (general.toLongLong() > 0)
        return {MDL_Find_Data(con, QStringLiteral("SELECT Mobile FROM K_Velmar WHERE Code_K = ?"), {general}).toString(),
                general.toDouble(), GeneralAudience};
    return {MDL_Find_Data(con, QStringLiteral("SELECT Mobile FROM K_Velmar_M WHERE Code_KM = ?"), {participating}).toString(),
            participating.toDouble(), ParticipatingAudience};
}

ListSms benefactorSms(const QString& table, const QString& key, int column)
{
    // The strings are captured by value because the lambda outlives this call. The row is read
    // when the message is made, not when the list is defined.
    return ListSms{.party = [table, key, column](frm_Z_SH& list) {
        return recordBenefactor(list.connection(), table, key, qint64(std::trunc(list.currentNumber(column))));
    }};
}

ListFollowUp paymentsFollowUp(qint32* order, int paymentsList)
{
    return MDL_Follow_Up_List(ListButton::Diabet, QStringLiteral("پرداخت"), order, paymentsList);
}

QString address(const QString& table)
{
    return QStringLiteral("Get_Add(") + table + QStringLiteral(".ID_AKx, ") + table + QStringLiteral(".P_ADD)");
}

SearchField addressSearch(const QString& table)
{
    return {address(table), QStringLiteral("آدرس")};
}

SearchField paymentIdSearch(const QString& identifier)
{
    return {identifier, QStringLiteral("كد شناسه بانك ملي"), true};
}

SearchField cashExtraSearch()
{
    // The list's FROM must join KN_X1 by that name, and a grouped list must also group by
    // Name_KN_X1, as list 49 does. The setting is passed by address.
    return {QStringLiteral("KN_X1.Name_KN_X1"), {}, false, &g_KNX1, false};
}

GridColumn rowNumber(double width, const QString& placeholder, const QString& header)
{
    return {placeholder, header, width, RowNumber | NumberFont};
}

qint32 chosenKey(const frm_Z_SH& list)
{
    // Reads column 0, so a list that uses this must keep its key there. A value that yields no
    // 32-bit whole number becomes 0.
    return MDL_Whole_Int32(std::trunc(list.currentNumber(0))).value_or(0);
}

std::function<void(const frm_Z_SH&, ListFilter&)> oneOrder(const QString& column, const qint32* order)
{
    // Holds the pointer, not the number: the variable must outlive the definition and must not be
    // null. With 25 in it the fill gains `column = 25`; with 0 or less no term is added.
    return [column, order](const frm_Z_SH&, ListFilter& own) {
        if (*order >= 1)
            own << FilterTerm{column, FilterOp::Equal, {*order}};
    };
}

ListDefinition orderPayments(const OrderPayments& shape)
{
    // Qualifies a bare name with the payments table, so "Matn" under payments "P" becomes
    // "P.Matn". Capturing `shape` by reference is fine because the lambda is used only while this
    // function runs.
    const auto column = [&shape](const QString& name) { return shape.payments + QLatin1Char('.') + name; };
    ListDefinition list;
    list.number = shape.number;
    list.width = 13000;
    // Nothing prints for a payment: the button is shown, never enabled.
    list.buttons = {{ListButton::Print, true}};
    // The key stands first as the hidden key column and again near the end as the visible payment
    // number.
    list.columns = QList<GridColumn>{
                       {column(shape.key), {}, 0, Key},
                       {column(QStringLiteral("Matn")), "شرح", 0.157},
                       {CashierName, "صندوقدار", 0.15},
                       {column(QStringLiteral("Price")), "مبلغ", 0.08, Amount},
                   }
                   + partyColumns(shape.orders, 0.2, 0.1, Bold)
                   + QList<GridColumn>{
                       {column(shape.date), "تاريخ پرداخت", 0.1, NumberFont},
                       {column(shape.orderColumn), "كد خدمات", 0.07, NumberFont},
                       {column(shape.key), "شماره پرداخت", 0.07, NumberFont},
                       rowNumber(0.05, QStringLiteral("''")),
                   };
    list.fontColumns = 4;
    // B_Kelvash is joined without an alias because CashierName is written over that name. The
    // party comes from the order, not the payment, so shape.from must already join both tables.
    list.from = shape.from + QStringLiteral(" INNER JOIN B_Kelvash ON ") + column(QStringLiteral("Code_SN"))
                + QStringLiteral(" = B_Kelvash.Code_SN") + partyJoins(shape.orders);
    list.where = column(QStringLiteral("BGN")) + QStringLiteral(" = 1");
    list.orderBy = column(shape.key);
    list.rowLimit = false;
    // The benefactor's code is searched as text here, as a number in the order lists.
    list.search = QList<SearchField>{
                      {column(shape.key), "شماره پرداخت", true},
                      {column(shape.orderColumn), "كد خدمات", true},
                      {column(shape.date), "تاريخ پرداخت"},
                  }
                  + partySearch(shape.orders, true)
                  + QList<SearchField>{
                      {column(QStringLiteral("Price")), "مبلغ", true},
                      {CashierName, "صندوقدار"},
                      {column(QStringLiteral("Matn")), "شرح"},
                  };
    // Takes a copy of the column text and the bare pointer, so nothing in the definition refers
    // back to `shape`.
    list.hooks.conditions = oneOrder(column(shape.orderColumn), shape.order);
    return list;
}

ListDefinition staffList(int number, const QString& table, const QString& key, const QString& name)
{
    ListDefinition list;
    list.number = number;
    list.width = 10000;
    list.archiveBox = true;
    list.from = table;
    // The column can stay unqualified because the FROM holds a single table; a caller that adds a
    // join would have to qualify it and the key.
    list.status = QStringLiteral("BGN");
    list.orderBy = key;
    list.rowLimit = false;
    list.table = table;
    list.key = key;
    list.archive = ListArchive{.name = name};
    // Bringing a person back sets the same column that `status` names.
    list.reactivate = QStringLiteral("BGN = 1");
    return list;
}

void linedDocument(ListDefinition& list, const QString& table, const QString& key, const QString& lines,
                   const QString& grouped, const DocumentJoin& joined)
{
    const QString number = table + QLatin1Char('.') + key;
    // The key column must have the same name in the document and line tables. Each line yields one
    // row, so a document with three lines gives three, which the grouping folds into one. The
    // INNER JOIN also drops a document whose account is not found.
    list.from = table + partyJoins(table) + QStringLiteral(" INNER JOIN ") + lines + QStringLiteral(" D ON ") + number
                + QStringLiteral(" = D.") + key + QStringLiteral(" INNER JOIN K_SetN ON ") + table
                + QStringLiteral(".ID_K_SetN = K_SetN.ID_K_SetN") + joined.join;
    // `grouped` must not be empty, since a comma follows it regardless. `joined.grouped` brings
    // its own trailing comma and may be empty. A column shown outside an aggregate has to appear
    // here too.
    list.groupBy = number + QStringLiteral(", ") + grouped + QStringLiteral(", ") + table + QStringLiteral(".Code_K, ") + table
                   + QStringLiteral(".Code_KM, ") + joined.grouped
                   + QStringLiteral("KM.Name_KM, KM.Fame_KM, K.Name_K, K.Fame_K, K_SetN.Name_K_SetN");
    list.having = number + QStringLiteral(" > 0");
    // A WHERE clause cannot test a sum, so conditions on the summed lines have to be applied after
    // grouping.
    list.filtersInHaving = true;
    list.orderBy = number;
    list.rowLimit = false;
}

}  // namespace Velmaris

QList<ListDefinition> MdlZSH_Velmaris_Lists()
{
    QList<ListDefinition> lists;
    // Each area is a function called in turn, so the lists come out in this order. A new area has
    // to be added here for its lists to be included.
    for (QList<ListDefinition> (*area)() :
         {&MdlZSH_Velmaris_Parties, &MdlZSH_Velmaris_Receipts, &MdlZSH_Velmaris_Donations, &MdlZSH_Velmaris_Services,
          &MdlZSH_Velmaris_Wreaths, &MdlZSH_Velmaris_Settlements, &MdlZSH_Velmaris_Sacrifices})
        lists += area();
    return lists;
}
