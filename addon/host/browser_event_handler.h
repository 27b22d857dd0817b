// What the band's two event sinks pass on: the browser's events, each with the arguments
// the band uses. The sinks know only this and the COM object to keep alive for a call.
#pragma once

#include "winlib/bstr.h"
#include "winlib/com_ptr.h"

#include <windows.h>
#include <oaidl.h>

class BrowserEventHandler {
public:
    virtual void OnBeforeNavigate2(IDispatch* pDisp, BSTR url, const VARIANT* postData, VARIANT_BOOL* cancel) = 0;
    virtual void OnNewWindow2() = 0;
    virtual void OnNavigateComplete2(IDispatch* pDisp, BSTR url) = 0;
    virtual void OnDocumentComplete(IDispatch* pDisp, BSTR url) = 0;
    virtual void OnDownloadBegin() = 0;
    virtual void OnDownloadComplete() = 0;
    virtual void OnQuit() = 0;
    virtual void OnWindowClosing() = 0;
    virtual void OnFullScreen(bool fullScreen) = 0;
    // NewWindow and FrameNewWindow: the decision for the destination address.
    virtual void OnNewWindow(const winlib::NarrowAddress& url, VARIANT_BOOL* processed) = 0;

protected:
    ~BrowserEventHandler() = default;
};

// A sink's link to the handler: the handler is called while its owner (the COM object that
// answers for it) is held, since a handler may pump messages and the browser may release
// the band meanwhile. Once cut, events the source still sends go nowhere.
class BrowserEventLink {
public:
    BrowserEventLink(IUnknown* owner, BrowserEventHandler* handler) noexcept : m_owner(owner), m_handler(handler) {}

    void Cut() noexcept
    {
        m_owner = nullptr;
        m_handler = nullptr;
    }

    template <typename Call>
    void Pass(Call&& call)
    {
        const winlib::ComPtr<IUnknown> keep(m_owner);
        if (m_handler)
            call(*m_handler);
    }

private:
    IUnknown* m_owner; // not counted: the band cuts the link before it goes
    BrowserEventHandler* m_handler;
};
