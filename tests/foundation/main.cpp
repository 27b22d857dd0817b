/*
 * Runs a child role and returns its exit code when the arguments name one, before Google Test sees
 * them; otherwise runs the tests.
 */
#include "peer_children.h"
#include "shared_section_child.h"

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], kSharedSectionChild) == 0)
        return RunSharedSectionChild(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return RunPeerChild(argc - 2, argv + 2);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
