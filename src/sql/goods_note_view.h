// V_A_Faktor from step "1390/03/28" on: the goods notes with their lines and the name of either
// kind of benefactor, the salutation of his title code before his first and family names. A name
// whose title code has no salutation is '' as a whole, as is the name of a kind the note is not of.
#pragma once

class StepContext;

// Each form the names of the view have had; a later form replaces the earlier one.
enum class GoodsNoteNames {
    Concatenated,  // a blank after each part, so that an empty first name left two in a row
    Joined,        // the parts joined as MDL_Name_Sql joins them
};

// (Re)creates the view with the names in that form.
bool MDL_Create_Goods_Note_View(StepContext& c, GoodsNoteNames names);
