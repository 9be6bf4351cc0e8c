// A window that hosts one of every input control, as the entry forms host them, with an exit
// and a cancel button and a field after the controls. Its handlers record the events the
// controls raise to it by name; the key handlers can drop or replace what they are given.
#pragma once

#include "forms_common/form.h"

#include <QStringList>
#include <QVariantMap>

class QLineEdit;
class QPushButton;
class Z_Add;
class Z_Date;
class Z_Groh;
class Z_Hesab;
class Z_Kala;
class Z_Meli;
class Z_Price;
class Z_SH;
class Z_Select;

class HostForm : public Form {
    Q_OBJECT
public:
    // Settings per control name, read by each control as the host is built.
    explicit HostForm(const QHash<QString, QVariantMap>& settings = {}, QWidget* parent = nullptr);

    Z_Date* Z_Date_0 = nullptr;
    Z_Date* Z_Date_1 = nullptr;
    Z_Price* Z_Price_0 = nullptr;
    Z_Meli* Z_Meli_0 = nullptr;
    Z_Select* Z_Select_0 = nullptr;
    Z_SH* Z_SH_0 = nullptr;
    Z_Add* Z_Add_0 = nullptr;
    Z_Hesab* Z_Hesab_0 = nullptr;
    Z_Kala* Z_Kala_0 = nullptr;
    Z_Groh* Z_Groh1 = nullptr;
    QLineEdit* TxT_0 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;

    QStringList events;
    // What the key handlers give back: -1 leaves the key as it came.
    int replaceKeyAscii = -1;
    int replaceKeyCode = -1;

public Q_SLOTS:
    void cmdExit_Click() { events << QStringLiteral("exit"); }
    void cmdCancel_Click() { events << QStringLiteral("cancel"); }

    // Array handlers: every element of the array reaches them with its index.
    void Z_Date_KeyLost(int Index);
    void Z_Date_KeyPress(int Index, int& KeyAscii);
    void Z_Date_KeyDown(int Index, int& KeyCode, int& Shift);
    void Z_Price_KeyPress(int Index, int& KeyAscii);
    void Z_Price_KeyDown(int Index, int& KeyCode, int& Shift);
    void Z_Price_Accepted(int Index);
    void Z_Meli_KeyLost(int Index);
    // Single handlers: the element's whole name.
    void Z_Select_0_Selected();
    void Z_SH_0_Selected();
    void Z_Add_0_Selected();
    void Z_Hesab_0_Selected();
    void Z_Kala_0_Selected();
    void Z_Kala_0_Loaded();
    void Z_Groh1_Selected();

private:
    void keyHandled(const QString& what, int& value, int replacement);
};
