// The two in-page advertisements the add-on closes: GeoCities' "Ad Squares" and FastClick's
// "InVue" boxes, known by the ids of their elements. A box found is hidden and renamed, so
// that it is not found again, and logged as a suppressed popup of its own.
#pragma once

#include <windows.h>
#include <mshtml.h>

#include <string>

enum class AdKind { GeoCities, FastClick };

// Hides the kind's boxes on the page; true when there was any.
bool HideAdBoxes(IHTMLDocument2* document, AdKind kind);

// The closed ad as a suppressed popup: counted, logged, handed to the browser window's
// toolbar (may be null) as its last popup, and heard.
void ReportClosedAd(AdKind kind, const std::string& origin, HWND toolbar);
