/*
 * Paints a diagonal two-colour ground and lays two soft round lights over it, all placed in
 * proportion to the requested size.
 */
#include "shell/splash_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

QImage MDL_Draw_Splash_Picture(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, size.width(), size.height());
    ground.setColorAt(0, QColor(0x0E, 0x33, 0x4D));
    ground.setColorAt(1, QColor(0x17, 0x6D, 0x68));
    painter.fillRect(picture.rect(), ground);
    // The edge has the same colour at alpha 0, so the light fades out without a visible rim.
    const auto glow = [&painter](QPointF centre, qreal radius, QColor colour) {
        QRadialGradient light(centre, radius);
        light.setColorAt(0, colour);
        colour.setAlpha(0);
        light.setColorAt(1, colour);
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        painter.drawEllipse(centre, radius, radius);
    };
    // At 640 by 400 this light is centred at (544, 40) with radius 320.
    glow(QPointF(size.width() * 0.85, size.height() * 0.1), size.height() * 0.8, QColor(255, 255, 255, 38));
    glow(QPointF(size.width() * 0.05, size.height() * 1.0), size.height() * 0.7, QColor(243, 217, 139, 46));
    return picture;
}
