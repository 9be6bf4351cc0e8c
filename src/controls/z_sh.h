// Z_SH: the number of a record of one kind (a benefactor, a cashier, a collector, an order ...),
// read on the program database. Only records whose status BGN is z_BGN get a name (by default
// 1, the active ones; below 0 any). The finder is the record-list window of list z_Noe in pick
// mode; until that window is part of the program the finder is not offered.
#pragma once

#include "controls/lookup_box.h"

class Z_SH : public LookupBox {
    Q_OBJECT
    Q_PROPERTY(double z_ID READ z_ID WRITE setZ_ID)
    Q_PROPERTY(qint32 z_Noe READ z_Noe WRITE setZ_Noe)
    Q_PROPERTY(qint16 z_BGN READ z_BGN WRITE setZ_BGN)
public:
    static constexpr int MaxDigits = 11;

    explicit Z_SH(QWidget* parent = nullptr);

    // The typed number; set, it is shown and its name looked up (0 empties both boxes).
    double z_ID() const;
    void setZ_ID(double number);
    qint32 z_Noe() const { return m_listNumber; }
    void setZ_Noe(qint32 listNumber) { storeProperty(m_listNumber, listNumber, "z_Noe"); }
    qint16 z_BGN() const { return m_status; }
    void setZ_BGN(qint16 status) { storeProperty(m_status, status, "z_BGN"); }

protected:
    QList<Setting> settings() override;
    QString nameStatement(QVariantList& params, qint64 code) const override;
    Connection& connection() const override;
    void runFinder() override;
    void showEvent(QShowEvent* event) override;

private:
    void offerFinder();

    qint32 m_listNumber = 0;
    qint16 m_status = 1;
};
