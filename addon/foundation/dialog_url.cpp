#include "foundation/dialog_url.h"

#include "foundation/no_case.h"
#include "foundation/utilities.h"
#include "resources/resource.h"

#include <string_view>

namespace {

struct DialogName {
    const char* name;
    UINT displayText;
    int kind;
};

constexpr DialogName kDialogNames[] = {
    {"query", IDS_DIALOG_QUERY, 3},
    {"alert", IDS_DIALOG_ALERT, 2},
    {"favorites", IDS_DIALOG_FAVORITES, 1},
    {"homepage", IDS_DIALOG_HOMEPAGE, 6},
    {"html", IDS_DIALOG_HTML, 5},
    {"prompt", IDS_DIALOG_PROMPT, 4},
    {"VBprompt", IDS_DIALOG_VBPROMPT, 7},
    {"ActiveX", IDS_DIALOG_ACTIVEX, 8},
    {"ScriptError", IDS_DIALOG_SCRIPTERROR, 9},
    {"GeoCities", IDS_DIALOG_GEOCITIES, 10},
    {"FastClick", IDS_DIALOG_FASTCLICK, 11},
};

} // namespace

int DialogUrlInfo(std::string& address)
{
    constexpr std::string_view prefix = kDialogUrlPrefix;
    if (!StartsWithNoCase(address, prefix))
        return 0;
    // The view points into address, so it must not be used once address has been assigned. "alert"
    // gives kind 2; "Alert" gives 0 and leaves the address as it was.
    const std::string_view name = std::string_view(address).substr(prefix.size());
    for (const DialogName& dialog : kDialogNames) {
        if (name == dialog.name) {
            address = LoadResourceString(dialog.displayText);
            return dialog.kind;
        }
    }
    return 0;
}
