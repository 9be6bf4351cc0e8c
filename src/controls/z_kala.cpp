/*
 * Finds goods by code or by key and keeps their name, key, unit, stock and weight in step with the
 * code box. Typing, the finder and both property setters meet in loadGoods(), which fills in
 * whichever of code and key the caller lacked and then raises Loaded. The finder itself is a
 * service hook, so the control works without one, with its button disabled.
 */
#include "controls/z_kala.h"

#include "controls/group_tree.h"
#include "core/connection.h"
#include "core/data_helpers.h"
#include "forms_common/input_helpers.h"
#include "forms_common/service_hooks.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

qint16 g_Len_Kala = 0;

void MDL_Reset_Control_State()
{
    g_Len_Kala = 0;
    MDL_Reset_Group_Tree_State();
}

const QString Z_Kala::Caption = QStringLiteral(":كد كالا");

namespace {

// A goods code holds the store, every group level and the item's own digits: the column's width.
constexpr int GoodsCodeLength = 20;

bool isEmptyOrZero(const QVariant& value)
{
    // Judged by numeric value as well as by text, so "0" counts as empty just like blanks.
    return !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty() || MDL_Val(value.toString()) == 0;
}

}

Z_Kala::Z_Kala(QWidget* parent)
    : CodeFinderBox(Caption, GoodsCodeLength, 2, 3, parent)
{
    // The name is the tool tip of the code and the finder.
    connect(TxTHesab, &QLineEdit::textChanged, this, [this](const QString& name) {
        TxT->setToolTip(name);
        CmdFindB->setToolTip(name);
    });
    offerFinder();
}

void Z_Kala::offerFinder()
{
    CmdFindB->setEnabled(bool(serviceHooks().findGoods));
}

void Z_Kala::showEvent(QShowEvent* event)
{
    // Asked again at each showing, because the hook may have been installed after the control was
    // built.
    offerFinder();
    CodeFinderBox::showEvent(event);
}

void Z_Kala::enterPressed()
{
    // Only the length is compared, not whether the goods exist: with g_Len_Kala at 12, twelve
    // characters raise Selected and eight open the finder. While it is 0 no code is complete, and
    // Enter goes to the finder.
    if (!TxT->text().isEmpty() && TxT->text().size() == g_Len_Kala)
        raise("Selected");
    else
        runFinder();
}

void Z_Kala::codeLeft()
{
    if (MDL_Val(TxT->text()) > 0)
        loadGoods(TxT->text(), QVariant());
    else
        TxTHesab->clear();
    // loadGoods() leaves m_key alone when a code finds nothing, so the key of the previous goods
    // is dropped here, with the empty name as the sign.
    if (TxTHesab->text().isEmpty())
        m_key = 0;
}

void Z_Kala::loadKey()
{
    // Refreshes the key alone; name, unit, stock and weight stay as last loaded. A code worth 0
    // empties both boxes and raises no Loaded.
    if (MDL_Val(TxT->text()) != 0) {
        m_key = MDL_Find_Data(ConH, QStringLiteral("SELECT ID_K,Name_VH From AN_Kala Where Code_K = ?"), {TxT->text()});
        raise("Loaded");
    } else {
        m_key = 0;
        TxT->clear();
        TxTHesab->clear();
    }
}

// By code or by key; when no goods matches, the name is empty and the other values stay.
void Z_Kala::loadGoods(const QString& code, const QVariant& key)
{
    TxTHesab->clear();
    QVariant second;
    QVariant unit;
    QVariant stock;
    QVariant weight;
    // A non-empty code wins over the key. The second column read is always the other identifier:
    // ID_K for a code, Code_K for a key.
    const bool byCode = !code.isEmpty();
    const QVariant name =
        byCode ? MDL_Find_DualData(ConH, QStringLiteral("Select Name_K,ID_K,Name_VH,Num_K,Vazn From AN_Kala Where Code_K = ?"),
                                   {code}, &second, &unit, &stock, &weight)
               : MDL_Find_DualData(ConH, QStringLiteral("Select Name_K,Code_K,Name_VH,Num_K,Vazn From AN_Kala Where ID_K = ?"),
                                   {key}, &second, &unit, &stock, &weight);
    if (name.isValid() || second.isValid()) {
        TxTHesab->setText(name.toString());
        if (byCode)
            m_key = second;
        else
            TxT->setText(second.toString());
        m_unit = unit.toString();
        m_stock = stock.toDouble();
        m_weight = weight.toDouble();
    } else if (!byCode) {
        // A key without goods empties the code box, while a typed code that finds nothing stays
        // there to be corrected.
        TxT->clear();
    }
    // Raised after a miss too, so a handler must look at the name to tell whether goods were
    // found.
    raise("Loaded");
}

void Z_Kala::runFinder()
{
    QString code = TxT->text();
    QVariant key;
    // The control may be destroyed while the finder runs; no member may be touched before this is
    // checked.
    QPointer<Z_Kala> guarded(this);
    const auto& find = serviceHooks().findGoods;
    const bool chosen = find && find(window(), code, key, true);
    if (!guarded)
        return;
    if (chosen)
        TxT->setText(code);
    // Runs without a choice as well: a positive code already in the box is looked up and Selected
    // raised. The finder's own key is not used, since loadGoods() reads it by code.
    if (MDL_Val(TxT->text()) > 0) {
        loadGoods(TxT->text(), QVariant());
        raise("Selected");
    }
}

QVariant Z_Kala::ID_K()
{
    loadKey();
    return m_key;
}

void Z_Kala::setID_K(const QVariant& key)
{
    // Stored before loading, because a load by key writes the code box but not m_key.
    m_key = key;
    if (isEmptyOrZero(key))
        Claer();
    else
        loadGoods(QString(), key);
    propertyChanged("ID_K");
}

QVariant Z_Kala::Code_K() const
{
    return TxT->text();
}

void Z_Kala::setCode_K(const QVariant& code)
{
    TxT->setText(code.toString());
    if (isEmptyOrZero(code))
        Claer();
    else
        loadGoods(code.toString(), QVariant());
    propertyChanged("Code_K");
}

void Z_Kala::Claer()
{
    TxT->clear();
    TxTHesab->clear();
    m_key = QVariant();
    m_unit.clear();
    m_stock = 0;
    m_weight = 0;
}

QList<InputControl::Setting> Z_Kala::settings()
{
    // Reads m_key directly instead of calling ID_K(), which would query the database and raise
    // Loaded. The setters written out here only store values and look nothing up.
    return {
        enabledSetting(),
        boxSetting("Text", TxTHesab),
        {"ID_K", 0, [this] { return m_key.isValid() ? QVariant(m_key.toInt()) : QVariant(0); },
         [this](const QVariant& v) { m_key = v; }},
        boxSetting("Code_K", TxT),
        {"Vahed", QString(), [this] { return QVariant(m_unit); }, [this](const QVariant& v) { m_unit = v.toString(); }},
        {"Mojodi", 0.0, [this] { return QVariant(m_stock); }, [this](const QVariant& v) { m_stock = v.toDouble(); }},
        {"Vazn", 0.0, [this] { return QVariant(m_weight); }, [this](const QVariant& v) { m_weight = v.toDouble(); }},
    };
}
