// What the windows of the receipt cycle hand to one another, and the tables each workstation
// keeps for itself on its own connection to the program database (temporary tables: a table of
// one workstation is never seen by another, and goes when the connection closes).
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The mode of the receipt list window, set by its opener.
namespace ReceiptListMode {
constexpr qint32 Issue = 1;       // due benefactors, from the issue filter
constexpr qint32 Collection = 2;  // open receipts, from the collection filter or the overdue alert
}

extern qint32 g_KM_Pr_Mode;
// The month ("yyyy/mm") the issue candidates were last built for; empty before.
extern QString g_KM_Month;
// Month name and year of the issue run ("- فروردين 1394"): the default of the description.
extern QString g_KM_Title;
// The ticked rows handed to the window the list's action opens: benefactor codes in the issue
// mode, receipt numbers in the collection mode. Emptied when that window has closed.
extern QList<qint64> g_List_ID;
// The number window acts on commitments (true) or on participation receipts (false).
extern bool g_Barcode_Mode;

void MDL_Reset_Receipt_State();

// The candidates of the issue run: one row per benefactor due by the run's month, with its
// place in the order the user chose (Position, from 1).
QString MDL_Issue_View();
// The open receipts of the collection list, made by the collection filter and the overdue alert.
QString MDL_Collection_View();
// The benefactor codes chosen for the issue (Code_KM).
QString MDL_Chosen_Table();
// The receipt numbers a change of the collection takes (ID_K_MG).
QString MDL_Receipt_Numbers_Table();
// Receipt numbers as ranges (First_ID to Last_ID), with the block of the run that made them: the
// receipts a run issued or a reprint prints.
QString MDL_Receipt_Range_Table();
