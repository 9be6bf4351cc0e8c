// Goods invoices: which goods notes go (note numbers, kinds and dates the user picks), the goods
// lines they make, sending them to the accounting database of the period as goods invoices and
// archiving the notes they came from (BGN 3), every note once.
#pragma once

#include "accounting/voucher_posting.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

struct GoodsNoteSelection {
    TickedRange<qint64> number;
    TickedRange<qint64> kind;
    TickedRange<QString> date;
};

// The goods lines of the selection as the preview shows them, one row per note database, goods,
// note date, kind and unit price, with the quantities added; keys, goods names and party
// accounts are those of `database` (the program database's own goods and no party accounts when
// it is the program database). Columns: cost centre, project, party account name, kind name,
// date, total, unit price, quantity, unit, goods name, goods code, 1.
BoundSql MDL_Goods_Invoice_Preview(const GoodsNoteSelection& selection, const QString& database);

// The invoice procedure's suffix (Save_Faktor followed by it), from the program's settings; the
// stand-in's own when none is set.
QString MDL_Invoice_Procedure_Suffix();

struct GoodsInvoiceHeader {
    int period = 0;
    qint64 number = 0;  // 0: the accounting database's next number
    QString date;
    QString description;
    qint32 user = 0;
    QString suffix;     // of the invoice procedure Save_Faktor
};

// The description the accounting side's invoice header takes.
constexpr int InvoiceDescriptionLength = 50;

struct GoodsInvoiceSend {
    enum class Result { Sent, Nothing, MissingGoods, MissingPartyAccounts, NumberTaken, BadDescription, NoDatabase, Failed };
    Result result = Result::Failed;
    QVariant send;            // the accounting database's key of what it recorded
    qint64 number = 0;        // the number the invoices got there
    QStringList missing;      // goods codes or party-account codes the accounting database lacks
    qint64 invoices = 0;
    qint64 lines = 0;
    qint64 marked = 0;        // notes archived
};

// Send_Faktor: in one unit of work across the program and the accounting database, turns the
// selection's goods lines into invoice headers (one per date, party account, project and cost
// centre) and lines at their own unit prices in the accounting database's work tables, has
// Save_Faktor<suffix> record them and archives exactly the notes whose lines were sent.
// Workstations take turns; nothing of one workstation's send is read by another's. Goods or
// party accounts the accounting database lacks, a number given (other than 0) that it already
// holds, or a description it cannot take, stop the send with nothing written: no two sends share
// a number, also when two workstations send at once. `halfWay`, when given, runs once the invoices are recorded and before
// the notes are archived.
GoodsInvoiceSend Send_Faktor(qint32 workstation, const GoodsNoteSelection& selection, const GoodsInvoiceHeader& header,
                             const std::function<void()>& halfWay = {});

// Archives the notes of the selection without sending them, in one unit of work; the number
// archived, none after a failure (reported).
std::optional<qint64> MDL_Archive_Goods_Notes(const GoodsNoteSelection& selection);
