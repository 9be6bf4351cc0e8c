/*
 * Holds the table of printable settings and reads the chosen ones from their single database row.
 * A name is first looked up in the table, and the entry found there supplies the columns of the
 * statement and tells a text from a picture. What was read is stored under the lower-case column
 * name, which the lookups of ReportSettings rely on. Pictures that cannot be read are collected as
 * pointers to their entries, from which the warning to the user is later put together.
 */
#include "report_engine/print_settings.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/stored_picture.h"

namespace {
namespace PrintSettingsTexts {
const QString Logo = QStringLiteral("آرم موسسه");
const QString CardPicture = QStringLiteral("زمينه كارت شناسايي ولمارين");
const QString CardMPicture = QStringLiteral("زمينه كارت شناسايي ولمارين مشاركتي");
const QString ReceiptPicture = QStringLiteral("زمينه قبض");
// The captions of the windows the pictures are chosen in.
const QString PrintSettingsWindow = QStringLiteral("تنظيمات چاپ گزارشات");
const QString ReceiptSettingsWindow = QStringLiteral("تنظيمات قبوض مشاركت");
const QString UnreadableFrom = QStringLiteral("اين تصاوير «");
const QString UnreadableTail = QStringLiteral("» خوانده نشد و چاپ نمي شود:\n");
}

// The program's one row of print settings.
constexpr qint32 SettingsRow = -10;

// Leaves the size column empty, which is what makes isPicture answer false.
PrintSetting textSetting(const char* column)
{
    return {QLatin1String(column), {}, {}, {}, {}};
}

// The places are those of Company (the logo's box, in every head), K_Cart, KM_Cart and K_Ghabz:
// the logo is printed inside its box, the backgrounds stretched over theirs.
const PrintSetting Settings[] = {
    textSetting("Add_Company"),
    {QStringLiteral("Pic_Logo"), QStringLiteral("Size_Logo"), PrintSettingsTexts::Logo,
     PrintSettingsTexts::PrintSettingsWindow, {160, 40}},
    textSetting("Titr_Cart"),
    textSetting("Matn_Cart"),
    {QStringLiteral("Pic_Cart"), QStringLiteral("Size_Cart"), PrintSettingsTexts::CardPicture,
     PrintSettingsTexts::PrintSettingsWindow, {352, 221}, PictureFit::Stretched},
    textSetting("Titr_CartM"),
    textSetting("Matn_CartM"),
    {QStringLiteral("Pic_CartM"), QStringLiteral("Size_CartM"), PrintSettingsTexts::CardMPicture,
     PrintSettingsTexts::PrintSettingsWindow, {704, 150}, PictureFit::Stretched},
    textSetting("Matn_R_Hadis"),
    textSetting("Matn_R_Tazakor"),
    textSetting("Matn_R_Emza1"),
    textSetting("Matn_R_Emza2"),
    textSetting("Matn_R_Emza3"),
    {QStringLiteral("Pic_Ghabz"), QStringLiteral("Size_Ghabz"), PrintSettingsTexts::ReceiptPicture,
     PrintSettingsTexts::ReceiptSettingsWindow, {718, 488}, PictureFit::Stretched},
};

}

// The pointer leads into the constant table, so it stays valid while the program runs, and two
// spellings of one name give the same pointer.
const PrintSetting* MDL_Print_Setting(const QString& name)
{
    for (const PrintSetting& setting : Settings) {
        if (setting.column.compare(name, Qt::CaseInsensitive) == 0)
            return &setting;
    }
    return nullptr;
}

bool ReportSettings::given(const QString& name) const
{
    const QString key = name.toLower();
    // A picture counts by being in the hash at all, a text only by its content, since a blank text
    // is stored too.
    return pictures.contains(key) || !texts.value(key).trimmed().isEmpty();
}

std::optional<ReportSettings> MDL_Read_Print_Settings(const QStringList& names)
{
    QList<const PrintSetting*> wanted;
    QStringList columns;
    for (const QString& name : names) {
        const PrintSetting* setting = MDL_Print_Setting(name);
        // Unknown names are passed over and repeated ones taken once: Pic_Logo, pic_logo and an
        // unknown name together give the two columns Pic_Logo and Size_Logo.
        if (!setting || wanted.contains(setting))
            continue;
        wanted << setting;
        columns << setting->column;
        if (setting->isPicture())
            columns << setting->sizeColumn;
    }
    ReportSettings settings;
    // Without a column the statement would not be valid SQL, so the empty result is returned
    // before the database is asked.
    if (wanted.isEmpty())
        return settings;
    // The columns come from the table above, never from a layout's text.
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                + QStringLiteral(" FROM K_C_Setting WHERE ID_St = ?"),
                            RecordsetMode::Read, {SettingsRow}))
        return std::nullopt;
    for (const PrintSetting* setting : wanted) {
        const QString key = setting->column.toLower();
        if (!setting->isPicture()) {
            // With no row, each wanted text is still stored as an empty string, so it reads the
            // same as a blank one.
            settings.texts.insert(key, rs.eof() ? QString() : MDL_Text_Or_Empty(rs.value(setting->column)));
            continue;
        }
        // There are three outcomes: an image is kept, a null image is listed as unreadable, and no
        // value at all leaves the picture out of both.
        const std::optional<QImage> picture = MDL_Stored_Picture(rs, setting->column, setting->sizeColumn);
        if (picture && !picture->isNull())
            settings.pictures.insert(key, *picture);
        else if (picture)
            settings.unreadable << setting;
    }
    return settings;
}

void MDL_Tell_Unreadable_Pictures(const QList<const PrintSetting*>& pictures)
{
    // A paragraph for each window, in the order its pictures come; each picture once.
    QStringList windows;
    // A hash has no order of its own, so the list of windows beside it keeps the order of first
    // appearance.
    QHash<QString, QStringList> named;
    for (const PrintSetting* picture : pictures) {
        if (!windows.contains(picture->window))
            windows << picture->window;
        if (!named[picture->window].contains(picture->caption))
            named[picture->window] << picture->caption;
    }
    QStringList paragraphs;
    // If the logo, the receipt background and the card background are passed in that order, two
    // paragraphs result: the first names the logo and the card background, the second the receipt
    // background.
    for (const QString& window : std::as_const(windows))
        paragraphs << PrintSettingsTexts::UnreadableFrom + window + PrintSettingsTexts::UnreadableTail
                          + named.value(window).join(QStringLiteral("، "));
    // With nothing unreadable no message appears, so callers need not test the list first.
    if (!paragraphs.isEmpty())
        MDL_Msgbox(paragraphs.join(QStringLiteral("\n\n")), MsgKind::Warning);
}
