// The external files a page refers to: its scripts with a source address, its style sheets
// and, sheet by sheet, the sheets they import. Each is viewed with the document's base.
#pragma once

#include <windows.h>
#include <mshtml.h>

#include <string>

class CSourceViewer;

// Imports nest as deep as a page likes, and may import each other in a circle; the walk
// goes no deeper than this, and looks at no more sheets than the second bound in all.
inline constexpr int kMaxImportDepth = 16;
inline constexpr int kMaxStyleSheets = 1000;

void ViewScriptFiles(IHTMLDocument2* document, const std::string& base, CSourceViewer& viewer);
void ViewStyleSheets(IHTMLDocument2* document, const std::string& base, CSourceViewer& viewer);
