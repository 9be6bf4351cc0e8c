// Z_Kala: one goods item of the warehouse catalogue, taken by its goods code. Besides the name
// it keeps the goods key, unit, stock and weight of the catalogue view AN_Kala, read on the
// accounting connection ConH. A complete code (g_Len_Kala digits) is accepted with Enter; a
// shorter one opens the goods finder with what was typed.
#pragma once

#include "controls/code_part.h"

// The length of a complete goods code: 5 and the code lengths of the goods-group levels. The
// warehouse's level loader sets it; 0 until it has run.
extern qint16 g_Len_Kala;

// Back to a new process's state: no level loaded.
void MDL_Reset_Control_State();

class Z_Kala : public CodeFinderBox {
    Q_OBJECT
    Q_PROPERTY(QVariant ID_K READ ID_K WRITE setID_K)
    Q_PROPERTY(QVariant Code_K READ Code_K WRITE setCode_K)
    Q_PROPERTY(QString Vahed READ Vahed)
    Q_PROPERTY(double Mojodi READ Mojodi)
    Q_PROPERTY(double Vazn READ Vazn)
public:
    static const QString Caption;

    explicit Z_Kala(QWidget* parent = nullptr);

    // Read: the key is looked up again from the typed code first (raising Loaded when a code is
    // typed), so a host must not read it inside its Loaded handler. Set: an empty value or 0
    // empties the control; a key loads its goods.
    QVariant ID_K();
    void setID_K(const QVariant& key);
    // The typed code. Set: an empty value or 0 empties the control; a code loads its goods.
    QVariant Code_K() const;
    void setCode_K(const QVariant& code);
    // Empties both boxes, the key and the unit; stock and weight become 0.
    Q_INVOKABLE void Claer();
    // Empties the control as the form services clear an entry form.
    void Clear() override { Claer(); }
    QString Vahed() const { return m_unit; }
    double Mojodi() const { return m_stock; }
    double Vazn() const { return m_weight; }

Q_SIGNALS:
    void Loaded();

protected:
    QList<Setting> settings() override;
    void showEvent(QShowEvent* event) override;
    // Enter accepts a complete goods code; on a shorter one it opens the finder with what was typed.
    void enterPressed() override;
    // Leaving the code box looks the code up; a code that finds nothing leaves no goods key.
    void codeLeft() override;
    void runFinder() override;

private:
    void loadKey();
    void loadGoods(const QString& code, const QVariant& key);
    void offerFinder();

    QVariant m_key = 0;
    QString m_unit;
    double m_stock = 0;
    double m_weight = 0;
};
