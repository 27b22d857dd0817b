// What a level changes, as one line: the Internet zone's policies, the browser's display
// options and the add-on's flags. The `settings` command writes it into the transcript so a
// reader (the demo) can show what each step changed.
#pragma once

#include <string>

namespace browser {

// "scripts 1400=0, java 1C00=absent, ..., Query=3"; absent values say so.
std::string SettingsSnapshot();

} // namespace browser
