/*
 * Loads and unloads Qt's Persian translations and reads the effect from the captions of standard
 * dialog buttons. Each caption comes from a newly built box, so it shows the translations in force
 * at that moment.
 */
#include "core/qt_translations.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QString standardText(QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox box(which);
    // The "&" only marks the shortcut letter; without it the caption can be compared as plain
    // text.
    return box.button(which)->text().remove(QLatin1Char('&'));
}

bool isPersian(const QString& text)
{
    // One letter of the Arabic script, which Persian uses, is enough; blanks and punctuation
    // belong to other scripts.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

// Qt's own buttons, where the program gives no text of its own, speak Persian.
TEST(QtTranslations, StandardButtonsSpeakPersian)
{
    const QDialogButtonBox::StandardButton buttons[] = {QDialogButtonBox::Ok, QDialogButtonBox::Cancel,
                                                        QDialogButtonBox::Yes, QDialogButtonBox::No};
    ASSERT_TRUE(MDL_Load_Qt_Translations()) << "scripts/setup.sh installs Qt's Persian translations";
    EXPECT_TRUE(MDL_Load_Qt_Translations()) << "loading again changes nothing";
    for (QDialogButtonBox::StandardButton which : buttons)
        EXPECT_TRUE(isPersian(standardText(which))) << standardText(which).toStdString();

    MDL_Unload_Qt_Translations();
    EXPECT_EQ(standardText(QDialogButtonBox::Ok), QStringLiteral("OK"));
}

}
