// The pseudo-addresses under which closed script dialogs are logged like suppressed
// popups: "lumavale-dialog:" followed by the dialog's name.
#pragma once

#include <string>

inline constexpr char kDialogUrlPrefix[] = "lumavale-dialog:";

// Kind of a dialog pseudo-address (0: an ordinary address). For a known dialog name the
// address is replaced by the text the dialog is shown as ("Script alert"). The prefix is
// recognised in any letter case, the name only exactly.
int DialogUrlInfo(std::string& address);
