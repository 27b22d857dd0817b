// What a settings file asks for once every rule of it has been checked.
#pragma once

#include "update/aw_reg_value.h"

#include <windows.h>

#include <string>
#include <vector>

struct SettingsFileContent {
    std::vector<CAWRegValue> userValues;
    std::vector<CAWRegValue> machineValues;
    // "" when the file announces no upgrade.
    std::string upgradeProgram;
    bool upgradeRequired = false;
    DWORD offerMinutes = 0;
};
