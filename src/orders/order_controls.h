// What the order windows share of their controls (their code tables' boxes are bound by
// MDL_Bind_Code_Table of the cash desk): the benefactor boxes, the sacrifice-order box of the slaughter and delivery windows, the parts of
// an animal with their counts, and the ready-made description offered in an empty box.
#pragma once

#include "core/named_controls.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QLineEdit;
class QWidget;
class Recordset;
class Z_Select;
class Z_SH;

// A record box of list 40 (K_Velmar) or of list 42 (K_Velmar_M), without a caption.
void MDL_Bind_Benefactor(Z_SH* box, bool general);
// A record box of list 80: only active orders get a name.
void MDL_Bind_Sacrifice_Order(Z_SH* box, const QString& caption);

// Enter in an empty description box: the ready-made description chosen (the cash desk's
// MDL_Choose_Sharh, which the order windows know as MDL_Pick_Description), then one Left arrow
// to the box. The focus stays in the box.
void MDL_Offer_Description(QWidget* form, QLineEdit* box);

// The four parts of an animal handed back (liver, head and trotters, leg, half carcass): a tick
// box CheBox(i) and a one-digit count TxTL(i) each. Ticking a part whose count is empty or 0
// gives it 1; the count box shows only while its part is ticked and keeps its digits while
// hidden; an unticked part counts 0.
class PartCounts : public QObject {
    Q_OBJECT
public:
    static constexpr int Parts = 4;

    PartCounts(QWidget* form, ControlArray<QCheckBox>& ticks, ControlArray<QLineEdit>& counts);

    // The frame's grid of the four parts.
    QWidget* frame(const QString& caption);
    // Ticks the part whose stored count is above 0, then shows the stored counts (null as empty).
    void load(const Recordset& rs, const QStringList& columns);
    // The stored count of part i: its count while ticked, else 0.
    qint32 count(int part) const;
    void write(Recordset& rs, const QStringList& columns) const;

private:
    void ticked(int part);

    QWidget* m_form;
    ControlArray<QCheckBox>& m_ticks;
    ControlArray<QLineEdit>& m_counts;
};

// A text for a NOT NULL column: an empty box gives the empty text, never NULL.
QString MDL_Column_Text(const QString& text);

// A weight as the windows show it: the stored decimal without trailing zeros, empty for null.
QString MDL_Weight_Text(const QVariant& stored);
// A typed weight as stored: its leading number ("12.5.3" is 12.5), kept to four decimals.
double MDL_Weight_Value(const QString& typed);

// The part columns of the order and of the delivery.
QStringList MDL_Ordered_Parts();
QStringList MDL_Delivered_Parts();
