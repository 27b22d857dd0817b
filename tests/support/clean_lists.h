// A clean start for the tests of lists, log and dialogs: no settings, list files or trace.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace test {

// Every test starts and ends without HKCU/HKLM "SOFTWARE\Adwarden", list files or trace.
class CleanListsTest : public testing::Test {
protected:
    void SetUp() override { Wipe(); }
    void TearDown() override { Wipe(); }

public:
    static void Wipe();
};

// A scratch folder of the test program (ends in "\"), created when missing; stands in for
// the administrator's shared location.
std::string SharedFolder();

} // namespace test
