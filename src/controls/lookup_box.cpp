/*
 * Turns a typed code into the name shown beside it and remembers how that name was found. loadName
 * keeps the name, its statement and the parameters; showsNameOf compares them with what a lookup
 * would use now, without running the statement again.
 */
#include "controls/lookup_box.h"

#include "core/data_helpers.h"

#include <QLabel>

const QString LookupBox::DefaultCaption = QStringLiteral(":كد پروژه");

LookupBox::LookupBox(int maxLength, QWidget* parent)
    // The code takes a fifth of what the caption and the button leave, the name the rest.
    : CodeFinderBox(DefaultCaption, maxLength, 1, 4, parent)
{
}

qint64 LookupBox::codeValue() const
{
    return MDL_Part_Value(TxT->text().trimmed());
}

void LookupBox::showCode(const QString& code)
{
    TxT->setText(code);
    loadName();
}

void LookupBox::loadName()
{
    const qint64 code = codeValue();
    // An empty text, "0" and "abc" all read as 0, so both boxes are emptied and no query runs.
    if (code == 0) {
        TxT->clear();
        TxTHesab->clear();
        return;
    }
    QVariantList params;
    const QString sql = nameStatement(params, code);
    m_name = MDL_Find_Data(connection(), sql, params).toString();
    m_namedBy = sql;
    m_namedWith = params;
    TxTHesab->setText(m_name);
}

bool LookupBox::showsNameOf(qint64 code) const
{
    if (code == 0 || codeValue() != code || m_name.isEmpty() || TxTHesab->text() != m_name)
        return false;
    QVariantList params;
    // Catches a name that went stale because the statement or its parameters have changed since,
    // though code and text still match.
    return nameStatement(params, code) == m_namedBy && params == m_namedWith;
}

QString LookupBox::z_Caption() const
{
    return Label1->text();
}

void LookupBox::setZ_Caption(const QString& caption)
{
    Label1->setText(caption);
    propertyChanged("z_Caption");
}

QList<InputControl::Setting> LookupBox::leadingSettings()
{
    const auto text = [](const char* key, QString* target) {
        return Setting{key, QString(), [target] { return QVariant(*target); },
                       [target](const QVariant& v) { *target = v.toString(); }};
    };
    // The caption is written straight to the label: going through setZ_Caption would emit
    // PropertyChanged while settings are being read.
    return {
        borderStyleSetting(),
        enabledSetting(),
        fontSetting(),
        {"z_Caption", DefaultCaption, [this] { return QVariant(Label1->text()); },
         [this](const QVariant& v) { Label1->setText(v.toString()); }},
        text("z_Filde_Name", &m_table),
        text("z_ID_Name", &m_keyColumn),
        text("z_Name_Name", &m_nameExpression),
        boxSetting("z_ID", TxT),
        boxSetting("Text", TxTHesab),
    };
}
