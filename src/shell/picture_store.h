// Pictures kept in the database: a pair of columns of one row, the picture's bytes (BLOB on
// SQLite, bytea on PostgreSQL) and their count, null in both when the row keeps no picture. A
// chosen file is decoded once and its picture stored (core/stored_picture.h) with no more pixels
// than the largest place it prints in needs, read and written as one bound value; nothing goes
// through a temporary file. The print settings keep the logo and the card backgrounds this way,
// the participation-receipt settings the receipt background.
#pragma once

#include "core/recordset.h"
#include "core/settings_row.h"
#include "core/stored_picture.h"
#include "report_engine/print_settings.h"

#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QString>
#include <optional>

// A picture place of a window (PicI), for one print setting's picture: shows it whole and in
// its proportions, and keeps its bytes; its tool tip holds the file the picture was last chosen
// from. A click, or Space while it has the focus, is announced by clicked(). A stored picture
// is written back only once the clerk changed it: one that cannot be shown stays as stored.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(const PrintSetting& setting, QWidget* parent = nullptr);

    // The print setting the place shows: its columns, its name and its printed place.
    const PrintSetting& setting() const { return m_setting; }

    // Shows what the row keeps (nullopt: none), as read. Bytes that hold no picture shown leave
    // the place empty and are kept as stored; false then.
    bool showStored(const std::optional<QByteArray>& stored);
    // Shows a chosen picture of these stored bytes (MDL_Decode_Picture); false, with nothing
    // changed, when they hold none.
    bool setPicture(const QByteArray& bytes);
    // Takes away the picture shown, or kept without being shown; true when there was one.
    bool takeAway();
    // The bytes of the picture shown; empty when the place shows none (the form services clear
    // a place by taking its picture away).
    QByteArray picture() const;
    // A picture was chosen or taken away since the place showed what is stored.
    bool changed() const { return m_changed; }
    // The stored bytes, unchanged, hold no picture that can be shown.
    bool unshown() const { return m_unshown; }
    // Saved: what the place shows is what is stored.
    void setSaved() { m_changed = false; }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the picture of the bytes fitted to the place; false, with nothing changed, for none.
    bool display(const QByteArray& bytes);

    const PrintSetting& m_setting;
    QByteArray m_bytes;
    bool m_changed = false;
    bool m_unshown = false;
};

// The picture of a file as it is stored for the setting's place: upright, with the pixels the
// place needs (MDL_Kept_Picture_Size), within MaxPictureBytes (MDL_Picture_To_Store); nullopt,
// with a Persian message that names what is wrong in `message`, when the file is missing, cannot
// be read, is larger than MaxPictureFileBytes, holds a picture of a format not taken or of more
// than MaxPicturePixels, or holds no PNG, JPEG, BMP or GIF picture. No other file is read.
std::optional<QByteArray> MDL_Read_Picture_File(const QString& path, const PrintSetting& setting, QString* message);

// Asks for a picture file for the place, starting at the file it was last loaded from (the
// program folder the first time), and shows it as it is stored (MDL_Read_Picture_File). A
// cancelled choice empties the place (saving then removes the stored picture); a file that cannot
// be stored is refused with its message and keeps the picture. True when the place changed.
bool MDL_Choose_Picture(PictureBox* place);

// Shows the picture of the row's pair of columns in the place, as stored (PictureBox::showStored):
// a row without a picture (no row, size null or 0) leaves the place empty. Never reports.
void MdlPicSave_LoadPicture(const Recordset& rs, const QString& imageColumn, const QString& sizeColumn,
                            PictureBox* target);

// Tells, in one message titled with the window's caption, which stored pictures of the places
// cannot be shown, and that each stays until a new one chosen replaces it. Nothing when all are
// shown.
void MDL_Tell_Unshown_Pictures(QWidget* window, const QList<PictureBox*>& places);

// The values of the pair of columns for the picture: its bytes and their count, or null in both
// when there is none.
QList<ColumnValue> MdlPicSave_SavePicture(const QByteArray& picture, const QString& imageColumn,
                                          const QString& sizeColumn);
