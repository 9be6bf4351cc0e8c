// The goods note window: goods a benefactor gives to the warehouse. A header in A_Faktor
// (number, date, benefactor, kind of goods, description, the catalogue database its goods come
// from) and its lines in A_FFaktor (goods, quantity, unit price), edited on screen through the
// goods-line dialog and written only by Save, header and lines in one unit, the lines paired with
// the stored ones in ID_FF order. A renumbered note takes its lines along; a note accounting
// holds (BGN 3) is not saved over. After a save the benefactor is offered the goods message.
#pragma once

#include "documents/document_form.h"
#include "documents/payer_choice.h"

class QLabel;
class frm_A_NKala;

// Columns of the lines grid.
namespace HavaleColumn {
constexpr int Number = 0;
constexpr int Code = 1;
constexpr int Name = 2;
constexpr int Unit = 3;
constexpr int Quantity = 4;
constexpr int Price = 5;
constexpr int Total = 6;
constexpr int Key = 7;
}

class Frm_A_Havale : public DocumentForm {
    Q_OBJECT
public:
    explicit Frm_A_Havale(QWidget* parent = nullptr);

    // TxT 0 note number, 1 description; Z_Select 0 kind of goods (K_SetK); TxTJame the note's value.
    QLabel* lbl = nullptr;  // full name of the current line's goods

    qint32 kind() const { return m_kind; }
    // Made now when no line command has needed it yet.
    frm_A_NKala* lineDialog() const;

public Q_SLOTS:
    // Shows the current note, header and lines.
    void SMA() override;
    void L_Data(qint64 code);
    void Jame() override;
    void cmdSEdit_Click() override;
    void cmdSDelete_Click() override;
    void cmdNew_Click() override;

protected:
    // A note opened from the list closes; otherwise the window is emptied for a new note.
    bool mayCancel() override;
    void showStored() override;
    bool checkInput() override;
    void writeHeader(Recordset& rs) override;
    QList<QVariantList> lineValues() const override;
    bool beforeLines(qint64 from, qint64 to) override;
    void showSaved(const Recordset& header) override;
    bool linesShownAsSaved() const override { return true; }
    void documentSaved(qint64 was) override;
    void clearOwnFields() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void layOut();
    void setEnterSteps();
    void openNote();
    StoredLines loadLines(qint64 code, bool headerShown);
    void showHeader(const Recordset& header, HeaderShown shown = HeaderShown::Read);
    void showGoodsName();
    void clearGoodsName();

    frm_A_NKala* m_dialog = nullptr;
    qint32 m_kind = 0;
    // The catalogue database the shown note's goods come from (A_Faktor.Dore), empty for a new one.
    QString m_catalogue;
    // The shown note's goods are those of the program's own catalogue (its period none or ours).
    bool m_ownCatalogue = true;
    // The code and catalogue whose full name the label shows: a refresh asks for it once, not
    // for the load, the chosen line and the total each.
    QString m_namedCode;
    QString m_namedCatalogue;
};
