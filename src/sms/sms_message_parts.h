// How many parts a message text needs on the phone network: 160 characters a part, or 70 as soon
// as one character lies above 200 in Windows-1256 (the Arabic letters beyond the first few).
#pragma once

#include <QString>

struct SmsParts {
    int length = 0;     // characters of the text
    int parts = 0;      // parts it needs
    int remaining = 0;  // characters still free in the last part
};

SmsParts MdlSMS_Count_Parts(const QString& text);
