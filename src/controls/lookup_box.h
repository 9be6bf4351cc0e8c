// The code look-up box Z_Select and the record-number box Z_SH: a box of digits for the code, a
// read-only box with the code's name, a finder button "..." and a caption. The host binds it to
// a table (table, key column, name expression), reads the code through z_ID and the name through
// Text, and handles Selected: Enter on a typed code, or a row chosen in the finder.
#pragma once

#include "controls/code_part.h"

class LookupBox : public CodeFinderBox {
    Q_OBJECT
    Q_PROPERTY(QString z_Caption READ z_Caption WRITE setZ_Caption)
    Q_PROPERTY(QString z_Filde_Name READ z_Filde_Name WRITE setZ_Filde_Name)
    Q_PROPERTY(QString z_ID_Name READ z_ID_Name WRITE setZ_ID_Name)
    Q_PROPERTY(QString z_Name_Name READ z_Name_Name WRITE setZ_Name_Name)
public:
    static const QString DefaultCaption;

    QString z_Caption() const;
    void setZ_Caption(const QString& caption);
    // The table (or view) of the codes, its key column and its name: any expression over the
    // table's columns that both engines run (a person's name: MDL_General_Name({})). Names from code only.
    QString z_Filde_Name() const { return m_table; }
    void setZ_Filde_Name(const QString& table) { storeProperty(m_table, table, "z_Filde_Name"); }
    QString z_ID_Name() const { return m_keyColumn; }
    void setZ_ID_Name(const QString& column) { storeProperty(m_keyColumn, column, "z_ID_Name"); }
    QString z_Name_Name() const { return m_nameExpression; }
    void setZ_Name_Name(const QString& expression) { storeProperty(m_nameExpression, expression, "z_Name_Name"); }
    // The code box holds `code` and the name box the name read for it, found, by the statement
    // the box would read it with now.
    bool showsNameOf(qint64 code) const;

protected:
    LookupBox(int maxLength, QWidget* parent);

    // The code box's number; 0 for an empty box.
    qint64 codeValue() const;
    // Shows the name of the typed code, or empties both boxes for code 0.
    void loadName();
    // The statement and values that read the name of `code`.
    virtual QString nameStatement(QVariantList& params, qint64 code) const = 0;
    virtual Connection& connection() const = 0;
    // The settings every look-up box keeps first, in this order.
    QList<Setting> leadingSettings();
    void showCode(const QString& code);

    // The name is looked up when the code box is left, not on Enter.
    void codeLeft() override { loadName(); }

private:
    // What loadName last read and showed: a box cleared, typed over or bound anew since is read again.
    QString m_namedBy;
    QVariantList m_namedWith;
    QString m_name;

    QString m_table;
    QString m_keyColumn;
    QString m_nameExpression;
};
