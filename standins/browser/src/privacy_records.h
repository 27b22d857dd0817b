// The browser's privacy list of the page shown: the addresses the page loaded with their
// privacy flags, as the band's site hands it out (the records the page's scenario names).
#pragma once

#include "scenario.h"

#include "winlib/com_object.h"

#include <mshtml.h>

#include <vector>

namespace browser {

class CPrivacyRecords : public winlib::ComObject<CPrivacyRecords, IEnumPrivacyRecords> {
public:
    CPrivacyRecords(std::vector<PrivacyRecordDef> records, int window)
        : m_records(std::move(records)), m_window(window)
    {
    }
    static const winlib::InterfaceTable& InterfaceMap();

    STDMETHODIMP Reset() override;
    STDMETHODIMP GetSize(ULONG* size) override;
    STDMETHODIMP GetPrivacyImpacted(BOOL* impacted) override;
    STDMETHODIMP Next(BSTR* url, BSTR* policyRef, LONG* reserved, DWORD* flags) override;

private:
    std::vector<PrivacyRecordDef> m_records;
    std::size_t m_next = 0;
    int m_window;
};

} // namespace browser
