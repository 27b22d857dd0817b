// The behaviour the stand-in was told to show, read from its Parameters key.
#pragma once

#include "messenger_config.h"

#include <string>

namespace messenger_standin {

struct CStandinSettings {
    StartMode startMode = StartMode::Normal;
    StopMode stopMode = StopMode::Normal;
    DWORD steps = kDefaultSteps;
    DWORD stepTime = kDefaultStepTime;
    DWORD waitHint = kDefaultWaitHint;
    std::string recordFile;

    // Absent values keep their defaults; an absent record file means the file
    // "messenger_record.txt" beside the stand-in's program.
    static CStandinSettings Load(const std::string& serviceName);
};

std::string ParametersKeyPath(const std::string& serviceName);

} // namespace messenger_standin
