// The test program, and the child role it plays when a test starts it again as another
// process: "--child set-cookie <address> <name=value> <year>".
#include "cache_seed.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "set-cookie") == 0)
        return test::RunSetCookieRole(argv[3], argv[4], std::atoi(argv[5]));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
