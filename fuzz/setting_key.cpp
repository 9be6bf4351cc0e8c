// The password key file beside the settings file, and the sealed password of the settings file,
// in any bytes: a key of the wrong size is refused and left as it was; a sealed text that was not
// sealed with the key never opens.
#include "fuzz_support.h"

#include "core/secret_box.h"
#include "core/settings_file.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString keyPath = MDL_Setting_Key_Path();
    Fuzz::writeFile(keyPath, bytes);
    const std::optional<QByteArray> key = MDL_Secret_Key(keyPath, true, nullptr);
    Fuzz::require(!key || key->size() == 32, "a key of another size was taken");
    QFile file(keyPath);
    Fuzz::require(file.open(QIODevice::ReadOnly) && file.readAll() == bytes, "a refused key file was changed");

    static const QByteArray ownKey(32, '\x5a');
    const std::optional<QString> opened = MDL_Secret_Open(Fuzz::latin1(data, size), ownKey);
    if (opened) {
        // Only a text this key sealed opens; sealing what opened opens to it again.
        Fuzz::require(MDL_Secret_Open(MDL_Secret_Seal(*opened, ownKey), ownKey) == opened, "a sealed text does not reopen");
    }
    return 0;
}
