#include "update/xml_settings_file.h"

#include "foundation/utilities.h"
#include "update/update_codes.h"
#include "winlib/bstr.h"
#include "winlib/variant.h"

namespace {

constexpr LONG kReadyStateComplete = 4; // READYSTATE_COMPLETE
constexpr DWORD kLoadTimeoutMs = 30000;
constexpr DWORD kPollMs = 150;

// True once the document is complete, false when it is not within the time.
bool WaitUntilLoaded(IXMLDocument* document)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        LONG state = 0;
        // Wine's XML object loads within put_URL and does not implement the ready state:
        // a document that took its address without failing is complete, and polling a
        // state that never comes would end every update in a time-out.
        if (FAILED(document->get_readyState(&state)) || state == kReadyStateComplete)
            return true;
        if (::GetTickCount() - start >= kLoadTimeoutMs)
            return false;
        PumpAndSleep(kPollMs);
    }
}

// Wine's XML object never returns from put_URL on an empty file, so one is not given it: a
// file without a byte holds no XML.
bool IsEmptyLocalFile(const std::string& location)
{
    if (location.find("://") != std::string::npos)
        return false;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return ::GetFileAttributesExA(location.c_str(), GetFileExInfoStandard, &data) &&
           !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && data.nFileSizeHigh == 0 && data.nFileSizeLow == 0;
}

} // namespace

std::string SettingsFileLocation(const std::string& setting)
{
    if (setting.find("://") != std::string::npos)
        return setting;
    const DWORD needed = ::GetFullPathNameA(setting.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return setting;
    std::string full(needed, '\0');
    const DWORD length = ::GetFullPathNameA(setting.c_str(), needed, &full[0], nullptr);
    if (length == 0 || length >= needed)
        return setting;
    full.resize(length);
    return full;
}

int OpenSettingsDocument(const std::string& location, SettingsDocument& loaded)
{
    loaded = SettingsDocument{};
    if (IsEmptyLocalFile(location))
        return update_code::kCannotOpen;
    winlib::ComPtr<IXMLDocument> document;
    if (FAILED(::CoCreateInstance(xml::kClsidXmlDocument, nullptr, CLSCTX_INPROC_SERVER, xml::kIidXmlDocument,
                                  document.put_void())) ||
        !document)
        return update_code::kGeneralFailure;
    const winlib::Bstr url(location);
    if (!url || FAILED(document->put_URL(url.get())))
        return update_code::kCannotOpen;
    if (!WaitUntilLoaded(document.get()))
        return update_code::kTimedOut;
    xml::Element root;
    if (FAILED(document->get_root(root.put())) || !root)
        return update_code::kNoRoot;
    loaded.document = std::move(document);
    loaded.root = std::move(root);
    return update_code::kOk;
}
