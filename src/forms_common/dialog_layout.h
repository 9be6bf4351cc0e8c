// The layout pieces the small dialogs share: the row of buttons under the fields, and fields
// captioned on their right.
#pragma once

#include <QList>
#include <QString>
#include <initializer_list>

class QGridLayout;
class QHBoxLayout;
class QWidget;

// The buttons in a row, pushed to the row's left end (the window reads right to left).
QHBoxLayout* MDL_Button_Row(std::initializer_list<QWidget*> buttons);
// The buttons in a row from the row's start (its right end), the rest of the row empty.
QHBoxLayout* MDL_Leading_Button_Row(std::initializer_list<QWidget*> buttons);

// A field and its caption; a field without a caption spans both columns (a look-up box that
// carries its own caption, the amount in words).
struct CaptionedField {
    QString caption;
    QWidget* field = nullptr;
};

// Lays the fields out a row each from `firstRow`: the caption in column 0, the field in 1. The
// captions are labels made on the fields' window.
void MDL_Lay_Out_Fields(QGridLayout* grid, const QList<CaptionedField>& fields, int firstRow = 0);
