#include "core/msgbox.h"

#include "core/control_chars.h"
#include "core/globals.h"
#include "core/named_controls.h"
#include "core/prompter.h"
#include "core/sound.h"
#include "core/text_direction.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

QString g_MsgBox_Text;
MsgKind g_MsgBox_Style = MsgKind::Notice;
QString g_MsgBox_Title;
MsgAnswer g_MsgBox_Result = MsgAnswer::Cancel;

void MDL_Reset_Msgbox_Values()
{
    g_MsgBox_Text.clear();
    g_MsgBox_Style = MsgKind::Notice;
    g_MsgBox_Title.clear();
    g_MsgBox_Result = MsgAnswer::Cancel;
}

namespace {

namespace MsgboxTexts {
constexpr const char* Select = "تائيد";
constexpr const char* No = "خير";
constexpr const char* Exit = "انصراف";
}

// Designed in twips (15 to a pixel): client area 5850 x 2190, text 4410 wide, buttons 1335 x 495.
constexpr int DesignWidth = 390;
constexpr int DesignHeight = 146;
constexpr int TextWidth = 294;
constexpr int MessagePictureSize = 60;
constexpr int ButtonWidth = 89;
constexpr int ButtonHeight = 33;

enum Picture { NoPicture, CrossPicture, TickPicture, ExclamationPicture };

struct KindLook {
    Picture picture;
    int sound;  // MDL_Play_Sound number
    bool withNo;
};

// By MsgKind.
constexpr KindLook kindLooks[] = {
    {TickPicture, 0, false},         // Notice
    {ExclamationPicture, 1, false},  // Warning
    {ExclamationPicture, 1, true},   // WarningQuestion
    {TickPicture, 0, true},          // Question
    {CrossPicture, 2, false},        // Stop
    {CrossPicture, 2, true},         // StopQuestion
};

const KindLook* lookOf(MsgKind kind)
{
    const int index = int(kind);
    if (index < 0 || index >= int(std::size(kindLooks)))
        return nullptr;
    return &kindLooks[index];
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = MDL_New_Control<QPushButton>(parent, name, QString::fromUtf8(caption));
    b->setFixedSize(ButtonWidth, ButtonHeight);
    // Enter presses the button that has the focus; none is the default button.
    b->setAutoDefault(true);
    return b;
}

}

frmMsgBox::frmMsgBox(const QString& text, MsgKind kind, const std::optional<QString>& title, QWidget* owner)
    : NoticeDialog("frmMsgBox")
    , m_kind(kind)
{
    createControls();
    layOut();
    setWindowTitle(title.value_or(g_Title_Pr));
    lblCap->setText(MDL_Isolate_Left_To_Right(MDL_Shown_Line_Breaks(text)));
    fitToText();
    loadKind();
    serve(owner);
    // Again in the font the window services gave, which a long path may need.
    fitToText();
}

void frmMsgBox::createControls()
{
    // Shown by the kind.
    Image1 = pictureLabel("Image1", QStyle::SP_MessageBoxCritical, MessagePictureSize);
    Image2 = pictureLabel("Image2", QStyle::SP_MessageBoxInformation, MessagePictureSize);
    Image3 = pictureLabel("Image3", QStyle::SP_MessageBoxWarning, MessagePictureSize);
    for (QLabel* picture : {Image1, Image2, Image3})
        picture->hide();

    lblCap->setFixedWidth(TextWidth);
    lblCap->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    lblCap->setTextFormat(Qt::PlainText);

    FrOK = MDL_New_Control<QFrame>(this, "FrOK");
    cmdSelect = button(FrOK, "cmdSelect", MsgboxTexts::Select);
    cmdNO = button(FrOK, "cmdNO", MsgboxTexts::No);
    cmdExit = button(FrOK, "cmdExit", MsgboxTexts::Exit);
    connect(cmdSelect, &QPushButton::clicked, this, &frmMsgBox::cmdSelect_Click);
    connect(cmdNO, &QPushButton::clicked, this, &frmMsgBox::cmdNO_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMsgBox::reject);
    setTabOrder(cmdSelect, cmdNO);
    setTabOrder(cmdNO, cmdExit);
}

void frmMsgBox::layOut()
{
    // The pictures share one place beside the text and are centred on it.
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(Image1);
    pictures->addWidget(Image2);
    pictures->addWidget(Image3);

    auto* message = new QHBoxLayout;
    message->addWidget(lblCap, 0, Qt::AlignVCenter);
    message->addStretch(1);
    message->addLayout(pictures);
    message->setAlignment(pictures, Qt::AlignVCenter);

    // Right to left: cmdSelect stands on the right, cmdExit on the left.
    auto* buttons = new QHBoxLayout(FrOK);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(cmdSelect);
    buttons->addStretch(1);
    buttons->addWidget(cmdNO);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);

    auto* window = new QVBoxLayout(this);
    window->addLayout(message, 1);
    window->addWidget(FrOK);
}

// The design width, or wider for a word that cannot be broken (a path, a long number), up to
// three quarters of the screen.
int frmMsgBox::textWidth() const
{
    const QFontMetrics metrics(lblCap->font());
    int widest = 0;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& word : lblCap->text().split(blanks, Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    // Room for the label's margins and the overhang of bold letters.
    const int wanted = widest + 2 * lblCap->margin() + 2 * std::max(0, lblCap->indent()) + metrics.averageCharWidth();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() * 3 / 4 - (DesignWidth - TextWidth) : TextWidth;
    return std::clamp(wanted, TextWidth, std::max(TextWidth, most));
}

// The window keeps its design size for a short text, grows downwards for a long one and wider
// for a word that does not fit its line; the buttons stay below the text.
void frmMsgBox::fitToText()
{
    ensurePolished();
    lblCap->ensurePolished();
    lblCap->setFixedWidth(textWidth());
    QLayout* window = layout();
    window->activate();
    const int width = std::max(DesignWidth, window->totalMinimumSize().width());
    const int needed = window->hasHeightForWidth() ? window->totalHeightForWidth(width) : window->totalSizeHint().height();
    setFixedSize(width, std::max(DesignHeight, needed));
}

void frmMsgBox::loadKind()
{
    const KindLook* look = lookOf(m_kind);
    if (!look)
        return;
    QLabel* pictures[] = {nullptr, Image1, Image2, Image3};
    if (QLabel* picture = pictures[look->picture])
        picture->show();
    MDL_Play_Sound(look->sound);
    cmdNO->setVisible(look->withNo);
    // The form keys press any enabled button; a hidden "No" must not answer Ctrl+N.
    cmdNO->setEnabled(look->withNo);
    focusFirstButton();
}

void frmMsgBox::focusFirstButton()
{
    const KindLook* look = lookOf(m_kind);
    if (!look)
        return;
    (look->withNo ? cmdNO : cmdSelect)->setFocus();
}

void frmMsgBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    focusFirstButton();
}

void frmMsgBox::finish(MsgAnswer answer)
{
    m_answer = answer;
    g_MsgBox_Result = answer;
    done(int(answer));
}

void frmMsgBox::cmdSelect_Click()
{
    finish(MsgAnswer::Yes);
}

void frmMsgBox::cmdNO_Click()
{
    finish(MsgAnswer::No);
}

void frmMsgBox::reject()
{
    finish(MsgAnswer::Cancel);
}

MsgAnswer frmMsgBox::ask(const QString& text, MsgKind kind, const std::optional<QString>& title)
{
    frmMsgBox box(text, kind, title, QApplication::activeWindow());
    box.exec();
    return box.answer();
}

MsgAnswer MDL_Msgbox(const QVariant& text, MsgKind kind, const std::optional<QString>& title)
{
    g_MsgBox_Result = MsgAnswer::Cancel;
    g_MsgBox_Text = text.toString();
    g_MsgBox_Style = kind;
    g_MsgBox_Title = title.value_or(g_Title_Pr);
    // Whatever goes wrong while the box is up, the caller gets an answer: cancelled unless a
    // button was pressed.
    try {
        g_MsgBox_Result = prompter().message(g_MsgBox_Text, kind, title);
    } catch (...) {
    }
    return g_MsgBox_Result;
}
