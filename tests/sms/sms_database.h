// The fixture of the SMS tests that read and write the databases: a copy of the upgraded
// template on each engine, the look-up rows benefactors point at, this office's settings row,
// the SMS subsystem installed, and the boxes and errors the windows show.
#pragma once

#include "core/globals.h"
#include "sql/schema_fixture.h"
#include "support/scripted_prompter.h"

class SmsDatabase : public SchemaTest {
protected:
    void SetUp() override;

    // This office's message switches and templates, by kind: cash (SMS_K), goods (SMS_KA),
    // sacrifice (SMS_Z).
    static void setCashMessage(int on, const QVariant& text) { setMessage("SMS_K", "SMS_Matn_K", on, text); }
    static void setGoodsMessage(int on, const QVariant& text) { setMessage("SMS_KA", "SMS_Matn_KA", on, text); }
    static void setSacrificeMessage(int on, const QVariant& text) { setMessage("SMS_Z", "SMS_Matn_Z", on, text); }
    static void setMessage(const char* switchColumn, const char* textColumn, int on, const QVariant& text);

    static void addGeneral(qint32 code, const QVariant& mobile, const QVariant& tel = QStringLiteral("0211234"),
                           const QVariant& address = QStringLiteral("خيابان يك"));
    static void addParticipating(qint32 code, const QVariant& mobile);
    // A cash donation of a general (party > 0) or participating (party < 0) benefactor.
    static void addCash(qint32 code, qint32 party, qint64 price);
    static void addGoodsNote(qint32 code, qint32 party, std::initializer_list<std::pair<qint64, double>> lines);
    static void addSacrifice(qint32 code, qint32 party, qint64 price, const QVariant& weight);

    // The queue: Date_Send|Onvan|ID_S_SMS|Mobile|Matn_SMS|BGN|Code_K|Code_KM|Code_S.
    static QStringList queueRows();

    ScriptedPrompter prompter;
    QStringList errors;
};
