// The handler objects the add-on gives a page with attachEvent: a bare automation object
// whose every Invoke tells its owner (the frame tracker that hung it on the page) that the
// event fired. One per event name and frame; the window events go on the frame's window,
// the mouse events on its document.
#pragma once

#include "winlib/com_object.h"
#include "winlib/com_ptr.h"

#include <mshtml.h>
#include <oaidl.h>

#include <string>

class CEventTracker;

// Told each time one of its trackers' events fires.
class EventTrackerOwner {
public:
    virtual void OnTrackerEvent(CEventTracker& tracker) = 0;

protected:
    ~EventTrackerOwner() = default;
};

class CEventTracker : public winlib::ComObject<CEventTracker, IDispatch> {
public:
    static const winlib::InterfaceTable& InterfaceMap();

    const std::string& EventName() const noexcept { return m_eventName; }
    // The owner is going away, or has taken this tracker off the page: a page that fires
    // the event later reaches nobody.
    void ClearOwner() noexcept { m_owner = nullptr; }

    // Takes itself off its event source: the source's answer, E_NOINTERFACE when the
    // source is gone. The source is let go either way.
    virtual HRESULT Detach() = 0;
    // Puts itself on its event source: true when the source says it is attached.
    virtual bool Attach() = 0;

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argError) override;

protected:
    CEventTracker(EventTrackerOwner* owner, const char* eventName) : m_owner(owner), m_eventName(eventName) {}

private:
    EventTrackerOwner* m_owner; // not counted: the owner holds this tracker in a slot of its own
    std::string m_eventName;
};

// On the frame's window (onload, onbeforeunload, onunload).
class CWindowEventTracker final : public CEventTracker {
public:
    CWindowEventTracker(EventTrackerOwner* owner, const char* eventName, IHTMLWindow3* window)
        : CEventTracker(owner, eventName), m_window(window)
    {
    }
    HRESULT Detach() override;
    bool Attach() override;

private:
    winlib::ComPtr<IHTMLWindow3> m_window;
};

// On the frame's document (onclick, onmousemove, onmousedown).
class CDocEventTracker final : public CEventTracker {
public:
    CDocEventTracker(EventTrackerOwner* owner, const char* eventName, IHTMLDocument3* document)
        : CEventTracker(owner, eventName), m_document(document)
    {
    }
    HRESULT Detach() override;
    bool Attach() override;

private:
    winlib::ComPtr<IHTMLDocument3> m_document;
};
