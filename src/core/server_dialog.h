// The server dialog: where the database is, how to log in to it and where its files are.
// Saving writes the server-settings file; the caller reads the file again.
#pragma once

#include "core/named_controls.h"
#include "core/settings_file.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmZ_Server : public QDialog {
    Q_OBJECT
public:
    // Shows the settings read before (the program-wide variables).
    explicit frmZ_Server(QWidget* parent = nullptr);
    // Shows the values a settings file holds that could not be used as it was; an empty engine
    // (the file does not say) leaves the engine to be chosen.
    explicit frmZ_Server(const ServerSettings& shown, QWidget* parent = nullptr);

    ControlArray<QComboBox> Combox{"Combox"};        // 0: server, 1: engine
    ControlArray<QLineEdit> TxT{"TxT"};              // 0: login, 1: password, 2: data folder
    ControlArray<QLabel> SkinLabel1{"SkinLabel1"};  // the captions of the four rows
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

public Q_SLOTS:
    void CmdSave_Click();
    void cmdExit_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void createLayout();
    void connectSignals();
    void Load_Settings(const ServerSettings& shown);
    void dropLeadingPlus(const QString& text);
    bool refused(const ServerSettings& values);
};
