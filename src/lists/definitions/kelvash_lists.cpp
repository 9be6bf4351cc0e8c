#include "forms_common/edit_keys.h"
#include "lists/definitions/definitions.h"

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// List 98: the users of the common database, by login code; a pick returns the login code.
ListDefinition users()
{
    ListDefinition list;
    list.number = 98;
    list.database = ListDatabase::Common;
    list.width = 10000;
    list.archiveBox = true;
    list.buttons = {{ListButton::BGN, true}};
    list.columns = {
        {"ID_U", {}, 0, Key},
        {"Name_U", "نام كاربر", 0.5, Bold},
        {"Code_U", "كد كاربر", 0.3},
        {"0", "رديف", 0.15, RowNumber},
    };
    list.from = "PUser";
    list.where = "Code_U > 0";
    list.status = "BGN";
    list.orderBy = "Code_U";
    list.rowLimit = false;
    list.search = {
        {"Code_U", "كد كاربر", true},
        {"Name_U", "نام كاربر", false},
    };
    list.pickColumn = 2;
    list.table = "PUser";
    list.key = "ID_U";
    list.editor = {.form = "frmTUser", .key = &g_Edit_TUser, .checkRight = true};
    list.remove = ListDelete{.column = 1};
    list.archive = ListArchive{.name = "Name_U",
                               .reasons = {"1-جابجايي", "1-فوت"},
                               .dateColumn = "Date_BGN",
                               .reasonColumn = "ID_BGN",
                               .noteColumn = "BMT"};
    list.reactivate = "BGN = 1";
    return list;
}

}

QList<ListDefinition> MdlZSH_Kelvash_Lists()
{
    return {users()};
}
