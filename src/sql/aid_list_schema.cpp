#include "sql/aid_list_schema.h"

#include "sql/schema_step.h"

#include <QString>

// Entries leave out the key lists they do not use; those members are meant to start empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using namespace TableShape;
using T = ColType;

// A member's look-up names; the sex is the member's Jens (1 man, 2 woman).
QString memberSelect(const char* table, const char* extraColumns)
{
    return QStringLiteral("SELECT A.Code_AM, A.Code_M, A.Name_AM, A.Fame_AM, A.Date_T, A.ID_M_Nesbat, N.Name_M_Nesbat, "
                          "CASE A.Jens WHEN 1 THEN 'مرد' WHEN 2 THEN 'زن' ELSE '' END AS Name_Jens, "
                          "S.Name_M_Sahm, J.Name_M_Jesm, T.Name_M_Tahsilat, V.Name_M_Vaziat, A.Matn")
           + QLatin1String(extraColumns) + QStringLiteral(" FROM ") + QLatin1String(table)
           + QStringLiteral(" A LEFT JOIN M_Nesbat N ON N.ID_M_Nesbat = A.ID_M_Nesbat"
                            " LEFT JOIN M_Sahm S ON S.ID_M_Sahm = A.ID_M_Sahm"
                            " LEFT JOIN M_Jesm J ON J.ID_M_Jesm = A.ID_M_Jesm"
                            " LEFT JOIN M_Tahsilat T ON T.ID_M_Tahsilat = A.ID_M_Tahsilat"
                            " LEFT JOIN M_Vaziat V ON V.ID_M_Vaziat = A.ID_M_Vaziat");
}

QString viewSelect(const char* name)
{
    const QString view = QLatin1String(name);
    if (view == QLatin1String("V_M_Afrad"))
        return memberSelect("M_Afrad", "");
    if (view == QLatin1String("V_M_tmp_Afrad"))
        return memberSelect("tmp_Afrad", ", A.ID_SYS, A.ID_WS");
    if (view == QLatin1String("V_M_Naghd"))
        return QStringLiteral("SELECT N.Code_N, N.Code_M, Name_Norel(N.Code_M) AS Name_Norel, N.Date_N, N.Price, "
                              "S.Name_M_SetN, N.Matn, N.BGN FROM M_Naghd N LEFT JOIN M_SetN S ON S.ID_M_SetN = N.ID_M_SetN");
    if (view == QLatin1String("V_D_Doctor"))
        return QStringLiteral("SELECT D.Code_D, D.Matn, D.ADD_D, D.Tel, D.Mobile, D.Num_D, T.Name_D_Takhasos, D.Name_Do, "
                              "D.BGN FROM D_Doctor D LEFT JOIN D_Takhasos T ON T.ID_D_Takhasos = D.ID_D_Takhasos");
    // A letter names its patient by the member, or by the head of the file when it names none.
    return QStringLiteral("SELECT DM.Code_DM, DM.Price, T.Name_D_Takhasos, D.Name_Do AS Name_DD, DM.Tashkhis, "
                          "COALESCE(Name_Afrad(DM.Code_AM), Name_Norel(DM.Code_M)) AS Name_MD, DM.Date_DM, DM.Code_M, "
                          "DM.Code_D, DM.BGN FROM D_Moarefi DM INNER JOIN D_Doctor D ON D.Code_D = DM.Code_D "
                          "LEFT JOIN D_Takhasos T ON T.ID_D_Takhasos = D.ID_D_Takhasos");
}

}

std::vector<TableDef> MDL_Aid_List_Tables()
{
    using namespace TableShape;
    return {
        // Relations of a member to the head of the family (1: the head).
        lookup("M_Nesbat", "ID_M_Nesbat", "Name_M_Nesbat", "IX_M_Nesbat"),
        // Health of members.
        lookup("M_Jesm", "ID_M_Jesm", "Name_M_Jesm", "IX_M_Jesm"),
        // Education of members.
        lookup("M_Tahsilat", "ID_M_Tahsilat", "Name_M_Tahsilat", "IX_M_Tahsilat"),
        // Status of members (at school, working, ...).
        lookup("M_Vaziat", "ID_M_Vaziat", "Name_M_Vaziat", "IX_M_Vaziat"),
        // Specialities of doctors.
        lookup("D_Takhasos", "ID_D_Takhasos", "Name_D_Takhasos", "IX_D_Takhasos"),
        // Cash aid paid to aid files, under an income heading of the aid side.
        {.name = "M_Naghd",
         .columns = {notNull("Code_N", T::Int),
                     notNull("Code_M", T::Int),
                     notNull("Date_N", T::VarChar, 10),
                     notNull("Price", T::Money),
                     nullable("ID_M_SetN", T::SmallInt),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_N"}},
    };
}

std::vector<AidListColumn> MDL_Aid_List_Columns()
{
    using namespace TableShape;
    std::vector<AidListColumn> columns;
    // A member's share, health, education and status, on the members and on their run copies.
    for (const char* table : {"M_Afrad", "tmp_Afrad"}) {
        for (const char* column : {"ID_M_Sahm", "ID_M_Jesm", "ID_M_Tahsilat", "ID_M_Vaziat"})
            columns.push_back({table, nullable(column, T::SmallInt)});
    }
    // The workstation number of the run that made a member copy: two runs started in the same
    // second share ID_SYS, never the workstation number.
    columns.push_back({"tmp_Afrad", nullable("ID_WS", T::Int)});
    columns.push_back({"D_Doctor", nullable("ID_D_Takhasos", T::SmallInt)});
    columns.push_back({"D_Doctor", nullable("Mobile", T::VarChar, 11)});
    columns.push_back({"M_Moasese", nullable("Mobile", T::VarChar, 11)});
    // Services given to aid recipients: the file, the member and the aid side's income heading.
    for (const char* column : {"Code_M", "Code_AM"})
        columns.push_back({"KH_Khadamat", nullable(column, T::Int)});
    columns.push_back({"KH_Khadamat", nullable("ID_M_SetN", T::SmallInt)});
    // A file's second state, set back with its status when the file is taken out of the archive,
    // and the names linked to a file, which its record card lists.
    columns.push_back({"M_Norel", withDefault(notNull("BGM", T::TinyInt), "1")});
    columns.push_back({"MM_MXM", nullable("Name_MXM", T::VarChar, 50)});
    return columns;
}

std::vector<const char*> MDL_Aid_List_View_Names()
{
    return {"V_M_Afrad", "V_M_tmp_Afrad", "V_M_Naghd", "V_D_Doctor", "V_D_Moarefi"};
}

namespace {

bool addMissingColumns(StepContext& c)
{
    for (const AidListColumn& added : MDL_Aid_List_Columns()) {
        if (!c.columnExists(added.table, added.column.name) && !c.addColumn(added.table, added.column))
            return false;
    }
    return true;
}

}

bool MDL_Create_Aid_List_Schema(StepContext& c)
{
    for (const TableDef& table : MDL_Aid_List_Tables()) {
        if (!c.tableExists(table.name) && !c.createTable(table))
            return false;
    }
    if (!addMissingColumns(c))
        return false;
    for (const char* function : {"Name_Norel", "Num_Afrad", "Name_Afrad", "Num_Doctor"}) {
        if (!c.installFunction(function))
            return false;
    }
    for (const char* view : MDL_Aid_List_View_Names()) {
        if (!c.createView(view, viewSelect(view)))
            return false;
    }
    return true;
}

bool MDL_Add_Aid_File_Card(StepContext& c)
{
    return addMissingColumns(c) && c.installFunction("Get_MXM");
}
