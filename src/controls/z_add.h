// Z_Add: a postal address: a street of a region, from the code tables AD_Mantaghe and AD_Koche,
// plus free text for the rest (alley, number, floor). The user types the region and street codes
// or picks them in the code-table picker; the host reads the street's address key z_ID
// (AD_Koche.ID_AKx), the free text Z_Add and the whole address as one line in Text.
#pragma once

#include "controls/two_part_box.h"

class Z_Add : public TwoPartBox {
    Q_OBJECT
    Q_PROPERTY(QString Z_Add READ freeText WRITE setFreeText)
    Q_PROPERTY(QVariant z_ID READ z_ID WRITE setZ_ID)
    Q_PROPERTY(QString z_Con READ z_Con WRITE setZ_Con)
public:
    enum Part { Region, Street, FreeText };

    explicit Z_Add(QWidget* parent = nullptr);

    // The free text without surrounding blanks.
    QString freeText() const;
    void setFreeText(const QString& text);
    // The address key of the street shown; empty while no street name shows or when the pair
    // has no row. Set: an empty or null value empties the control; a key fills both codes and
    // names (both empty when the key has no row).
    QVariant z_ID() const;
    void setZ_ID(const QVariant& key);
    // "Con_H" (the default), "ConH" or "Con"; the connection is chosen when the settings are read.
    QString z_Con() const { return m_connectionKey.key; }
    void setZ_Con(const QString& key) { storeProperty(m_connectionKey.key, key, "z_Con"); }

    // Puts the region and street codes in and looks both names up.
    Q_INVOKABLE void z_Fill(qint32 ID_M, qint32 ID_K);

protected:
    QList<Setting> settings() override;
    void settingsRead() override { m_connectionKey.bind(); }
    void enterPressed(int box) override;
    void runFinder(int part) override;
    void lookUp(int part) override;

private:
    Connection& connection() const { return m_connectionKey.connection(); }
    qint64 code(int part) const;

    ConnectionKey m_connectionKey;
};
