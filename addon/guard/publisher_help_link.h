// The warning's help link: with the user's consent (dialog 265, unless AskXgXMit is off)
// the help page about the publisher opens in a new browser window.
#pragma once

#include "guard/publisher_help_address.h"

#include <windows.h>

// owner: the warning; band: the band window that opens the page. facts.scriptingOff is
// read here, from the Internet zone's policy.
void OpenPublisherHelp(HWND owner, HWND band, PublisherHelpFacts facts);
