/*
 * Tests WaitForServiceState without a service or real delays. A scripted host supplies the answers
 * to its queries and a clock that its pauses move forward, so a case can state the exact time a
 * wait takes. The caller passes in the first status, and scripts describe what later queries find.
 * The result is the last state known when the wait ends, whether or not it is the target.
 */
#include "service_wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using hwguard::kServiceWaitLimits;

SERVICE_STATUS Status(DWORD state, DWORD checkpoint, DWORD waitHint)
{
    // The braces zero the remaining fields, so a status differs only in the three values given.
    SERVICE_STATUS status{};
    status.dwCurrentState = state;
    status.dwCheckPoint = checkpoint;
    status.dwWaitHint = waitHint;
    return status;
}

// The service answers query n (from 1) with script(n); false fails the query. Time
// passes only in Pause, so the bounds can be checked to the millisecond.
class CScriptedHost : public hwguard::CServiceWaitHost {
public:
    using Script = std::function<bool(int query, SERVICE_STATUS& status)>;

    // With quitAtPause 0 the host never signals a quit, because at least one pause has been
    // recorded by the time Pause compares the count.
    explicit CScriptedHost(Script script, int quitAtPause = 0)
        : m_script(std::move(script)), m_quitAtPause(quitAtPause)
    {
    }

    bool Query(SERVICE_STATUS& status) override { return m_script(++m_queries, status); }
    bool Pause(DWORD ms) override
    {
        m_pauses.push_back(ms);
        m_now += ms;
        // Returning false at the chosen pause tells the wait that the program is quitting; the
        // pause is still recorded and its time still passes.
        return static_cast<int>(m_pauses.size()) != m_quitAtPause;
    }
    DWORD Now() override { return m_now; }

    int Queries() const { return m_queries; }
    const std::vector<DWORD>& Pauses() const { return m_pauses; }
    // Unsigned subtraction gives the right span across the wrap: 5000 ms after 0xFFFFF000 the
    // clock reads 904, and 904 - kStart is 5000 again.
    DWORD Elapsed() const { return m_now - kStart; }

private:
    // Near the wrap of the tick count, so the arithmetic must be wrap-safe.
    static constexpr DWORD kStart = 0xFFFFF000u;
    Script m_script;
    int m_quitAtPause;
    int m_queries = 0;
    std::vector<DWORD> m_pauses;
    DWORD m_now = kStart;
};

// Turns a list of statuses into a script. With three statuses, query 1 gets index 0, and queries 3
// and 5 both get index 2. The list must not be empty, since the index would then fall below 0.
CScriptedHost::Script Sequence(std::vector<SERVICE_STATUS> statuses)
{
    // The last status repeats for ever.
    return [statuses](int query, SERVICE_STATUS& status) {
        status = statuses[std::min<size_t>(static_cast<size_t>(query), statuses.size()) - 1];
        return true;
    };
}

TEST(ServiceWait, EndsAtTheTargetOnABrokenSequenceOrAtTheBounds)
{
    const DWORD kStall = kServiceWaitLimits.stallMs;
    // A pause comes before each query, which explains the times: the slow start pauses three times
    // for 1000 ms and ends at 3000. A target already reached costs nothing, and a hint longer than
    // the stall bound is waited in full. In the case that stops again without a checkpoint, the
    // end lies a full stall bound after the first query, which sees the change of state.
    const struct {
        const char* name;
        SERVICE_STATUS first;
        DWORD target;
        CScriptedHost::Script script;
        DWORD expectedState;
        DWORD expectedElapsed;
    } cases[] = {
        {"already there", Status(SERVICE_RUNNING, 0, 0), SERVICE_RUNNING,
         Sequence({Status(SERVICE_STOPPED, 0, 0)}), SERVICE_RUNNING, 0},
        {"slow start", Status(SERVICE_START_PENDING, 1, 1000), SERVICE_RUNNING,
         Sequence({Status(SERVICE_START_PENDING, 2, 1000), Status(SERVICE_START_PENDING, 3, 1000),
                   Status(SERVICE_RUNNING, 0, 0)}),
         SERVICE_RUNNING, 3000},
        {"slow stop", Status(SERVICE_STOP_PENDING, 1, 400), SERVICE_STOPPED,
         Sequence({Status(SERVICE_STOP_PENDING, 2, 400), Status(SERVICE_STOPPED, 0, 0)}),
         SERVICE_STOPPED, 800},
        {"checkpoint goes down", Status(SERVICE_START_PENDING, 2, 1000), SERVICE_RUNNING,
         Sequence({Status(SERVICE_START_PENDING, 1, 1000), Status(SERVICE_RUNNING, 0, 0)}),
         SERVICE_START_PENDING, 1000},
        {"start fails after a checkpoint", Status(SERVICE_START_PENDING, 1, 1000), SERVICE_RUNNING,
         Sequence({Status(SERVICE_STOPPED, 0, 0)}), SERVICE_STOPPED, 1000},
        {"query fails", Status(SERVICE_START_PENDING, 1, 1000), SERVICE_RUNNING,
         [](int, SERVICE_STATUS&) { return false; }, SERVICE_START_PENDING, 1000},
        {"checkpoint stalls", Status(SERVICE_START_PENDING, 1, 1000), SERVICE_RUNNING,
         Sequence({Status(SERVICE_START_PENDING, 1, 1000)}), SERVICE_START_PENDING, kStall},
        {"stall with a wait hint beyond the bound", Status(SERVICE_STOP_PENDING, 1, kStall + 3000),
         SERVICE_STOPPED, Sequence({Status(SERVICE_STOP_PENDING, 1, kStall + 3000)}),
         SERVICE_STOP_PENDING, kStall + 3000},
        {"stopped again without a checkpoint", Status(SERVICE_START_PENDING, 0, 0), SERVICE_RUNNING,
         Sequence({Status(SERVICE_STOPPED, 0, 0)}), SERVICE_STOPPED,
         kServiceWaitLimits.minStepMs + kStall},
        {"stall after some progress", Status(SERVICE_START_PENDING, 1, 500), SERVICE_RUNNING,
         Sequence({Status(SERVICE_START_PENDING, 2, 500), Status(SERVICE_START_PENDING, 2, 500)}),
         SERVICE_START_PENDING, 500 + kStall},
        {"checkpoint advances without end", Status(SERVICE_START_PENDING, 1, 1000), SERVICE_RUNNING,
         [](int query, SERVICE_STATUS& status) {
             // Query 1 reports checkpoint 2, one above the first status, and later queries keep
             // rising, so there is no stall and the total bound has to end the wait.
             status = Status(SERVICE_START_PENDING, static_cast<DWORD>(query) + 1, 1000);
             return true;
         },
         SERVICE_START_PENDING, kServiceWaitLimits.totalMs},
    };
    for (const auto& c : cases) {
        // Each case needs its own host, as the clock and the query count carry on from one wait to
        // the next.
        CScriptedHost host(c.script);
        EXPECT_EQ(hwguard::WaitForServiceState(host, c.first, c.target, kServiceWaitLimits),
                  c.expectedState)
            << c.name;
        EXPECT_EQ(host.Elapsed(), c.expectedElapsed) << c.name;
    }
}

TEST(ServiceWait, WaitsTheServicesHintButAtLeastTheMinimumStep)
{
    CScriptedHost host(Sequence({Status(SERVICE_START_PENDING, 2, 0),
                                 Status(SERVICE_START_PENDING, 3, 2500), Status(SERVICE_RUNNING, 0, 0)}));
    EXPECT_EQ(hwguard::WaitForServiceState(host, Status(SERVICE_START_PENDING, 1, 700),
                                           SERVICE_RUNNING, kServiceWaitLimits),
              static_cast<DWORD>(SERVICE_RUNNING));
    // The first pause uses the 700 ms hint of the status passed in. Query 1 then gives a hint of
    // 0, which is raised to the minimum step, and query 2 gives 2500; query 3 finds the service
    // running.
    EXPECT_EQ(host.Pauses(), (std::vector<DWORD>{700, kServiceWaitLimits.minStepMs, 2500}));
    EXPECT_EQ(host.Queries(), 3);
}

TEST(ServiceWait, QuittingProgramEndsTheWaitAtOnce)
{
    CScriptedHost host(Sequence({Status(SERVICE_START_PENDING, 2, 1000)}), /*quitAtPause=*/1);
    EXPECT_EQ(hwguard::WaitForServiceState(host, Status(SERVICE_START_PENDING, 1, 1000),
                                           SERVICE_RUNNING, kServiceWaitLimits),
              static_cast<DWORD>(SERVICE_START_PENDING));
    // The script would have reported progress, but after the refused pause no query may follow,
    // and the state passed in is returned.
    EXPECT_EQ(host.Queries(), 0);
}

} // namespace
