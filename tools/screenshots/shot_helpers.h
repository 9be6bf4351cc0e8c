// What every picture of the screenshot driver needs: letting a window draw, reporting a failure
// and running a statement with bound values.
#pragma once

#include "core/connection.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QWidget>
#include <cstdio>

inline void shotSettle(int milliseconds = 300)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

inline bool shotFail(const QString& what)
{
    std::fprintf(stderr, "velmaris-screenshots: %s\n", qPrintable(what));
    return false;
}

// Shows the window, lets it draw and saves its picture; hidden again afterwards.
inline bool shotWindow(QWidget* window, const QString& file)
{
    window->show();
    shotSettle(400);
    const bool saved = window->grab().save(file) || shotFail(QStringLiteral("cannot write ") + file);
    window->hide();
    return saved;
}

inline bool shotExec(Connection& connection, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(connection.database());
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec() || shotFail(sql + QStringLiteral(": ") + query.lastError().text());
}

// A window's picture with a dialog of it drawn over its lower part, where it stands on the screen.
inline QImage shotWithDialog(QWidget* window, QWidget* dialog)
{
    QImage picture = window->grab().toImage();
    const QImage over = dialog->grab().toImage();
    QPainter painter(&picture);
    const QPoint at((picture.width() - over.width()) / 2, picture.height() - over.height() - 4);
    painter.fillRect(QRect(at + QPoint(4, 4), over.size()), QColor(0, 0, 0, 60));
    painter.drawImage(at, over);
    painter.setPen(QColor(0x5a, 0x6b, 0x7a));
    painter.drawRect(QRect(at, over.size()).adjusted(0, 0, -1, -1));
    return picture;
}

// A picture as the bytes of a PNG file, as the windows keep pictures.
inline QByteArray shotPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
