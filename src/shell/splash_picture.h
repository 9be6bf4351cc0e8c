// The login window's own picture, drawn when no Pic/Splash.png stands beside the program. Needs
// nothing but Qt GUI, so that the start-up benchmark's reference draws the very same picture.
#pragma once

#include <QImage>
#include <QSize>

// The size the login window shows its picture at.
inline constexpr QSize SplashPictureSize(640, 400);

// Drawn into an image, which unlike a pixmap may be painted on any thread.
QImage MDL_Draw_Splash_Picture(const QSize& size);
