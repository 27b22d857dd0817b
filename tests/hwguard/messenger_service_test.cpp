#include "messenger_service.h"
#include "service_state.h"

#include "messenger_test.h"

#include <gtest/gtest.h>

namespace {

using hwtest::MessengerStandinTest;
using messenger_standin::StartMode;
using messenger_standin::StopMode;

TEST_F(MessengerStandinTest, StopAndStartWaitForTheService)
{
    const hwguard::CMessengerService messenger;
    EXPECT_EQ(messenger.QueryMessengerState(), SERVICE_STOPPED);
    EXPECT_TRUE(messenger.StartMessengerAndWait());
    EXPECT_EQ(messenger.QueryMessengerState(), SERVICE_RUNNING);
    EXPECT_TRUE(messenger.StopMessengerAndWait());
    EXPECT_EQ(messenger.QueryMessengerState(), SERVICE_STOPPED);

    // The service saw one plain start (no arguments beyond its name) and one stop.
    const std::string record = Record();
    EXPECT_NE(record.find("start argc=1 args=Messenger"), std::string::npos) << record;
    // SERVICE_CONTROL_STOP has the value 1; the line end in the searched text keeps a longer code
    // such as 10 from being counted as a stop.
    EXPECT_EQ(Count(record, "control 1\r\n"), 1) << record;
}

TEST_F(MessengerStandinTest, SlowChangesAreFollowedThroughTheirCheckpoints)
{
    // Four steps of 300 ms come to 1200 ms, three times the 400 ms hint, so a single wait for the
    // hint would not reach the end of the change.
    Configure(StartMode::Slow, StopMode::Slow, /*steps=*/4, /*stepTime=*/300, /*waitHint=*/400);
    const hwguard::CMessengerService messenger;
    EXPECT_TRUE(messenger.StartMessengerAndWait());
    EXPECT_EQ(messenger.QueryMessengerState(), SERVICE_RUNNING);
    EXPECT_TRUE(messenger.StopMessengerAndWait());
    EXPECT_EQ(messenger.QueryMessengerState(), SERVICE_STOPPED);
    // In the record, 2 is SERVICE_START_PENDING and 3 is SERVICE_STOP_PENDING; checkpoint 4
    // belongs to the last configured step.
    EXPECT_NE(Record().find("status 2 checkpoint 4"), std::string::npos);
    EXPECT_NE(Record().find("status 3 checkpoint 4"), std::string::npos);
}

TEST_F(MessengerStandinTest, StalledStartEndsWithinTheBound)
{
    Configure(StartMode::Stall, StopMode::Normal, 3, 300, /*waitHint=*/500);
    const hwguard::ServiceWaitLimits limits{1500, 60000, 100};
    const hwguard::CMessengerService messenger(hwguard::kMessengerServiceName, limits);
    const DWORD started = ::GetTickCount();
    EXPECT_FALSE(messenger.StartMessengerAndWait());
    // The unsigned difference stays right even if the tick count wraps to 0 during the wait.
    const DWORD elapsed = ::GetTickCount() - started;
    EXPECT_GE(elapsed, limits.stallMs);
    EXPECT_EQ(messenger.QueryMessengerState(), SERVICE_START_PENDING);
}

TEST_F(MessengerStandinTest, StalledStopEndsWithinTheBound)
{
    Configure(StartMode::Normal, StopMode::Stall, 3, 300, /*waitHint=*/500);
    const hwguard::ServiceWaitLimits limits{1500, 60000, 100};
    const hwguard::CMessengerService messenger(hwguard::kMessengerServiceName, limits);
    // The stop can only stall from a running service, so a failed start ends the test here.
    ASSERT_TRUE(messenger.StartMessengerAndWait());
    EXPECT_FALSE(messenger.StopMessengerAndWait());
    EXPECT_EQ(messenger.QueryMessengerState(), SERVICE_STOP_PENDING);
}

TEST_F(MessengerStandinTest, FailedStartAndRefusedStopSkipOrEndTheWait)
{
    Configure(StartMode::Fail, StopMode::Normal, 3, 300, 1000);
    const hwguard::CMessengerService messenger;
    EXPECT_FALSE(messenger.StartMessengerAndWait());
    EXPECT_EQ(messenger.QueryMessengerState(), SERVICE_STOPPED);

    Configure(StartMode::Normal, StopMode::Refuse, 3, 300, 1000);
    ASSERT_TRUE(messenger.StartMessengerAndWait());
    const DWORD started = ::GetTickCount();
    EXPECT_FALSE(messenger.StopMessengerAndWait());
    // Staying below the stall bound shows that the refusal was reported at once and not found out
    // by waiting.
    EXPECT_LT(::GetTickCount() - started, hwguard::kServiceWaitLimits.stallMs)
        << "a refused request skips the wait";
    EXPECT_EQ(messenger.QueryMessengerState(), SERVICE_RUNNING);
}

TEST(MessengerService, MissingServiceIsUnknownAndCannotBeChanged)
{
    const hwguard::CMessengerService missing("NoSuchMessengerService");
    EXPECT_EQ(missing.QueryMessengerState(), hwguard::kStateUnknown);
    EXPECT_FALSE(missing.StartMessengerAndWait());
    EXPECT_FALSE(missing.StopMessengerAndWait());
}

} // namespace
