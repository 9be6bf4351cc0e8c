// What the record lists use of the subsystems above them, each registered by its subsystem when
// the modules are wired (src/modules.cpp). Until one is, the button that needs it is disabled.
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct ListServices {
    // MdlSMS_ShowInstantSms: the SMS window in its instant mode for one mobile number, the
    // record's code, the audience kind and whether the message carries an amount.
    std::function<void(QWidget* owner, const QString& mobile, double code, qint32 audience, bool amount)> showInstantSms;
    // MDL_Anbar_OpenList: the goods notes of a kind (1 goods donated by benefactors); code 0 the
    // list of notes, -1 a new note, any other the note of that number in its window.
    std::function<void(QWidget* owner, qint32 kind, qint32 code)> anbarOpenList;
};
ListServices& listServices();
