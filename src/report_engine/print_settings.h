// The print settings every layout may print: the texts and pictures kept in row -10 of
// K_C_Setting (the organisation's address and logo, the identity cards' titles, back texts and
// backgrounds, the receipts' saying, note and signature captions, all chosen in the print
// settings window, and the participation receipt's background, chosen in the receipt settings
// window). A layout names one as "setting." and its column (docs/REPORT_LAYOUTS.md). They are
// the program's values, not handed over by the window that prints, so a layout prints them or
// not as it likes; the @ values a window hands over must each be printed.
#pragma once

#include "core/stored_picture.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

struct PrintSetting {
    QString column;      // the name a layout gives after "setting."
    QString sizeColumn;  // of a picture (Pic_X with Size_X, its byte count); empty for a text
    // Of a picture: its name in messages, and the caption of the window it is chosen in.
    QString caption;
    QString window;
    // Of a picture: the largest place a shipped layout prints it in, in the page's pixels (the
    // box of "@withinWxH", the size of "@WxH"), and how it is shown there. A chosen picture is
    // stored with the pixels this place needs (MDL_Place_Pixels, MDL_Kept_Picture_Size).
    QSize place;
    PictureFit fit = PictureFit::Within;

    bool isPicture() const { return !sizeColumn.isEmpty(); }
};

// The setting a layout names (without "setting.", in any case); nullptr for none.
const PrintSetting* MDL_Print_Setting(const QString& name);

// The settings one print read, by their columns in lower case. A text counts as given when it
// holds more than blanks; a picture when it is stored and its bytes hold one.
struct ReportSettings {
    QHash<QString, QString> texts;
    QHash<QString, QImage> pictures;          // only those that could be read
    QList<const PrintSetting*> unreadable;  // stored pictures whose bytes hold none

    bool given(const QString& name) const;
    QString text(const QString& name) const { return texts.value(name.toLower()); }
    QImage picture(const QString& name) const { return pictures.value(name.toLower()); }
};

// The named settings of row -10, read in one statement; all of them empty where the row is
// missing. nullopt when the statement failed (reported through the data helpers).
std::optional<ReportSettings> MDL_Read_Print_Settings(const QStringList& names);

// Tells the user, in one message, that these stored pictures could not be read and are left out
// of the printout, naming with each the window it is chosen in, where a new one replaces it.
void MDL_Tell_Unreadable_Pictures(const QList<const PrintSetting*>& pictures);
