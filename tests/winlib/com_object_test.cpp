/*
 * Checks reference counting, identity and interface lookup in winlib's COM base class and its
 * smart pointer. The test objects report their destruction through a pointer to a variable of the
 * test, which can still be read once the object is gone. Two tests also compare the module's lock
 * count before and after, since a live object holds one lock and must give it back when it is
 * destroyed.
 */
#include "winlib/com_object.h"

#include <oleidl.h>
#include <ocidl.h>

#include <gtest/gtest.h>

namespace {

class CWindowThing : public winlib::ComObject<CWindowThing, IOleWindow, IObjectWithSite> {
public:
    // The flag must outlive the object, because the destructor writes through this pointer.
    explicit CWindowThing(bool* destroyed) : m_destroyed(destroyed) {}
    ~CWindowThing() override { *m_destroyed = true; }

    static const winlib::InterfaceTable& InterfaceMap()
    {
        static const winlib::InterfaceEntry entries[] = {
            winlib::InterfaceEntryOf<CWindowThing, IOleWindow>(IID_IOleWindow),
            winlib::InterfaceEntryOf<CWindowThing, IObjectWithSite>(IID_IObjectWithSite),
        };
        static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
        return table;
    }

    STDMETHODIMP GetWindow(HWND* window) override
    {
        *window = nullptr;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP SetSite(IUnknown*) override { return S_OK; }
    STDMETHODIMP GetSite(REFIID, void** site) override
    {
        *site = nullptr;
        return E_FAIL;
    }

private:
    bool* m_destroyed;
};

TEST(ComObject, AnswersItsTableAndClearsTheOutPointerOtherwise)
{
    bool destroyed = false;
    const LONG locksBefore = winlib::ComModule::LockCount();
    {
        winlib::ComPtr<CWindowThing> thing = winlib::MakeComObject<CWindowThing>(&destroyed);
        ASSERT_TRUE(thing);
        EXPECT_EQ(winlib::ComModule::LockCount(), locksBefore + 1);

        winlib::ComPtr<IObjectWithSite> withSite;
        EXPECT_EQ(thing.As(IID_IObjectWithSite, withSite), S_OK);
        winlib::ComPtr<IUnknown> unknownA, unknownB;
        EXPECT_EQ(thing.As(IID_IUnknown, unknownA), S_OK);
        // The same question asked through another interface. COM compares objects by their
        // IUnknown pointer, so both answers must be equal.
        EXPECT_EQ(withSite.As(IID_IUnknown, unknownB), S_OK);
        EXPECT_EQ(unknownA.get(), unknownB.get()) << "IUnknown must be one identity";

        // Not null at the start, so the check below proves that a failed query clears it.
        void* bogus = reinterpret_cast<void*>(1);
        EXPECT_EQ(thing->QueryInterface(IID_IDispatch, &bogus), E_NOINTERFACE);
        EXPECT_EQ(bogus, nullptr);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(winlib::ComModule::LockCount(), locksBefore);
}

// Its destructor hands the object out once more, as a destructor that tells someone of
// the object's end may.
class CSelfNaming : public winlib::ComObject<CSelfNaming, IOleWindow> {
public:
    explicit CSelfNaming(int* destructions) : m_destructions(destructions) {}
    ~CSelfNaming() override
    {
        // Only the first run takes and drops a reference. If that drop deleted the object again,
        // the nested destructor would count 2 and stop there, so the test could report it instead
        // of recursing without end.
        if (++*m_destructions == 1)
            winlib::ComPtr<IOleWindow> self(this);
    }

    static const winlib::InterfaceTable& InterfaceMap()
    {
        static const winlib::InterfaceEntry entries[] = {
            winlib::InterfaceEntryOf<CSelfNaming, IOleWindow>(IID_IOleWindow),
        };
        static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
        return table;
    }

    STDMETHODIMP GetWindow(HWND*) override { return E_NOTIMPL; }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    int* m_destructions;
};

TEST(ComObject, ATakeAndReleaseDuringFinalReleaseDeletesNothingTwice)
{
    int destructions = 0;
    const LONG locksBefore = winlib::ComModule::LockCount();
    // The reset drops the only reference, so the destructor has run by the time this line is done.
    winlib::MakeComObject<CSelfNaming>(&destructions).reset();
    EXPECT_EQ(destructions, 1);
    EXPECT_EQ(winlib::ComModule::LockCount(), locksBefore);
}

TEST(QueryAs, AnOwningPointerOrNull)
{
    bool destroyed = false;
    {
        const auto thing = winlib::MakeComObject<CWindowThing>(&destroyed);
        // CWindowThing inherits IUnknown twice, through IOleWindow and through IObjectWithSite, so
        // the cast has to name one path.
        IUnknown* const unknown = static_cast<IOleWindow*>(thing.get());
        // The pointer answered is a temporary that releases its reference at the end of the
        // statement; one kept too long would fail the check after the block.
        EXPECT_TRUE(winlib::QueryAs<IObjectWithSite>(unknown, IID_IObjectWithSite));
        EXPECT_FALSE(winlib::QueryAs<IDispatch>(unknown, IID_IDispatch));
        EXPECT_FALSE(winlib::QueryAs<IOleWindow>(nullptr, IID_IOleWindow));
    }
    EXPECT_TRUE(destroyed) << "the pointers it answered were released";
}

TEST(ComPtr, AssignmentAddRefsBeforeReleasing)
{
    bool destroyed = false;
    winlib::ComPtr<CWindowThing> thing = winlib::MakeComObject<CWindowThing>(&destroyed);
    winlib::ComPtr<CWindowThing> alias = thing;
    thing.reset();
    // The count must go from 1 to 2 and back to 1. Releasing first would take it to 0 and delete
    // the object before it is referenced again.
    alias = alias.get(); // the only reference, reassigned to itself
    EXPECT_FALSE(destroyed);
    alias.reset();
    EXPECT_TRUE(destroyed);
}

} // namespace
