#include "guard/security_warning.h"

#include "dialogs/dialog_looks.h"
#include "foundation/no_case.h"

#include <array>

namespace {

constexpr int kPublisherChild = 5012;
constexpr int kProgramChild = 5011;
constexpr int kLinkButtonChild = 5008;

std::string ClassOf(HWND window)
{
    std::array<char, 64> name{};
    const int length = ::GetClassNameA(window, name.data(), static_cast<int>(name.size()));
    return std::string(name.data(), length > 0 ? static_cast<size_t>(length) : 0);
}

} // namespace

bool IsSecurityWarning(const SecurityWarningLooks& looks, const std::string& secWarnTitle)
{
    if (secWarnTitle.empty() || !EqualsNoCase(looks.title, secWarnTitle) || !looks.hasLinkButton)
        return false;
    for (const char* richEdit : {"RichEdit20A", "RichEdit20W", "RICHEDIT"}) {
        if (EqualsNoCase(looks.publisherClass, richEdit))
            return true;
    }
    return false;
}

std::string ProgramNameOf(const std::string& programText)
{
    const size_t open = programText.find('"');
    if (open != std::string::npos) {
        const size_t start = programText.find_first_not_of(' ', open + 1);
        const size_t close = start == std::string::npos ? std::string::npos : programText.find('"', start);
        if (close != std::string::npos)
            return programText.substr(start, close - start);
    }
    return "Unidentified software";
}

SecurityWarningLooks ReadSecurityWarning(HWND dialog)
{
    SecurityWarningLooks looks;
    looks.title = WindowText(dialog);
    if (const HWND publisher = ::GetDlgItem(dialog, kPublisherChild)) {
        looks.publisherClass = ClassOf(publisher);
        looks.publisher = WindowText(publisher);
    }
    if (const HWND program = ::GetDlgItem(dialog, kProgramChild))
        looks.programText = WindowText(program);
    const HWND link = ::GetDlgItem(dialog, kLinkButtonChild);
    looks.hasLinkButton = link && EqualsNoCase(ClassOf(link), "BUTTON");
    return looks;
}
