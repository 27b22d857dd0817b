#include "winlib/handles.h"

#include <gtest/gtest.h>

namespace {

TEST(UniqueHandle, ClosesOnDestructionAndMoveKeepsOneOwner)
{
    HANDLE raw = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(raw, nullptr);
    // A second handle to the same event keeps the event alive, so the failure on raw below means
    // that this one handle was closed.
    HANDLE duplicate = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), raw, ::GetCurrentProcess(), &duplicate, 0,
                                  FALSE, DUPLICATE_SAME_ACCESS));
    {
        winlib::KernelHandle first(raw);
        winlib::KernelHandle second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.get(), raw);
    }
    DWORD flags = 0;
    EXPECT_FALSE(::GetHandleInformation(raw, &flags)) << "the owner must have closed the handle";
    EXPECT_TRUE(::GetHandleInformation(duplicate, &flags));
    ::CloseHandle(duplicate);
}

TEST(UniqueHandle, ResetToTheHandleItHoldsKeepsItOpen)
{
    winlib::KernelHandle event(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    const HANDLE raw = event.get();
    event.reset(raw);
    EXPECT_EQ(event.get(), raw);
    DWORD flags = 0;
    EXPECT_TRUE(::GetHandleInformation(raw, &flags)) << "the handle was closed behind its owner";
    EXPECT_TRUE(::SetEvent(raw));
    event.reset();
    EXPECT_FALSE(::GetHandleInformation(raw, &flags));
}

TEST(UniqueHandle, FileHandleTreatsInvalidHandleValueAsEmpty)
{
    // CreateFileA reports failure as INVALID_HANDLE_VALUE, not as null, so a plain null check
    // would take this for an open file.
    winlib::FileHandle file(::CreateFileA("C:\\no\\such\\file.txt", GENERIC_READ, 0, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(file);
    EXPECT_EQ(file.release(), INVALID_HANDLE_VALUE);
}

TEST(GlobalLockGuard, UnlocksWhenLeavingScope)
{
    // Only movable memory has a lock count; a fixed block would report 0 even while locked.
    winlib::GlobalMemory block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 16));
    ASSERT_TRUE(block);
    {
        winlib::GlobalLockGuard<char> lock(block.get());
        ASSERT_TRUE(lock);
        EXPECT_GE(lock.size(), 16u);
        EXPECT_EQ(::GlobalFlags(block.get()) & GMEM_LOCKCOUNT, 1u);
    }
    EXPECT_EQ(::GlobalFlags(block.get()) & GMEM_LOCKCOUNT, 0u);
}

} // namespace
