// Stands in for the browser's history store, which Wine creates but whose ClearHistory it
// answers with E_NOTIMPL. The visited pages live in the registry (history_config.h), so a
// test or the browser stand-in can put pages in and look for them from any process.
#pragma once

#include "winlib/com_object.h"

#include <urlhist.h>

namespace history {

class CHistoryStore : public winlib::ComObject<CHistoryStore, IUrlHistoryStg2> {
public:
    static const winlib::InterfaceTable& InterfaceMap();

    // A page visited, with its title (null: none); a page there already takes the new title.
    STDMETHODIMP AddUrl(LPCOLESTR url, LPCOLESTR title, DWORD flags) override;
    // HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) for a page not in the history.
    STDMETHODIMP DeleteUrl(LPCOLESTR url, DWORD flags) override;
    // S_OK when the page is in the history, then with its address and title in the record
    // (given to the caller, freed with CoTaskMemFree) when one is passed;
    // HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) when not.
    STDMETHODIMP QueryUrl(LPCOLESTR url, DWORD flags, LPSTATURL record) override;
    STDMETHODIMP BindToObject(LPCOLESTR url, REFIID iid, void** object) override;
    STDMETHODIMP EnumUrls(IEnumSTATURL** urls) override;
    STDMETHODIMP AddUrlAndNotify(LPCOLESTR url, LPCOLESTR title, DWORD flags, BOOL writeHistory,
                                 IOleCommandTarget* notify, IUnknown* folder) override;
    // Forgets every page.
    STDMETHODIMP ClearHistory() override;
};

} // namespace history
