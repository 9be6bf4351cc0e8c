/*
 * Splits an identification number over three boxes and joins it again with dashes. The Text
 * property pads on writing and reads as empty when all parts are 0, whereas the setting of that
 * name does neither.
 */
#include "controls/z_meli.h"

namespace {

const QString EmptyText = QStringLiteral("   -      - ");


}

Z_Meli::Z_Meli(QWidget* parent)
    : PartedBox(QStringLiteral("-"), {3, 6, 1}, parent)
{
}

QString Z_Meli::Text() const
{
    if (MDL_Part_Value(TxT[0]->text()) + MDL_Part_Value(TxT[1]->text()) + MDL_Part_Value(TxT[2]->text()) == 0)
        return {};
    return TxT[0]->text() + QLatin1Char('-') + TxT[1]->text() + QLatin1Char('-') + TxT[2]->text();
}

void Z_Meli::setText(const QString& value)
{
    // "001-234567-8" gives "001", "234567" and "8". The 4th character is skipped unchecked, so the
    // value must come with its separators.
    writePart(0, MDL_Zero_Padded(value.left(3), 3));
    writePart(1, MDL_Zero_Padded(value.mid(4, 6), 6));
    writePart(2, MDL_Zero_Padded(value.right(1), 1));
    propertyChanged("Text");
}

QList<InputControl::Setting> Z_Meli::settings()
{
    return {
        backColorSetting(),
        foreColorSetting(),
        enabledSetting(),
        fontSetting(),
        {"Text", EmptyText,
         [this] { return QVariant(TxT[0]->text() + QLatin1Char('-') + TxT[1]->text() + QLatin1Char('-') + TxT[2]->text()); },
         [this](const QVariant& v) {
             const QString text = v.toString();
             writePart(0, text.left(3));
             writePart(1, text.mid(4, 6));
             writePart(2, text.right(1));
         }},
    };
}
