// What the two panes of the popup query share: the site buttons 245 and 246.
#pragma once

#include <windows.h>

#include <string>

class CQueryParent;

// Labels the two site buttons with the target, or with "Unparsable URL" and disabled when
// there is none.
void LabelSiteButtons(HWND pane, const std::string& target);
// Puts the target on the allow list (allow) or the block list under the query's category,
// tells every copy of the add-on, and answers the query: 6 for allow, 7 for block.
void PutTargetOnList(CQueryParent& parent, const std::string& target, bool allow);
