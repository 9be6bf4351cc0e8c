// The line dialog of the service documents: a kind of service from its catalogue, a description,
// a count and the value of one unit; Save line hands the line to the document's grid and stays
// open for the next. The line's columns: kind code, kind name, description, unit value, count,
// unit value times count.
#pragma once

#include "core/named_controls.h"
#include "documents/lines_panel.h"

class QLabel;
class QLineEdit;
class Z_Price;
class Z_Select;

struct ServiceLineKind {
    QString name;        // frm_K_Khadamat_Dtl, frm_KH_Khadamat_Dtl
    QString caption;     // empty: none
    QString unitLabel;   // the unit value's label
    const char* catalogue;  // KH_Sharh, KT_Sharh
    const char* catalogueKey;
    const char* catalogueName;
};

class ServiceLineDialog : public LineDialog {
    Q_OBJECT
public:
    ServiceLineDialog(const ServiceLineKind& kind, QWidget* parent);

    ControlArray<QLineEdit> TxT{"TxT"};               // 0 description, 1 count
    ControlArray<::Z_Select> Z_Select{"Z_Select"};    // 0 kind of service
    ControlArray<::Z_Price> Z_Price{"Z_Price"};       // 0 unit value, 1 unit value times count
    QLabel* LblPrice = nullptr;                       // the unit value in words

    void fill(const QStringList& cells) override;

protected:
    std::optional<QStringList> entered() override;
    void clearEntries() override;
};
