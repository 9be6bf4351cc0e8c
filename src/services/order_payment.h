// The payment window of an order: one payment (a row of KT_Pardakht, KTH_Pardakht or BB_Pardakht)
// of an amount, on a date, to a cashier, against one wreath, service or sacrifice order. One
// window in three configurations; saving a payment never touches its order, and no balance is
// stored.
//
// Opened by the payment lists 61, 52 and 81: Edit hands the payment's code over in the window's
// own edit key. The "پرداخت" button of an order list leaves the order's code in the order
// editor's edit key while the payment list is open; the first New in the window then takes that
// order and puts the key back to 0.
//
// The current code is 0 for a new payment, else the code the payment was loaded with; Save finds
// the row by it and keeps it, so a changed code box renumbers the payment.
#pragma once

#include "documents/money_entry_form.h"
#include "documents/row_write.h"

class QLabel;
class QLineEdit;

struct OrderPaymentKind {
    QString name;
    QString caption;
    const char* table;        // KT_Pardakht, KTH_Pardakht, BB_Pardakht
    const char* key;          // Code_TP, Code_TPH, Code_BBP
    const char* date;         // Date_TP, Date_TPH, Date_BBP
    const char* orderColumn;  // Code_TJ, Code_KTH, Code_BB
    qint32* editKey;          // the window's own hand-over key
    qint32* orderKey;         // the order editor's key, read by the first New
    QString orderCaption;
    QString orderTable;       // the table, or the rows, the order box names an order from
    const char* orderName;    // the order box's name expression
    qint32 orderList;
    QString sender;           // the error handler's sender of a failed save
    bool showsOrderAmount;    // the sacrifice window's line "مبلغ سفارش: ..."
};

class OrderPayment : public MoneyEntryForm {
    Q_OBJECT
public:
    ControlArray<QLineEdit> TxT{"TxT"};          // 0 receipt code, 1 description
    // Z_Date: 0 date
    // Z_SH: 0 order, 1 cashier
    QLabel* lblMande = nullptr;                  // the order's amount (sacrifice orders only)

public Q_SLOTS:
    void L_Data(qint64 code) override;
    bool S_Data(qint64 code) override;
    void cmdNew_Click() override;

protected:
    OrderPayment(const OrderPaymentKind& kind, QWidget* parent);

    bool showOpened() override;

private:
    bool checkInput() override;
    RowWrite writeRow(qint64 code, ReadStamp& stored);

    const OrderPaymentKind& m_kind;
};

class frm_KT_Pardakht : public OrderPayment {
    Q_OBJECT
public:
    explicit frm_KT_Pardakht(QWidget* parent = nullptr);
};

class frm_KH_Pardakht : public OrderPayment {
    Q_OBJECT
public:
    explicit frm_KH_Pardakht(QWidget* parent = nullptr);
};

class frm_BB_Pardakht : public OrderPayment {
    Q_OBJECT
public:
    explicit frm_BB_Pardakht(QWidget* parent = nullptr);
};
