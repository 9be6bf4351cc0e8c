// The payer of a money document: a general benefactor (option ChBox(0) with its record box of
// list 40 on K_Velmar) or a participating one (ChBox(1), list 42 on K_Velmar_M). Only the box of
// the chosen option shows; it is the one required, and the row gets its code in Code_K or
// Code_KM and NULL in the other. Shared by the cash donation, the settlement's donation, the
// cheque receipts and the commitments.
#pragma once

#include "forms_common/enter_chain.h"

#include "core/named_controls.h"

#include <QObject>
#include <QVariant>

class QGroupBox;
class QRadioButton;
class Recordset;
class Z_SH;

class PayerChoice : public QObject {
    Q_OBJECT
public:
    // Message kinds of the transaction message, by payer.
    static constexpr qint32 GeneralSms = 2;
    static constexpr qint32 ParticipatingSms = 4;

    // Creates the two options and the two boxes (Z_SH(general), Z_SH(participating)) in a frame
    // on `form`, the general option chosen.
    PayerChoice(QWidget* form, ControlArray<QRadioButton>& options, ControlArray<::Z_SH>& boxes, int general,
                int participating);

    QGroupBox* frame() const { return m_frame; }

    // Chooses an option and shows its box only.
    void choose(bool general);
    bool isGeneral() const;
    ::Z_SH* shownBox() const;
    ::Z_SH* box(bool general) const { return general ? m_general : m_participating; }

    // The chosen benefactor's code; the message kind for him.
    qint64 code() const;
    qint32 smsKind() const { return isGeneral() ? GeneralSms : ParticipatingSms; }

    // A stored row: Code_K above 0 chooses the general benefactor, 0 (or none) the participating
    // one with Code_KM, a negative one chooses nothing.
    void load(const QVariant& generalCode, const QVariant& participatingCode);
    // The row's benefactor is the one chosen and shown already, named.
    bool holds(const QVariant& generalCode, const QVariant& participatingCode) const;
    // Code_K and Code_KM of the row: the chosen code, NULL in the other.
    void write(Recordset& rs) const;

    // The shown box holds a benefactor (its check's message and focus otherwise).
    bool checkRequired() const;

    // Enter on each option: on to its box while that shows.
    QList<EnterStep> optionSteps() const;
    // The option steps, and from either box on to `next`.
    QList<EnterStep> steps(QWidget* next) const;

private:
    QGroupBox* m_frame = nullptr;
    QRadioButton* m_generalOption = nullptr;
    QRadioButton* m_participatingOption = nullptr;
    ::Z_SH* m_general = nullptr;
    ::Z_SH* m_participating = nullptr;
};
