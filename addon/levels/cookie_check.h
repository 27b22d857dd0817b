// Whether a page or a picture on it comes with cookies, for the page status only: the
// browser itself blocks cookies where the level says so.
#pragma once

#include <string>

// The address has cookies stored for it; script addresses and blank pages never have.
bool HasCookies(const std::string& address);
