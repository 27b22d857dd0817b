// Small settings files for the tests: the settings element of the version given around a
// body, and a registry element holding one user value.
#pragma once

#include <string>

namespace test {

inline std::string Settings(const std::string& body, const char* version = "2.0")
{
    return std::string("<?xml version=\"1.0\"?>\n<ADWARDENSETTINGS VERSION=\"") + version + "\">" + body +
           "</ADWARDENSETTINGS>";
}

inline std::string UserValue(const std::string& attributes)
{
    return "<REGISTRY><USERVALUE " + attributes + "/></REGISTRY>";
}

} // namespace test
