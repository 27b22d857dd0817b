#include "messenger_test.h"

namespace hwtest {

using messenger_standin::CStandinControl;

void MessengerStandinTest::SetUpTestSuite()
{
    // The suite set-up is static and has no m_control yet, so a temporary control does the
    // installing.
    ASSERT_EQ(CStandinControl().Install(StandinExe()), static_cast<DWORD>(ERROR_SUCCESS));
}

void MessengerStandinTest::SetUp()
{
    // Stopping comes first, so that a service left running or pending by an earlier test does not
    // carry over into this one.
    ASSERT_EQ(m_control.ForceStop(), static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_EQ(m_control.ResetBehaviour(), static_cast<DWORD>(ERROR_SUCCESS));
    m_recordFile = m_folder.Path() + "record.txt";
    ASSERT_EQ(m_control.SetString(messenger_standin::kRecordFileValue, m_recordFile),
              static_cast<DWORD>(ERROR_SUCCESS));
}

void MessengerStandinTest::TearDown()
{
    EXPECT_EQ(m_control.ForceStop(), static_cast<DWORD>(ERROR_SUCCESS));
}

void MessengerStandinTest::Configure(messenger_standin::StartMode start,
                                     messenger_standin::StopMode stop, DWORD steps,
                                     DWORD stepTime, DWORD waitHint) const
{
    using namespace messenger_standin;
    ASSERT_EQ(m_control.SetDword(kStartModeValue, static_cast<DWORD>(start)), 0u);
    ASSERT_EQ(m_control.SetDword(kStopModeValue, static_cast<DWORD>(stop)), 0u);
    ASSERT_EQ(m_control.SetDword(kStepsValue, steps), 0u);
    ASSERT_EQ(m_control.SetDword(kStepTimeValue, stepTime), 0u);
    ASSERT_EQ(m_control.SetDword(kWaitHintValue, waitHint), 0u);
}

void MessengerStandinTest::StartAndWaitRunning() const
{
    ASSERT_EQ(m_control.Start(), static_cast<DWORD>(ERROR_SUCCESS));
    // Start succeeding does not yet mean running, so the state is polled for up to 10 seconds.
    ASSERT_TRUE(WaitUntil([this] { return m_control.CurrentState() == SERVICE_RUNNING; }, 10000));
}

int MessengerStandinTest::Count(const std::string& text, const std::string& part)
{
    int count = 0;
    // Searching on from at + 1 counts overlapping matches too: "aa" is found twice in "aaa". An
    // empty part would be counted text.size() + 1 times.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace hwtest
