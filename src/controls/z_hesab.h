// Z_Hesab: an account code with its name and an account heading code with its name, each with
// a finder button, on the pattern of the address box. It reads no table: the names stay as the
// host puts them, and a finder only repeats the last choice made in a picker opened elsewhere.
#pragma once

#include "controls/two_part_box.h"

class Z_Hesab : public TwoPartBox {
    Q_OBJECT
    Q_PROPERTY(QVariant z_ID READ z_ID WRITE setZ_ID)
    Q_PROPERTY(QString z_ID_H READ z_ID_H WRITE setZ_ID_H)
    Q_PROPERTY(QString z_ID_SFH READ z_ID_SFH WRITE setZ_ID_SFH)
public:
    enum Part { Account, Heading };

    explicit Z_Hesab(QWidget* parent = nullptr);

    // Always empty; set, a null value empties the control and anything else the heading code.
    QVariant z_ID() const { return {}; }
    void setZ_ID(const QVariant& value);
    // The account code and the heading code as typed.
    QString z_ID_H() const;
    void setZ_ID_H(const QString& code);
    QString z_ID_SFH() const;
    void setZ_ID_SFH(const QString& code);

protected:
    QList<Setting> settings() override;
    void enterPressed(int box) override;
    void runFinder(int part) override;
    void lookUp(int part) override { Q_UNUSED(part); }
};
