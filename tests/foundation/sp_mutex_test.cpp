/*
 * Tests a named mutex that counts nested locks per thread, its scope guard, and the band instance
 * count kept in shared state under such a mutex. Since the holder can always lock again, the tests
 * ask from a second thread whether the mutex is free. Each test gives back what it took, because
 * the names and the count outlive a single test.
 */
#include "foundation/sp_mutex.h"

#include "foundation/band_instances.h"
#include "foundation/names.h"
#include "foundation/shared_state.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A name of its own keeps these tests from contending with the mutexes the program uses.
constexpr char kTestMutex[] = "qmrtestmutexFoundationTests";

// Tries the lock on a new thread and releases it there, since only the owning thread can. The join
// makes the result readable and ensures that nothing is still held on return.
bool LockFromAnotherThread(CSPMutex& mutex, DWORD timeout)
{
    bool locked = false;
    std::thread([&] {
        locked = mutex.Lock(timeout);
        if (locked)
            mutex.Unlock();
    }).join();
    return locked;
}

TEST(CSPMutex, NestingIsPerThreadAndOnlyTheLastUnlockReleases)
{
    CSPMutex mutex(kTestMutex);
    ASSERT_TRUE(mutex.Lock());
    // The nesting count is now 2, so the mutex becomes free only after two calls to Unlock from
    // this thread.
    ASSERT_TRUE(mutex.Lock(0)) << "the holder locks again without waiting";
    EXPECT_FALSE(LockFromAnotherThread(mutex, 0));

    mutex.Unlock();
    EXPECT_FALSE(LockFromAnotherThread(mutex, 0)) << "still held once";

    // Another thread's Unlock must not take the lock from its holder.
    std::thread([&] { mutex.Unlock(); }).join();
    EXPECT_FALSE(LockFromAnotherThread(mutex, 0));

    // Another object on the same name (as in another process) waits as well.
    CSPMutex sameName(kTestMutex);
    EXPECT_FALSE(LockFromAnotherThread(sameName, 0));

    mutex.Unlock();
    EXPECT_TRUE(LockFromAnotherThread(mutex, 0));
    EXPECT_TRUE(LockFromAnotherThread(sameName, 0));

    mutex.Unlock(); // not held: nothing happens
    EXPECT_TRUE(LockFromAnotherThread(mutex, 0));
}

TEST(CSPMutex, AMutexAbandonedByADeadHolderIsAcquired)
{
    CSPMutex mutex(kTestMutex);
    // Windows marks a mutex as abandoned when its owning thread ends, and the next wait still
    // obtains it but with a different result code. Lock has to count that result as success.
    std::thread([&] { ASSERT_TRUE(mutex.Lock()); }).join(); // exits holding it

    ASSERT_TRUE(mutex.Lock(5000));
    EXPECT_FALSE(LockFromAnotherThread(mutex, 0)) << "now held by this thread";
    mutex.Unlock();
    // One Unlock must be enough. Had the dead thread's count of 1 been carried over, the new lock
    // would make it 2 and the mutex would still be held here.
    EXPECT_TRUE(LockFromAnotherThread(mutex, 0));
}

TEST(CSPMutexLock, HoldsForOneScope)
{
    CSPMutex mutex(kTestMutex);
    {
        const CSPMutexLock lock(mutex);
        ASSERT_TRUE(lock.IsLocked());
        EXPECT_FALSE(LockFromAnotherThread(mutex, 0));
    }
    EXPECT_TRUE(LockFromAnotherThread(mutex, 0));

    // The holder dies through a different object, so the guard's own object has no record of it
    // and meets the abandoned state only in its wait.
    CSPMutex other(kTestMutex);
    std::thread([&] { ASSERT_TRUE(other.Lock()); }).join(); // abandoned, then taken below
    const CSPMutexLock lock(mutex, 0);
    EXPECT_TRUE(lock.IsLocked());
}

// The count goes 0, 1, 2, then 1 (not last), 0 (last), and stays 0 on the extra detach. It is
// unsigned, so a plain decrement at 0 would turn it into a huge number.
TEST(BandInstances, TheLastDetachIsReported)
{
    GetSharedState().nBandInstances = 0;
    AttachBandInstance();
    AttachBandInstance();
    EXPECT_EQ(GetSharedState().nBandInstances, 2u);
    EXPECT_FALSE(DetachBandInstance());
    EXPECT_TRUE(DetachBandInstance());
    EXPECT_EQ(GetSharedState().nBandInstances, 0u);
    EXPECT_FALSE(DetachBandInstance()) << "an unmatched detach is not a last one";
    EXPECT_EQ(GetSharedState().nBandInstances, 0u) << "and does not wrap the count";
}

TEST(BandInstances, CountChangesWaitForTheThreadMutex)
{
    GetSharedState().nBandInstances = 0;
    CSPMutex threadMutex(names::kThreadMutex);
    ASSERT_TRUE(threadMutex.Lock());
    std::thread attach(AttachBandInstance);
    ::Sleep(200); // give the attach a chance to run ahead of the lock
    EXPECT_EQ(GetSharedState().nBandInstances, 0u) << "changed without the mutex";
    // The unlock must come before the join, or this thread would wait for one that is itself
    // waiting for the mutex.
    threadMutex.Unlock();
    attach.join();
    EXPECT_EQ(GetSharedState().nBandInstances, 1u);
    EXPECT_TRUE(DetachBandInstance());
}

} // namespace
