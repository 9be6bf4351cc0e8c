// frm_K_Ghabz: defines a printed receipt book (a K_D_Ghabz row) and creates its sheets, one
// K_Ghabz row per serial from the first to the last, all at the institution. The book and all
// its sheets are one unit, the sheets made by one set-based insert. A book holds two sheets at
// least and MaxSheets at most; a saved book is not edited here.
#pragma once

#include "documents/record_editor.h"

class QLabel;
class Z_Date;
class Z_Select;
class Z_SH;

class frm_K_Ghabz : public RecordEditor {
    Q_OBJECT
public:
    // The most sheets one book holds: a typing slip in a serial must not make millions of rows.
    static constexpr qint64 MaxSheets = 10000;

    explicit frm_K_Ghabz(QWidget* parent = nullptr);

    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 kind of receipt
    ControlArray<::Z_SH> Z_SH{"Z_SH"};              // 0 cashier
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 date delivered to the cashier
    QLabel* lblHrf = nullptr;                       // the number of sheets

protected:
    bool checkInput() override;
    void readRow(const Recordset& rs) override;
    void writeRow(Recordset& rs) override;
    bool writeDetails(qint32 code) override;

private:
    void countSheets();
};

// Inside the caller's unit: the sheets first..last of the book, at the institution, by one
// statement. False when it failed (reported).
bool MDL_Create_Sheets(qint32 book, qint64 first, qint64 last);
