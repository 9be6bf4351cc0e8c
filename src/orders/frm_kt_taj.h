// frm_KT_Taj: one funeral-wreath order (a KT_Marasem row keyed by Code_TJ), opened by list 60
// through g_Edit_KT_Taj. Whoever ordered it is a general benefactor, a participating one or a
// free name, by the party option. "+" (F5) starts a new order from the values of the latest one;
// choosing the deceased fills an empty address from his latest order. Print gives the saved
// order on the layout "KT_R_Print". An order accounting holds is not saved over.
#pragma once

#include "documents/record_editor.h"

class QRadioButton;
class Z_Add;
class Z_Date;
class Z_Price;
class Z_Select;
class Z_SH;

class frm_KT_Taj : public RecordEditor {
    Q_OBJECT
public:
    // The layout the window prints.
    static QString layoutName();

    explicit frm_KT_Taj(QWidget* parent = nullptr);

    // TxT: 0 code, 1 free name, 2 donor, 3 telephone, 4 fax, 5 mobile, 6 remarks, 7 ceremony address.
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 registered, 1 ceremony, 2 return
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 order kind, 1 income heading, 2 ceremony kind, 3 deceased
    ControlArray<QRadioButton> ChBox{"ChBox"};      // the party: 0 general, 1 participating, 2 free name
    ControlArray<::Z_SH> Z_SH{"Z_SH"};              // 0 general, 1 participating benefactor
    ControlArray<::Z_Add> Z_Add{"Z_Add"};           // 0 the address
    ControlArray<::Z_Price> Z_Price{"Z_Price"};     // 0 the pledged amount
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSNew = nullptr;

    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    void cmdPrint_Click();
    void cmdSNew_Click();

protected:
    bool checkInput() override;
    void readRow(const Recordset& rs) override;
    void writeRow(Recordset& rs) override;

private:
    void createControls();
    void layOut();
    void setEnterSteps();
    void chooseParty(int option);
    int chosenParty() const;
    void fillAddressFromDeceased();
    QWidget* shownOrNull(QWidget* box) const;
};
