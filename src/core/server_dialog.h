// The server dialog: where the database is, how to log in to it and where its files are.
// Saving writes the server-settings file; the caller reads the file again.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmZ_Server : public QDialog {
    Q_OBJECT
public:
    explicit frmZ_Server(QWidget* parent = nullptr);

public Q_SLOTS:
    void CmdSave_Click();
    void cmdExit_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void createLayout();
    void connectSignals();
    void Load_Settings();
    void dropLeadingPlus(const QString& text);

    QComboBox* m_server = nullptr;
    QComboBox* m_engine = nullptr;
    QLineEdit* m_login = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_dataFolder = nullptr;
    QLabel* m_labels[4] = {};
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};
