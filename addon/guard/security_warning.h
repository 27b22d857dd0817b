// The browser's "Security Warning" before it installs signed software: recognised by its
// title and two of its children, and the publisher and program it names. The facts are
// read from the window once (ReadSecurityWarning) and judged as plain values, since the
// dialog and its texts come from another module and may be anything.
#pragma once

#include <windows.h>

#include <string>

struct SecurityWarningLooks {
    std::string title;
    std::string publisherClass; // the class of child 5012, empty without one
    bool hasLinkButton = false; // child 5008 is a "BUTTON"
    std::string publisher;      // the text of child 5012
    std::string programText;    // the text of child 5011
};

// secWarnTitle: the localised title of the dialog (CAWLocaleStuff::SecWarnTitle).
bool IsSecurityWarning(const SecurityWarningLooks& looks, const std::string& secWarnTitle);

// The program the dialog names: the part of the text between its first double quote (the
// blanks after it skipped) and the next; "Unidentified software" without such a part.
std::string ProgramNameOf(const std::string& programText);

SecurityWarningLooks ReadSecurityWarning(HWND dialog);
