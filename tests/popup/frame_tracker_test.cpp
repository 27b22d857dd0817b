// Popup categories by code and by stored name, the ad-page check of a frame tracker, its
// seen addresses and records, and the event tracker as the page sees it. Attaching to real
// pages is proven by the scenarios through the browser stand-in.
#include "popup/decision/popup_category.h"
#include "popup/decision/popup_decision.h"
#include "popup/page/event_tracker.h"
#include "popup/page/frame_tracker.h"
#include "support/clean_lists.h"
#include "support/settings_writers.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

TEST(PopupCategory, NamesAndCodesBothWays)
{
    struct Case {
        DWORD code;
        const char* name;
    };
    const Case named[] = {
        {1, "Control Key"}, {2, "Secure"}, {3, "Exit"},       {4, "Interaction"},       {5, "Automatic"},
        {7, "Nested"},      {8, "ExemptZone"}, {9, "Software download"}, {11, "Block List"},
    };
    for (const Case& c : named) {
        EXPECT_STREQ(c.name, CategoryName(c.code)) << c.code;
        EXPECT_EQ(c.code, CategoryFromName(c.name)) << c.name;
    }
    for (const DWORD unnamed : {0u, 6u, 10u, 12u, 0xFFFFFFFFu})
        EXPECT_STREQ("Unknown", CategoryName(unnamed)) << unnamed;

    EXPECT_EQ(5u, CategoryFromName("automatic"));
    EXPECT_EQ(11u, CategoryFromName("BLOCK LIST"));
    for (const char* other : std::initializer_list<const char*>{"Unknown", "", "Automatic ", "Block", nullptr})
        EXPECT_EQ(0u, CategoryFromName(other)) << (other ? other : "(null)");
}

class CheckAdPageTest : public test::CleanListsTest {};

TEST_F(CheckAdPageTest, HostsBySettings)
{
    struct Case {
        DWORD closeGeoCities;
        DWORD closeFastClick;
        const char* address;
        bool adPage;
        bool fastClick;
    };
    const Case cases[] = {
        {1, 1, "http://www.geocities.example/~me/", true, false},
        {1, 1, "http://media.fastclick.example/ad", true, true},
        // Both words in the host: GeoCities wins.
        {1, 1, "http://geocities.fastclick.example/", true, false},
        {0, 1, "http://geocities.fastclick.example/", true, true},
        {0, 1, "http://www.geocities.example/", false, false},
        {1, 0, "http://media.fastclick.example/", false, false},
        {0, 0, "http://www.geocities.example/", false, false},
        // Only the host counts.
        {1, 1, "http://plain.example/geocities/fastclick", false, false},
        {1, 1, "", false, false},
    };
    for (const Case& c : cases) {
        test::SetSettingDword(HKEY_CURRENT_USER, "CloseGeoCities", c.closeGeoCities);
        test::SetSettingDword(HKEY_CURRENT_USER, "CloseFastClick", c.closeFastClick);
        CFrameTracker tracker(nullptr, nullptr);
        tracker.SetPageState(3);
        tracker.SetSecondState(7);
        tracker.SetFastClick(true);
        EXPECT_EQ(c.adPage, tracker.CheckAdPage(c.address)) << c.address;
        EXPECT_EQ(c.adPage ? 1 : 0, tracker.PageState()) << c.address;
        EXPECT_EQ(0, tracker.SecondState()) << c.address;
        EXPECT_EQ(c.fastClick, tracker.IsFastClick()) << c.address;
    }
}

TEST(FrameTracker, SeenAddressesCompareExactly)
{
    CFrameTracker tracker(nullptr, nullptr);
    tracker.AddSeenAddress("http://a.example/x.js");
    EXPECT_TRUE(tracker.IsSeenAddress("http://a.example/x.js"));
    EXPECT_FALSE(tracker.IsSeenAddress("http://A.example/x.js"));
    EXPECT_FALSE(tracker.IsSeenAddress("http://a.example/x.js "));
    tracker.ClearSeenAddresses();
    EXPECT_FALSE(tracker.IsSeenAddress("http://a.example/x.js"));
}

TEST(FrameTracker, RecordsByElementIdentityAndNumber)
{
    // Any COM object serves as the element: the records only ask it for its identity and
    // for the object interface, which it does not offer.
    const auto element = winlib::MakeComObject<CWindowEventTracker>(nullptr, "onload", nullptr);
    const auto other = winlib::MakeComObject<CWindowEventTracker>(nullptr, "onload", nullptr);
    CFrameTracker tracker(nullptr, nullptr);

    BYTE allowPlay = 0;
    BYTE replaced = 1;
    tracker.ReadObjectFlags(element.get(), allowPlay, replaced);
    EXPECT_EQ(1, allowPlay) << "an element without a record may play";
    EXPECT_EQ(0, replaced);
    tracker.AddObjectRecord(reinterpret_cast<IHTMLElement*>(static_cast<IDispatch*>(element.get())), 0, 1);
    tracker.ReadObjectFlags(element.get(), allowPlay, replaced);
    EXPECT_EQ(0, allowPlay);
    EXPECT_EQ(1, replaced);
    EXPECT_EQ(nullptr, tracker.FindObjectRecord(other.get()));

    CFlashObjRecord& flash =
        tracker.AddFlashRecord(reinterpret_cast<IHTMLElement*>(static_cast<IDispatch*>(element.get())), 1, 0, 4);
    EXPECT_EQ(1, flash.m_bShown);
    EXPECT_EQ(0, flash.m_bClicked);
    EXPECT_TRUE(flash.m_strMovie.empty());
    EXPECT_TRUE(tracker.HasFlashRecord(element.get()));
    EXPECT_FALSE(tracker.HasFlashRecord(other.get()));
    EXPECT_EQ(&flash, tracker.FindFlashRecord(4));
    EXPECT_EQ(nullptr, tracker.FindFlashRecord(5));

    // Leaving the page drops both kinds.
    tracker.ReleasePage();
    EXPECT_FALSE(tracker.HasFlashRecord(element.get()));
    EXPECT_EQ(nullptr, tracker.FindObjectRecord(element.get()));
}

class RecordingListener : public PageEventListener {
public:
    void OnPageEvent(CFrameTracker&, int code, const std::string&) override { codes.push_back(code); }
    std::vector<int> codes;
};

TEST(EventTracker, AnIDispatchThatOnlyNotifies)
{
    RecordingListener band;
    CFrameTracker frame(nullptr, &band);
    const auto tracker = winlib::MakeComObject<CDocEventTracker>(&frame, "onclick", nullptr);
    ASSERT_TRUE(tracker);
    EXPECT_EQ("onclick", tracker->EventName());

    winlib::ComPtr<IUnknown> unknown;
    EXPECT_EQ(S_OK, tracker->QueryInterface(IID_IUnknown, unknown.put_void()));
    winlib::ComPtr<IDispatch> dispatch;
    EXPECT_EQ(S_OK, tracker->QueryInterface(IID_IDispatch, dispatch.put_void()));
    winlib::ComPtr<IHTMLWindow3> notOffered;
    EXPECT_EQ(E_NOINTERFACE, tracker->QueryInterface(IID_IHTMLWindow3, notOffered.put_void()));
    EXPECT_EQ(nullptr, notOffered.get());

    UINT count = 5;
    EXPECT_EQ(S_OK, dispatch->GetTypeInfoCount(&count));
    EXPECT_EQ(0u, count);
    EXPECT_EQ(E_NOTIMPL, dispatch->GetTypeInfo(0, 0, nullptr));
    LPOLESTR name = const_cast<LPOLESTR>(L"x");
    DISPID id = 0;
    EXPECT_EQ(E_NOTIMPL, dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id));

    // Whatever the DISPID, each call is one notification; a tracker in no slot of its frame
    // reports code 0.
    DISPPARAMS none{};
    EXPECT_EQ(S_OK, dispatch->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
    EXPECT_EQ(S_OK, dispatch->Invoke(1234, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
    EXPECT_EQ((std::vector<int>{0, 0}), band.codes);

    // Without its document it has nothing to detach from; once its owner let it go it
    // reaches nobody.
    EXPECT_EQ(E_NOINTERFACE, tracker->Detach());
    tracker->ClearOwner();
    dispatch->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
    EXPECT_EQ(2u, band.codes.size());
}

TEST(FrameTracker, NoDocumentNoTrackers)
{
    RecordingListener band;
    CFrameTracker frame(nullptr, &band);
    frame.AttachToDocument("http://a.example/");
    EXPECT_FALSE(frame.HasTrackers());
    EXPECT_EQ("http://a.example/", frame.Address());
    // The browser's own error pages and empty "about:" pages clear the address.
    for (const char* address : {"res://C:\\WINDOWS\\system32\\SHDOCLC.DLL/dnserror.htm", "about:blank"}) {
        frame.AttachToDocument("http://a.example/");
        frame.AttachToDocument(address);
        EXPECT_EQ("", frame.Address()) << address;
    }
    // A "res:" page of another module is an ordinary page.
    frame.AttachToDocument("res://other.dll/page.htm");
    EXPECT_EQ("res://other.dll/page.htm", frame.Address());
}

} // namespace
