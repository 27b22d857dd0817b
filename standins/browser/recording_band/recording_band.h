// The recording band object: a toolbar band that does nothing but write down every
// call it receives, for the stand-in's own tests.
#pragma once

#include "band_events.h"

#include "winlib/com_object.h"

#include <shobjidl.h>

namespace recording {

extern const CLSID CLSID_RecordingBand;

class CRecordingBand : public winlib::ComObject<CRecordingBand, IObjectWithSite, IDeskBand, IInputObject> {
public:
    CRecordingBand();
    ~CRecordingBand() override;
    static const winlib::InterfaceTable& InterfaceMap();

    // IObjectWithSite
    STDMETHODIMP SetSite(IUnknown* site) override;
    STDMETHODIMP GetSite(REFIID iid, void** ppv) override;
    // IOleWindow
    STDMETHODIMP GetWindow(HWND* hwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override;
    // IDockingWindow
    STDMETHODIMP ShowDW(BOOL show) override;
    STDMETHODIMP CloseDW(DWORD reserved) override;
    STDMETHODIMP ResizeBorderDW(LPCRECT, IUnknown*, BOOL) override;
    // IDeskBand
    STDMETHODIMP GetBandInfo(DWORD bandId, DWORD viewMode, DESKBANDINFO* info) override;
    // IInputObject
    STDMETHODIMP UIActivateIO(BOOL activate, MSG*) override;
    STDMETHODIMP HasFocusIO() override;
    STDMETHODIMP TranslateAcceleratorIO(MSG*) override;

private:
    void Detach();

    winlib::ComPtr<IUnknown> m_site;
    winlib::ComPtr<IWebBrowser2> m_browser;
    winlib::ComPtr<IConnectionPoint> m_points[2];
    DWORD m_cookies[2] = {0, 0};
    HWND m_window = nullptr;
    bool m_watchingDialogs = false;
};

} // namespace recording
