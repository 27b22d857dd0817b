/*
 * Serves a list of privacy records through a COM enumerator. Next hands out one record per call
 * and advances a shared position, which Reset puts back to the start; both are noted in the
 * transcript.
 */
#include "privacy_records.h"

#include "text_conversion.h"
#include "transcript.h"

namespace browser {

const winlib::InterfaceTable& CPrivacyRecords::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CPrivacyRecords, IEnumPrivacyRecords>(__uuidof(IEnumPrivacyRecords)),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CPrivacyRecords::Reset()
{
    m_next = 0;
    Note("site", m_window, "privacy records Reset");
    return S_OK;
}

STDMETHODIMP CPrivacyRecords::GetSize(ULONG* size)
{
    if (!size)
        return E_POINTER;
    *size = static_cast<ULONG>(m_records.size());
    return S_OK;
}

STDMETHODIMP CPrivacyRecords::GetPrivacyImpacted(BOOL* impacted)
{
    // The answer is FALSE whatever flags the records carry.
    if (!impacted)
        return E_POINTER;
    *impacted = FALSE;
    return S_OK;
}

STDMETHODIMP CPrivacyRecords::Next(BSTR* url, BSTR* policyRef, LONG* reserved, DWORD* flags)
{
    if (!url || !policyRef || !reserved || !flags)
        return E_POINTER;
    *url = nullptr;
    *policyRef = nullptr;
    *reserved = 0;
    *flags = 0;
    // The outputs are cleared before this test, so a caller that gets S_FALSE at the end holds no
    // stale strings.
    if (m_next >= m_records.size())
        return S_FALSE;
    const PrivacyRecordDef& record = m_records[m_next++];
    // If the second string fails, the first is freed, so on failure the caller owns nothing;
    // SysFreeString accepts null.
    if (FAILED(ReturnBstr(record.url, url)) || FAILED(ReturnBstr("", policyRef))) {
        ::SysFreeString(*url);
        *url = nullptr;
        return E_OUTOFMEMORY;
    }
    *flags = record.flags;
    Note("site", m_window, "privacy record " + record.url + " flags=" + std::to_string(record.flags));
    return S_OK;
}

} // namespace browser
