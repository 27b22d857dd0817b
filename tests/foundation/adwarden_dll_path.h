// Where the test programs find the Adwarden.dll that ships.
#pragma once

#include <string>

// The build passes the DLL's path as the host sees it; under Wine the host is Unix and its
// root is drive Z:.
inline std::string AdwardenDllPath()
{
    std::string path = ADWARDEN_DLL_PATH;
    if (!path.empty() && path[0] == '/') {
        for (char& c : path) {
            if (c == '/')
                c = '\\';
        }
        path = "Z:" + path;
    }
    return path;
}
