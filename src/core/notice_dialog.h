// What the program's own notices (the message box, the error window) have in common: a dialog of
// fixed size with a look of its own, right to left in bold 12-point type, a picture beside the
// word-wrapped heading lblCap and an exit button, standing above the window it speaks for.
#pragma once

#include <QDialog>
#include <QStyle>

class QLabel;
class QPushButton;

class NoticeDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* lblCap = nullptr;
    QPushButton* cmdExit = nullptr;  // made by the window, where its buttons stand

public Q_SLOTS:
    // Leaves the notice as closing it does.
    void cmdExit_Click();

protected:
    // Names the window, sets its type and makes lblCap; the window makes the rest.
    explicit NoticeDialog(const char* name);

    // A picture of the style's, `size` pixels square.
    QLabel* pictureLabel(const char* name, QStyle::StandardPixmap pixmap, int size);
    // Gives the window the program's services and stacks it above `owner`: the last step of a
    // notice's constructor.
    void serve(QWidget* owner);
};
