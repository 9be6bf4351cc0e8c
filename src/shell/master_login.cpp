#include "shell/master_login.h"

#include "core/user_settings.h"
#include "shell/passwords.h"

#include <QSettings>
#include <memory>

namespace {

const QString DefaultCode = QStringLiteral("313");
const QString DefaultPassword = QStringLiteral("MK/PUB");

const QString CodeKey = QStringLiteral("MasterLogin/Code");
const QString HashKey = QStringLiteral("MasterLogin/PasswordHash");
const QString ClearKey = QStringLiteral("MasterLogin/Password");

// The stored hash; a clear password found in the settings replaces it and is removed, and a
// store without either gets the default's hash. Empty only when no hash could be made.
QString storedHash(QSettings& settings)
{
    // An unquoted value with commas reads back as a list.
    const QVariant clearValue = settings.value(ClearKey);
    const QString clear = clearValue.typeId() == QMetaType::QStringList ? clearValue.toStringList().join(QLatin1Char(','))
                                                                        : clearValue.toString();
    if (settings.contains(ClearKey) && !clear.isEmpty()) {
        const QString hash = MDL_Password_Hash(clear);
        if (hash.isEmpty())
            return {};
        settings.setValue(HashKey, hash);
        settings.remove(ClearKey);
        MDL_Save_User_Settings(settings);
        return hash;
    }
    QString hash = settings.value(HashKey).toString();
    if (hash.isEmpty()) {
        hash = MDL_Password_Hash(DefaultPassword);
        if (hash.isEmpty())
            return {};
        settings.setValue(HashKey, hash);
        MDL_Save_User_Settings(settings);
    }
    return hash;
}

// Opened afresh for every use, so an administrator's edit of the file is seen by the next login.
std::unique_ptr<QSettings> userSettings()
{
    return MDL_User_Settings();
}

}

QString MDL_Master_Code()
{
    const QString code = userSettings()->value(CodeKey).toString().trimmed();
    return code.isEmpty() ? DefaultCode : code;
}

bool MDL_Master_Login_Matches(const QString& code, const QString& password)
{
    if (code != MDL_Master_Code())
        return false;
    const QString hash = storedHash(*userSettings());
    return MDL_Password_Verify(password, hash);
}

bool MDL_Master_Login_Change(const QString& code, const QString& password)
{
    const QString hash = MDL_Password_Hash(password);
    if (hash.isEmpty() || code.trimmed().isEmpty())
        return false;
    const std::unique_ptr<QSettings> settings = userSettings();
    settings->setValue(CodeKey, code.trimmed());
    settings->setValue(HashKey, hash);
    settings->remove(ClearKey);
    return MDL_Save_User_Settings(*settings);
}
