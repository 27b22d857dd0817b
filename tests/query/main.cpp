// The test program, and the child roles it plays when a test starts it again as another
// process: "--child <role> <arguments>".
#include "hostile_peer.h"

#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "popup/lists/user_entry_addition.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// add-block ENTRY: another browser process puts an entry on its block list the way the
// add-on's dialogs do, which saves the file and tells every toolbar and query dialog.
int AddToBlockList(const char* entry)
{
    CreateSiteLists();
    const bool added = AddUserEntry(nullptr, *ProcessSiteList(SiteListKind::Block),
                                    *ProcessSiteList(SiteListKind::Allow), entry, kCategoryAutomatic);
    DestroySiteLists();
    return added ? 0 : 2;
}

int RunChildRole(int argc, char** argv)
{
    const std::string role = argv[2];
    if (role == "add-block" && argc == 4)
        return AddToBlockList(argv[3]);
    return RunHostilePeer(argc - 2, argv + 2);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChildRole(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
