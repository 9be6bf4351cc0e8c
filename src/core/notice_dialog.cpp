/*
 * Builds the shared base of a notice, from which a derived constructor makes its own controls
 * before it calls serve.
 */
#include "core/notice_dialog.h"

#include "core/named_controls.h"
#include "core/window_services.h"

#include <QLabel>
#include <QPushButton>

NoticeDialog::NoticeDialog(const char* name)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QString::fromLatin1(name));
    setLayoutDirection(Qt::RightToLeft);
    // font() gives a copy, so nothing changes until setFont; lblCap, made afterwards as a child,
    // takes the font over.
    QFont noticeFont = font();
    noticeFont.setPointSize(12);
    noticeFont.setBold(true);
    setFont(noticeFont);
    lblCap = MDL_New_Control<QLabel>(this, "lblCap");
    lblCap->setWordWrap(true);
}

QLabel* NoticeDialog::pictureLabel(const char* name, QStyle::StandardPixmap pixmap, int size)
{
    auto* label = MDL_New_Control<QLabel>(this, name);
    label->setPixmap(style()->standardIcon(pixmap).pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
}

void NoticeDialog::serve(QWidget* owner)
{
    MDL_Window_Services(this);
    MDL_Stack_Above(this, owner);
}

void NoticeDialog::cmdExit_Click()
{
    // reject is virtual, so a notice that overrides it, as the message box does, records its own
    // answer here too.
    reject();
}
