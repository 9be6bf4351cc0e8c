// Z_Select: a code taken from a code table. The host binds it to the table through its settings
// (table, key column, name column, an extra condition and the connection key z_Con); the finder
// is the code-table picker.
#pragma once

#include "controls/lookup_box.h"

class Z_Select : public LookupBox {
    Q_OBJECT
    Q_PROPERTY(qint32 z_ID READ z_ID WRITE setZ_ID)
    Q_PROPERTY(QString z_SQL_Plus READ z_SQL_Plus WRITE setZ_SQL_Plus)
    Q_PROPERTY(QString z_Con READ z_Con WRITE setZ_Con)
public:
    explicit Z_Select(QWidget* parent = nullptr);

    // The typed code; set, it is shown and its name looked up (0 empties both boxes).
    qint32 z_ID() const;
    void setZ_ID(qint32 code);
    // An extra condition from code: empty, or beginning with " And ", with "?" for each of
    // `values`, which are bound in order after the code.
    QString z_SQL_Plus() const { return m_sqlPlus; }
    void setZ_SQL_Plus(const QString& condition) { setZ_SQL_Plus(condition, {}); }
    void setZ_SQL_Plus(const QString& condition, const QVariantList& values);
    // "Con_H" (the default), "ConH" or "Con"; the connection is chosen when the settings are read.
    QString z_Con() const { return m_connectionKey.key; }
    void setZ_Con(const QString& key) { storeProperty(m_connectionKey.key, key, "z_Con"); }

    // The connection the control reads through; nullptr when its key names none.
    Connection* boundConnection() const { return m_connectionKey.bound; }

protected:
    QList<Setting> settings() override;
    void settingsRead() override { m_connectionKey.bind(); }
    QString nameStatement(QVariantList& params, qint64 code) const override;
    Connection& connection() const override { return m_connectionKey.connection(); }
    void runFinder() override;

private:
    QString m_sqlPlus;
    QVariantList m_sqlPlusValues;
    ConnectionKey m_connectionKey;
};
