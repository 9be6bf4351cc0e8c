// The fixture of the gateway tests: this workstation (5, user 100) with its gateway socket aimed
// at a fake gateway process by SMS_Server.Inf, the SMS subsystem installed, the boxes the
// replies show and the errors the link reports.
#pragma once

#include "fake_gateway.h"
#include "support/scripted_prompter.h"

#include <QStringList>
#include <gtest/gtest.h>

class GatewayFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes SMS_Server.Inf with `text` as it stands.
    static void writeSettingFile(const QByteArray& text);
    // Starts the fake gateway, names it in SMS_Server.Inf and prepares the socket; the start-up
    // pair is left with the fake.
    bool startGateway();
    quint16 ownPort() const;

    // The boxes shown so far: text, kind and title.
    QStringList boxes() const;
    // Waits until `count` boxes have been shown.
    bool waitForBoxes(int count, int ms = 5000) const;
    // A well-formed success reply for code 999 and a wait for its box: every datagram sent to the
    // workstation before it has been read once it shows.
    void sendMarkerAndWait(int boxesBefore);

    static QByteArray replyFor(int workstation, char status, qint64 code);

    ScriptedPrompter prompter;
    QStringList errors;  // the error window's texts
    FakeGateway gateway;
};
