// frm_KH_Khadamat: a service order with its lines (KT_Khadamat and KT_Khadamat_Dtl); list 51
// opens it, and its payments are taken by frm_KH_Pardakht. A new order opens ready, with the
// next number proposed.
#pragma once

#include "services/service_document.h"

class frm_KH_Khadamat : public ServiceDocument {
    Q_OBJECT
public:
    explicit frm_KH_Khadamat(QWidget* parent = nullptr);
};
