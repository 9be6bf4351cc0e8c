// The server-settings file in any bytes: read as at start-up (with the key
// beside it the seeds were sealed with). What reads as complete is written
// back and read again: the same values, so a file the program wrote never changes under it.
#include "fuzz_support.h"

#include "core/error_handler.h"
#include "core/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    const QString path = MDL_Setting_File_Path();
    // The seed files' passwords are sealed with this key, so that the reading gets past them.
    Fuzz::writeFile(MDL_Setting_Key_Path(), QByteArray(32, 'k'));
    Fuzz::writeFile(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const SettingReadResult read = MDL_Read_Setting_File(path);
    if (read.status != SettingRead::Ok)
        return 0;
    const ServerSettings& values = read.values;
    const bool storable = MDL_Setting_Storable(values.server) && MDL_Setting_Storable(values.login)
                          && MDL_Setting_Storable(values.password) && MDL_Setting_Storable(values.dataFolder)
                          && MDL_Setting_Storable(values.engine);
    if (!storable)
        return 0;
    AppError error;
    Fuzz::require(MDL_Write_Setting_File(path, values, &error), "settings that were read cannot be written");
    const SettingReadResult again = MDL_Read_Setting_File(path);
    Fuzz::require(again.status == SettingRead::Ok, "a written settings file does not read back");
    Fuzz::require(again.values.server == values.server && again.values.login == values.login
                      && again.values.password == values.password && again.values.dataFolder == values.dataFolder
                      && again.values.engine == values.engine,
                  "a written settings file reads back other values");
    return 0;
}
