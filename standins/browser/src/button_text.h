// How `press "TITLE" "BUTTON"` recognises a button: by its text as the resource writes it
// ("&No", "Save && close") or as a user reads it ("No", "Save & close"), in any case.
#pragma once

#include <string>

namespace browser {

// The text as shown: a single '&' marks the next letter as the accelerator and is not
// drawn; "&&" draws one '&'.
std::string WithoutAccelerator(const std::string& text);

bool ButtonTextMatches(const std::string& buttonText, const std::string& wanted);

} // namespace browser
