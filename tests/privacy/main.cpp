// The test program, and the child role it plays when a test starts it again as another
// process: "--child set-cookie <address> <name=value>".
#include "cache_seed.h"

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "set-cookie") == 0)
        return test::RunSetCookieRole(argv[3], argv[4]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
