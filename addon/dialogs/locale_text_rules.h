// The plain text rules of the localised dialog texts: where the title of an HTML page
// resource lies, and which part of the "Set Home Page" question identifies it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text between "<TITLE" (its first ">") and "</TITLE>", exact case, with leading and
// trailing tabs, blanks, carriage returns and line feeds removed; empty when either tag is
// missing or they stand in the wrong order.
std::string HtmlResourceTitle(std::string_view html);

// The longer side of the quoted placeholder ("%s" in double quotes) of the question, the
// part before it when both are as long; not yet lowered. Nullopt when there is no
// placeholder.
std::optional<std::string> HomePageMessagePart(std::string_view question);
