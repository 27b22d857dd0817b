#include "guard/publisher_question.h"

#include "foundation/utilities.h"
#include "resources/resource.h"

int AskAboutPublisher(HWND owner, UINT stringId, const std::string& publisher)
{
    // The name is a certificate's text: it takes the place of "%s" and is never read as a format.
    std::string text = LoadResourceString(stringId);
    const size_t placeholder = text.find("%s");
    if (placeholder != std::string::npos)
        text.replace(placeholder, 2, publisher);
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    const int answer = ::MessageBoxA(owner, text.c_str(), caption.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}
