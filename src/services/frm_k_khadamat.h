// frm_K_Khadamat: services a benefactor gave the institution, with their lines (KH_Khadamat and
// KH_Khadamat_Dtl); list 50 opens it. It opens at rest and waits for New. Each save stamps the
// saver's access level and is logged; a record of a higher level opens without Save.
#pragma once

#include "services/service_document.h"

class frm_K_Khadamat : public ServiceDocument {
    Q_OBJECT
public:
    explicit frm_K_Khadamat(QWidget* parent = nullptr);
};
