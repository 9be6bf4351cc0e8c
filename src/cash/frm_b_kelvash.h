// frm_B_Kelvash: a cashier, one B_Kelvash row at a time: the holder of a cash box, its lowest
// and highest balance and the account the accounting link debits with the money it receives.
// The account code (up to 25 digits) is kept as the digits typed, never through a number that
// would lose the digits past the fifteenth. A cashier whose cash donations name him keeps his
// code: B_Naghd.Code_SN does not follow a changed code.
#pragma once

#include "documents/record_editor.h"

class frm_B_Kelvash : public RecordEditor {
    Q_OBJECT
public:
    explicit frm_B_Kelvash(QWidget* parent = nullptr);

protected:
    bool checkInput() override;
};
