// The view of a detail report: the transactions of the benefactors a hub listed (population 1
// general, 2 participating, 3 both), narrowed by the hub's conditions and the report's own. The
// chosen rows' keys are written by one bound statement into a table of the connection, and the
// view (the connection's own, under the name the layouts, the chart and the audience read)
// joins them back, so no typed value enters SQL text and workstations never see one another's.
#pragma once

#include "report_engine/report_launch.h"

#include <QString>

// One population's half of a detail view: the benefactor table, under the name the hub's
// conditions use for it (its own on populations 1 and 2, K on population 3).
struct DetailHalf {
    qint16 population;  // 1 general, 2 participating: written into the key table
    QString table;      // K_Velmar, K_Velmar_M
    QString name;       // the table's name in the statement
    QString key;        // Code_K, Code_KM
    QString person;     // the benefactor's name and surname
};

struct DetailViewSpec {
    QString view;    // V_tmp_Naghd
    QString keys;    // the connection's key table
    QString rowKey;  // the transaction's key, with its table
    QString keep;    // a condition every row keeps besides a benefactor code above 0: " AND ..." or empty
    // The view's columns and the joins after AD_Koche, for a half and the population asked for.
    QString (*columns)(const DetailHalf& half, qint16 population);
    QString (*joins)(const DetailHalf& half, qint16 population);
    // Other views (the payments of the listed orders) read the key table, so it is filled even
    // when the view could carry its conditions itself.
    bool keysRead = false;
};

// The benefactor's address as Get_Add gives it, written into the view over its street and
// region (a function call per row would also keep the server from reading the view in
// parallel): P_ADD.
QString MDL_Detail_Address(const DetailHalf& half);
// The benefactor's columns of a detail view: Mobile, Name_S, Tel, P_ADD and Jens.
QString MDL_Detail_Person(const DetailHalf& half);
// Which kind of benefactor a row of population 3 belongs to, and his own state: Noe_Velmar, K_BGN.
QString MDL_Detail_Party(const DetailHalf& half);
// The joins of population 3 that give the job and region names (Name_K_Jop, Name_AM); none on
// the others.
QString MDL_Detail_Name_Joins(qint16 population);
// Rebuilds a view of the connection over a key table of the connection: the keys (Row_Key, Noe)
// `chosen` gives with its bound `values`, then the view `shown` over them. False after a
// reported failure.
bool MDL_Make_Keyed_View(const QString& view, const QString& keys, const QString& chosen, const QVariantList& values,
                         const QString& shown);

// The halves of a population: one for 1 and 2, two for 3, none for any other.
QList<DetailHalf> MDL_Detail_Halves(qint16 population);

// Rebuilds the view for the population under the hub's conditions and the report's own. False
// after a reported failure; true and no view for a population without halves.
bool MDL_Make_Detail_View(const DetailViewSpec& spec, qint16 population, const ChartCondition& hub,
                          const ChartCondition& own);

// The frame of every such view: `chosen` (one or more SELECTs of a row key and a number, with
// "?" bound from `values`) fills the connection's key table `keys` (Row_Key, Noe), and `view`
// becomes `shown`, which joins the key table back. False after a reported failure.
bool MDL_Make_Keyed_View(const QString& view, const QString& keys, const QString& chosen, const QVariantList& values,
                         const QString& shown);
