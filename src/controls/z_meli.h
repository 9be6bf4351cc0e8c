// Z_Meli: a ten-digit national identification number typed in three parts of 3, 6 and 1
// digits, handed to the host as "ddd-dddddd-d". It types like the date box; it completes
// nothing and checks nothing (no check digit is computed).
#pragma once

#include "controls/parted_box.h"

class Z_Meli : public PartedBox {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    explicit Z_Meli(QWidget* parent = nullptr);

    // Empty while the three parts add up to 0; otherwise the parts joined by "-".
    QString Text() const;
    // Cut at fixed places: the first 3 characters, 6 from the 5th, the last one; numbers are
    // padded with zeros to their part's width.
    void setText(const QString& value);

protected:
    QList<Setting> settings() override;
};
