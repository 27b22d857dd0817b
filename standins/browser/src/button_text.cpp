/*
 * Compares button labels with the text asked for, with and without their accelerator marks.
 */
#include "button_text.h"

#include <windows.h>

namespace browser {

std::string WithoutAccelerator(const std::string& text)
{
    std::string shown;
    // A single '&' at the very end is dropped too: "Save&" becomes "Save".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&')
            shown += text[i];
        else if (i + 1 < text.size() && text[i + 1] == '&')
            shown += text[++i];
    }
    return shown;
}

bool ButtonTextMatches(const std::string& buttonText, const std::string& wanted)
{
    return lstrcmpiA(buttonText.c_str(), wanted.c_str()) == 0 ||
           lstrcmpiA(WithoutAccelerator(buttonText).c_str(), wanted.c_str()) == 0;
}

} // namespace browser
