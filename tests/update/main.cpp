#include "update_child.h"

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], kUpdateChild) == 0)
        return RunUpdateChild();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
