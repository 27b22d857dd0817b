// The address of the help page about a publisher on the maker's web site. Everything in its
// query comes from a page or a certificate, so each value is escaped whole: no name or
// address can end its value early, add a parameter of its own or leave the query.
#pragma once

#include <string>

struct PublisherHelpFacts {
    std::string publisher;
    std::string program;
    std::string page;
    std::string download;
    bool scriptingOff = false; // active scripting is not enabled in the Internet zone
};

// site: the maker's web site ("http://host/" or a folder under it).
std::string PublisherHelpAddress(const std::string& site, const PublisherHelpFacts& facts);

// Every byte but the unreserved letters, digits and "-._~" as "%XX".
std::string EscapeQueryValue(const std::string& value);
