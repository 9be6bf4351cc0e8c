// The reference for the program's start: the login window as its first paint shows it, drawn the
// fastest way we could write. One bare window of the same size and kind paints the same picture
// and, in the same fonts, colours and places, the same texts (the product's name, the address and
// the version, the company's name being empty before a login) and the empty progress line. The
// places are worked out from the fonts' own measures the way the window's layout does; the
// start-up benchmark checks that the two first paints are the same pixels.
#include "core/version.h"
#include "shell/splash_picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <future>

namespace {

// The login window's page: its margins, the space between its rows and the progress line.
constexpr int MarginSide = 34;
constexpr int MarginTop = 26;
constexpr int MarginBottom = 14;
constexpr int RowSpacing = 6;
constexpr int ProgressHeight = 4;

QFont notoSans(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Noto Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The size a label gives a line of text: the text's bounding box as the label measures it. A
// label aligns by its text's own direction, left to right for these Latin texts.
QSize lineSize(const QFontMetrics& metrics, const QString& text)
{
    return metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignAbsolute | Qt::AlignLeft, text).size();
}

class LoginPicture : public QRasterWindow {
public:
    explicit LoginPicture(std::future<QImage> picture) : m_picture(std::move(picture)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture.get());
        const int right = width() - MarginSide;
        const int inner = width() - 2 * MarginSide;

        QFont title = notoSans(34, true);
        title.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        const QString product = QStringLiteral("Velmaris");
        painter.setFont(title);
        painter.setPen(Qt::white);
        const int titleHeight = lineSize(QFontMetrics(title), product).height();
        painter.drawText(QRect(MarginSide, MarginTop, inner, titleHeight),
                         Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter, product);

        // The foot: the address at the right, the version at the left, over the progress line.
        const QFont addressFont = notoSans(12);
        const QFont versionFont = notoSans(11);
        const QString address = QStringLiteral("velmaris.local");
        const QString version = QStringLiteral("Version ") + MDL_Program_Version_Numbers();
        const QSize addressSize = lineSize(QFontMetrics(addressFont), address);
        const QSize versionSize = lineSize(QFontMetrics(versionFont), version);
        const int progressTop = height() - MarginBottom - ProgressHeight;
        const int footHeight = std::max(addressSize.height(), versionSize.height());
        const int footTop = progressTop - RowSpacing - footHeight;
        painter.setFont(addressFont);
        painter.setPen(QColor(0xF3, 0xD9, 0x8B));
        painter.drawText(QRect(right - addressSize.width(), footTop, addressSize.width(), footHeight),
                         Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter, address);
        painter.setFont(versionFont);
        painter.setPen(QColor(255, 255, 255, 170));
        painter.drawText(QRect(MarginSide, footTop, versionSize.width(), footHeight),
                         Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter, version);
        painter.fillRect(QRect(MarginSide, progressTop, inner, ProgressHeight), QColor(255, 255, 255, 40));
    }

private:
    std::shared_future<QImage> m_picture;
};

}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // The picture's gradients are drawn on a thread of their own while the window is made, as the
    // program draws them while it starts.
    LoginPicture window(std::async(std::launch::async, [] { return MDL_Draw_Splash_Picture(SplashPictureSize); }));
    window.setTitle(QStringLiteral("Velmaris"));
    window.setFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window.resize(SplashPictureSize);
    // The login window starts its fade all but transparent.
    window.setOpacity(1 / 255.0);
    window.show();
    return app.exec();
}
