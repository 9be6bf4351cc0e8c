// The goods-line dialog of the goods note: goods of the catalogue by their code (or through the
// finder), a quantity of at least 0.001 (fractions allowed, no upper bound) and the unit price in
// whole rials; the line total and its words follow every change. Save line hands the line to
// the note's grid and stays open for the next. A line's columns from 1 on: goods code, name, unit,
// quantity, unit price, line total, goods key.
#pragma once

#include "core/named_controls.h"
#include "core/rials.h"
#include "documents/lines_panel.h"

class QLabel;
class QLineEdit;
class Z_Kala;
class Z_Price;

// The cells of a goods line from its goods, quantity and unit price.
QStringList MDL_Goods_Line(const QString& code, const QString& name, const QString& unit, double quantity,
                           qint64 unitPrice, qint64 goodsKey);
// The same line as values, shown alike in the note's columns (quantity a count, prices amounts,
// the key a whole number).
QVariantList MDL_Goods_Line_Values(const QString& code, const QString& name, const QString& unit, double quantity,
                                   qint64 unitPrice, qint64 goodsKey);
// The same values appended to `values`, where a note's lines stand one after another.
void MDL_Append_Goods_Line_Values(QVariantList& values, const QString& code, const QString& name, const QString& unit,
                                  double quantity, qint64 unitPrice, qint64 goodsKey);

class frm_A_NKala : public LineDialog {
    Q_OBJECT
public:
    explicit frm_A_NKala(QWidget* parent);

    ControlArray<::Z_Kala> Z_Kala{"Z_Kala"};     // 0 the goods
    ControlArray<QLineEdit> TxT{"TxT"};          // 0 quantity
    ControlArray<::Z_Price> Z_Price{"Z_Price"};  // 0 unit price
    ::Z_Price* txtHesab = nullptr;               // the line total
    ControlArray<QLabel> lblHorof{"lblHorof"};   // 0 the line total in words
    QLabel* SkinLabel2 = nullptr;                // the goods' unit

    void fill(const QStringList& cells) override;

protected:
    std::optional<QStringList> entered() override;
    void clearEntries() override;
};
