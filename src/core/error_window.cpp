/*
 * Shows the last error as a dialog with a heading and a details box that opens and closes with a
 * button. The texts come from g_Error_Title and g_Error_Text, read once during construction, so
 * they must be set before the dialog is created. The button's own caption is the state that
 * decides what its next click does.
 */
#include "core/error_window.h"

#include "core/globals.h"
#include "core/named_controls.h"
#include "core/text_direction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace ErrorWindowTexts {
constexpr const char* OK = "تائيد";
constexpr const char* Exit = "خروج";
constexpr const char* More = ">>";
constexpr const char* Less = "<<";
}

// Designed as 2850 and 4550 twips high (15 twips to a pixel).
constexpr int CollapsedHeight = 190;
// 4550 / 15 is 303.3, cut to whole pixels.
constexpr int ExpandedHeight = 303;
constexpr int WindowWidth = 420;
constexpr int PictureSize = 48;

}

// The controls must exist before they are laid out, filled or hidden. Starting collapsed also
// gives the window its first fixed size.
frmError::frmError(QWidget* owner)
    : NoticeDialog("frmError")
{
    createControls();
    layOut();
    loadTexts();
    setDetailsShown(false);
    cmdOK->setFocus();
    serve(owner);
}

void frmError::createControls()
{
    Image1 = pictureLabel("Image1", QStyle::SP_MessageBoxCritical, PictureSize);

    cmdOK = MDL_New_Control<QPushButton>(this, "cmdOK", QString::fromUtf8(ErrorWindowTexts::OK));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmError::cmdOK_Click);

    cmdExit = MDL_New_Control<QPushButton>(this, "cmdExit", QString::fromUtf8(ErrorWindowTexts::Exit));
    connect(cmdExit, &QPushButton::clicked, this, &frmError::cmdExit_Click);

    cmdMore = MDL_New_Control<QPushButton>(this, "cmdMore", QString::fromUtf8(ErrorWindowTexts::More));
    // Otherwise this button would become the default when focused, and Enter would toggle the
    // details instead of confirming.
    cmdMore->setAutoDefault(false);
    connect(cmdMore, &QPushButton::clicked, this, &frmError::cmdMore_Click);

    txtMore = MDL_New_Control<QPlainTextEdit>(this, "txtMore");
    txtMore->setReadOnly(true);
    txtMore->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The details are English text of the driver, read left to right; a Persian description in
    // them reads right to left (MDL_Isolate_Right_To_Left).
    txtMore->setLayoutDirection(Qt::LeftToRight);
    QFont detailsFont(QStringLiteral("Arial"));
    detailsFont.setPointSizeF(9.75);
    detailsFont.setBold(true);
    txtMore->setFont(detailsFont);
}

void frmError::layOut()
{
    auto* heading = new QHBoxLayout;
    heading->addWidget(Image1, 0, Qt::AlignVCenter);
    heading->addWidget(lblCap, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdExit);
    buttons->addStretch(1);
    buttons->addWidget(cmdMore);

    auto* window = new QVBoxLayout(this);
    window->addLayout(heading, 1);
    window->addLayout(buttons);
    window->addWidget(txtMore, 1);
}

void frmError::loadTexts()
{
    setWindowTitle(g_Title_Pr);
    lblCap->setText(MDL_Isolate_Left_To_Right(g_Error_Title));
    // MDL_Error_Show ends lines with "\r\n"; the carriage returns are removed from a copy, leaving
    // the global as it was.
    txtMore->setPlainText(MDL_Isolate_Right_To_Left(QString(g_Error_Text).remove(QLatin1Char('\r'))));
}

bool frmError::detailsShown() const
{
    // isHidden is used because isVisible would also be false while the dialog itself is not on
    // screen yet.
    return !txtMore->isHidden();
}

// Changes caption, visibility and height together; changing one alone would leave the button out
// of step with the box.
void frmError::setDetailsShown(bool shown)
{
    cmdMore->setText(QString::fromUtf8(shown ? ErrorWindowTexts::Less : ErrorWindowTexts::More));
    txtMore->setVisible(shown);
    setFixedSize(WindowWidth, shown ? ExpandedHeight : CollapsedHeight);
}

void frmError::cmdMore_Click()
{
    // ">>" means the details are closed, so a click opens them; "<<" closes them.
    setDetailsShown(cmdMore->text() == QLatin1String(ErrorWindowTexts::More));
}

void frmError::cmdOK_Click()
{
    accept();
}

void frmError::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Repeats the constructor's choice, so each showing starts on OK.
    cmdOK->setFocus();
}
