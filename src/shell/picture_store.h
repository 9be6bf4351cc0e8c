// Pictures kept in the database: a pair of columns of one row, the picture's bytes (BLOB on
// SQLite, bytea on PostgreSQL) and their count, null in both when the row keeps no picture. A
// chosen file is decoded once and its picture stored in PNG (core/stored_picture.h), read and
// written as one bound value; nothing goes through a temporary file. The print settings keep the
// logo and the card backgrounds this way, the participation-receipt settings the receipt
// background.
#pragma once

#include "core/recordset.h"
#include "core/settings_row.h"

#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QString>
#include <optional>

// The largest picture file that is taken: every printout reads its row whole.
constexpr qint64 MaxPictureBytes = 2 * 1024 * 1024;

// A picture place of a window (PicI): shows its picture stretched to its size and keeps the
// bytes it shows; its tool tip holds the file the picture was last chosen from. A click, or
// Space while it has the focus, is announced by clicked().
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows the picture of these stored bytes (MDL_Decode_Picture); false, with nothing changed,
    // when they hold none.
    bool setPicture(const QByteArray& bytes);
    // The bytes of the picture shown; empty when the place shows none (the form services clear
    // a place by taking its picture away).
    QByteArray picture() const;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QByteArray m_bytes;
};

// The picture of a file as it is stored (PNG); nullopt, with a Persian message in `message`, when
// the file is missing, cannot be read, is larger than MaxPictureBytes or holds no PNG, JPEG, BMP
// or GIF picture. No other file is read.
std::optional<QByteArray> MDL_Read_Picture_File(const QString& path, QString* message);

// Asks for a picture file for the place, starting at the file it was last loaded from (the
// program folder the first time), and shows it. A cancelled choice empties the place (saving then
// removes the stored picture); a file that cannot be stored is refused with its message and
// keeps the picture. True when the place changed.
bool MDL_Choose_Picture(PictureBox* place);

// Shows the picture of the row's pair of columns in the place. A row without a picture (size
// null or 0) or with bytes that hold none read leaves the place as it was. Never reports.
void MdlPicSave_LoadPicture(const Recordset& rs, const QString& imageColumn, const QString& sizeColumn,
                            PictureBox* target);

// The values of the pair of columns for the picture: its bytes and their count, or null in both
// when there is none.
QList<ColumnValue> MdlPicSave_SavePicture(const QByteArray& picture, const QString& imageColumn,
                                          const QString& sizeColumn);
