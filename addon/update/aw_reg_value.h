// One registry value the settings file asks for (a USERVALUE or MACHINEVALUE element), as
// the file gave it once it has passed the checks.
#pragma once

#include <windows.h>

#include <string>

struct CAWRegValue {
    std::string key = "Software\\AdWarden";
    std::string name;
    std::string value;
    std::string type = "STRING";
    // "no", "ask" or "yes": checked and kept, with no effect of its own.
    std::string override = "no";
    // The translated data of a "DWORD" record.
    DWORD number = 0;

    bool IsDword() const;
};
