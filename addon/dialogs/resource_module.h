// One of the browser's language resource modules, loaded for reading its texts and freed
// again. Every text comes back in the multi-byte code page the dialogs are shown in.
#pragma once

#include "winlib/handles.h"

#include <windows.h>

#include <string>

class CResourceModule {
public:
    // Loads the module by its bare name, as the browser's own modules are found.
    explicit CResourceModule(const char* name);

    bool IsLoaded() const noexcept { return static_cast<bool>(m_module); }

    // Each text is empty when the resource is missing or cannot be read.
    std::string String(UINT id) const;
    std::string DialogTitle(UINT dialogId) const;
    std::string DialogControlText(UINT dialogId, WORD controlId) const;
    std::string HtmlTitle(const char* resourceName) const;

private:
    // The bytes of a resource, which stay valid while the module is loaded.
    struct Bytes {
        const void* data = nullptr;
        DWORD size = 0;
    };
    Bytes Resource(const char* name, const char* type) const;

    winlib::Library m_module;
};

// A wide text in the code page of the thread's dialogs (the system code page on the 95
// family, which has no thread code page).
std::string ToDialogCodePage(const std::u16string& text);
