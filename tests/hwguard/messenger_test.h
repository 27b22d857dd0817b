// Tests against the Messenger stand-in, registered as "Messenger" in the test prefix's
// service manager: every test starts with the service stopped and behaving normally, and
// with an empty record.
#pragma once

#include "hwguard_test_support.h"
#include "messenger_config.h"
#include "standin_control.h"

#include <gtest/gtest.h>

#include <string>

namespace hwtest {

class MessengerStandinTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    void Configure(messenger_standin::StartMode start, messenger_standin::StopMode stop,
                   DWORD steps, DWORD stepTime, DWORD waitHint) const;
    // Starts the service and waits until it runs (for tests that begin with it running).
    void StartAndWaitRunning() const;
    std::string Record() const { return ReadTextFile(m_recordFile); }
    static int Count(const std::string& text, const std::string& part);

    messenger_standin::CStandinControl m_control;
    CTempFolder m_folder;
    std::string m_recordFile;
};

} // namespace hwtest
