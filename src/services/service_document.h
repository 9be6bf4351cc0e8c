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

#include "documents/document_form.h"
#include "documents/payer_choice.h"
#include "services/service_line_dialog.h"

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

class ServiceDocument : public DocumentForm {
    Q_OBJECT
public:
    // TxT 0 code, 1 description; Z_Select 0 the account.
    ServiceLineDialog* lineDialog() const { return m_dialog; }

public Q_SLOTS:
    void SMA() override;
    void L_Data(qint64 code);
    void cmdNew_Click() override;

protected:
    ServiceDocument(const ServiceDocumentKind& kind, QWidget* parent);

    // A stored document shows its header and lines again; a new one with lines asks first.
    void showStored() override;
    bool checkInput() override;
    void writeHeader(Recordset& rs) override;
    QList<QVariantList> lineValues() const override;
    void showSaved(const Recordset& header) override;
    QString linesReadBack() const override;
    void documentSaved(qint64 was) override;

private:
    void createControls();
    void layOut();
    void setEnterSteps();
    // SMA, telling the user that a document above his level is closed to him or not.
    void showDocument(bool tellClosed);
    void showHeader(const Recordset& header, bool tellClosed);
    HeaderColumns headerColumns() const;
    // The level's part of showing the header: Save hidden above the user's level.
    std::function<void(const Recordset&)> headerMore(bool tellClosed);
    StoredLines loadLines(qint64 code);

    const ServiceDocumentKind& m_kind;
    ServiceLineDialog* m_dialog = nullptr;
};
