/*
 * Fills the publisher into the question and shows it; a message box that fails returns 0, which
 * becomes IDCANCEL, so callers never take a failure for Yes or No.
 */
#include "guard/publisher_question.h"

#include "foundation/format_text.h"
#include "foundation/utilities.h"
#include "resources/resource.h"

int AskAboutPublisher(HWND owner, UINT stringId, const std::string& publisher)
{
    const std::string text = FillPlaceholders(LoadResourceString(stringId), {publisher});
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    const int answer = ::MessageBoxA(owner, text.c_str(), caption.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}
