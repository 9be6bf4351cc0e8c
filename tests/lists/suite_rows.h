// The suite-list tests: the list fixture with the records of the box and aid sides
// (support/suite_records.h), one for each of the thirty lists.
#pragma once

#include "core/globals.h"
#include "list_fixture.h"
#include "lists/definitions/suite_lists.h"
#include "support/suite_records.h"

class SuiteRows : public ListFixture, protected SuiteRecords {
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        if (HasFatalFailure())
            return;
        addLookups();
        g_Today = QStringLiteral("1394/06/01");
    }
};
