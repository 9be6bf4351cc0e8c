// The list tests where another workstation changes a record after the list was
// filled: every question is answered yes, and what the other workstation left
// must be what stays.
#pragma once

#include "benefactor_rows.h"

#include "support/changed_meanwhile.h"
#include "support/other_workstation.h"

#include <functional>

class ListMeanwhile : public BenefactorRows {
protected:
  void SetUp() override {
    BenefactorRows::SetUp();
    if (HasFatalFailure())
      return;
    prompter.everyAnswer = MsgAnswer::Yes;
  }

  // The other workstation runs `meanwhile`, then the list's button runs through
  // `act`: the rows `record` selects stay as the other left them, nothing is
  // logged, and the last message says the record was changed meanwhile.
  void expectLeftAsTheOtherLeftIt(OtherWorkstation &other,
                                  const QString &meanwhile,
                                  const QString &record,
                                  const std::function<void()> &act) {
    other.exec(meanwhile);
    const QStringList left = rows(record);
    prompter.messages.clear();
    act();
    ASSERT_FALSE(prompter.texts().isEmpty());
    EXPECT_EQ(prompter.texts().last(), ChangedMeanwhileText);
    EXPECT_EQ(prompter.texts().count(ChangedMeanwhileText), 1);
    EXPECT_EQ(rows(record), left);
    EXPECT_EQ(loggedOperations(), 0);
  }
};
