// The window of a service document with lines: services a benefactor gave (frm_K_Khadamat) or a
// service order (frm_KH_Khadamat). A header (code, date, benefactor, account, description) and
// its lines, edited on screen through the line dialog and written only by Save, header and lines
// in one unit: a save that fails, or a workstation that dies half-way, leaves the document as it
// was, and two workstations saving one document leave exactly one of their two line sets.
//
// The current code is 0 while a new document is entered, else the code of the document shown;
// Save finds the header by it, so a changed code renumbers the document and the cascading keys
// carry its lines (and an order's payments) along.
#pragma once

#include "cash/payer_choice.h"
#include "core/named_controls.h"
#include "forms_common/entry_form.h"
#include "services/row_write.h"
#include "services/service_line_dialog.h"

class LinesPanel;
class QLineEdit;
class Z_Date;
class Z_Price;
class Z_Select;
class Z_SH;

struct ServiceDocumentKind {
    QString name;
    QString caption;
    const char* table;       // KH_Khadamat, KT_Khadamat
    const char* key;         // Code_KH, Code_KTH
    const char* date;        // Date_KH, Date_KTH
    const char* linesTable;  // KH_Khadamat_Dtl, KT_Khadamat_Dtl
    const char* lineKind;    // Code_KHS, Code_KTHS
    qint32* handOver;        // g_Edit_K_Khadamat, g_Edit_KH_Khadamat
    QString sender;          // the error handler's sender of a failed save
    bool opensForNew;        // an order opens ready for New; services received wait for it
    bool levelled;           // Noe_BG: stamped with the saver's level, a higher one locks Save
    ServiceLineKind line;
};

class ServiceDocument : public EntryForm {
    Q_OBJECT
public:
    ControlArray<QLineEdit> TxT{"TxT"};             // 0 code, 1 description
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 date
    ControlArray<QRadioButton> ChBox{"ChBox"};      // 0 general, 1 participating benefactor
    ControlArray<::Z_SH> Z_SH{"Z_SH"};              // 0 general, 1 participating benefactor
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 account
    ::Z_Price* TxTJame = nullptr;                   // the total

    LinesPanel& lines() const { return *m_lines; }
    ServiceLineDialog* lineDialog() const { return m_dialog; }
    PayerChoice& payer() const { return *m_payer; }

public Q_SLOTS:
    // Clears the window and shows the current code's document, header and lines.
    void SMA();
    void L_Data(qint64 code);
    bool S_Data(qint64 code);
    void Jame();
    void cmdSNew_Click();
    void cmdSEdit_Click();
    void cmdSDelete_Click();
    void cmdNew_Click();

protected:
    ServiceDocument(const ServiceDocumentKind& kind, QWidget* parent);

    bool saveEntry() override;
    // A stored document shows its header and lines again; a new one with lines asks first.
    void showStored() override;
    bool mayCancel() override;
    // What a kind writes with its document, inside the save's unit after the lines; false
    // undoes the save.
    virtual bool writeDetails(qint64 code)
    {
        Q_UNUSED(code);
        return true;
    }

private:
    void createControls();
    void layOut();
    void setEnterSteps();
    void open();
    bool checkInput();
    bool headerExists(qint64 code) const;
    // SMA, telling the user that a document above his level is closed to him or not.
    void showDocument(bool tellClosed);
    void readHeader(qint64 code, bool tellClosed);
    void loadLines(qint64 code);
    RowWrite writeHeader(qint64 code, qint64 typed);
    QList<QVariantList> lineValues() const;

    const ServiceDocumentKind& m_kind;
    PayerChoice* m_payer = nullptr;
    LinesPanel* m_lines = nullptr;
    ServiceLineDialog* m_dialog = nullptr;
};
