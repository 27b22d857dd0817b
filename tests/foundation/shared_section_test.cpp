// Two real processes load the real Adwarden.dll: what one writes into the DLL's ".qmrShar"
// section, the other reads. The second process is this test program started again with
// kSharedSectionChild (handled in main before the tests run).
#include "adwarden_dll_path.h"
#include "shared_section_child.h"

#include "foundation/shared_state.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The SharedState inside a loaded module, found through its PE section headers.
SharedState* SharedStateOf(HMODULE module)
{
    // A loaded module's handle is its base address, so every header offset below is added to it.
    // The section addresses used are in-memory ones, which fit a mapped image and not the raw
    // file.
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return nullptr;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE)
        return nullptr;
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        // The name has exactly eight characters and fills the header's Name field, leaving no
        // terminator; the bounded compare stops at the field's end.
        if (std::strncmp(reinterpret_cast<const char*>(section->Name), ".qmrShar", IMAGE_SIZEOF_SHORT_NAME) == 0) {
            // Without the shared flag each process would get its own copy on the first write, and
            // a section smaller than SharedState would let reads run past it. Both count as not
            // found.
            if (!(section->Characteristics & IMAGE_SCN_MEM_SHARED) ||
                section->Misc.VirtualSize < sizeof(SharedState))
                return nullptr;
            return reinterpret_cast<SharedState*>(base + section->VirtualAddress);
        }
    }
    return nullptr;
}

// Eight digits and the terminator take 9 of the 16 bytes. The child reads the text back with
// strtoul in base 16.
std::string Hex(DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(value));
    return text;
}

} // namespace

// Child: argv = program, flag, expected word, word to leave behind.
int RunSharedSectionChild(int argc, char** argv)
{
    // Each failure has its own exit code, since that number is all the parent learns from the
    // child.
    if (argc != 4)
        return 10;
    const winlib::Library dll(::LoadLibraryA(AdwardenDllPath().c_str()));
    if (!dll)
        return 11;
    SharedState* state = SharedStateOf(dll.get());
    if (!state)
        return 12;
    const DWORD expected = std::strtoul(argv[2], nullptr, 16);
    const DWORD leave = std::strtoul(argv[3], nullptr, 16);
    // The check comes before the write; the other way round, the child would overwrite the word it
    // has to verify.
    if (state->dwInstallParam != expected)
        return 13;
    state->dwInstallParam = leave;
    return 0;
}

TEST(SharedSection, ASecondProcessSeesAndChangesTheFirstOnesWords)
{
    const winlib::Library dll(::LoadLibraryA(AdwardenDllPath().c_str()));
    ASSERT_TRUE(dll) << AdwardenDllPath() << " error " << ::GetLastError();
    SharedState* state = SharedStateOf(dll.get());
    ASSERT_NE(state, nullptr) << "no shared .qmrShar section of SharedState's size";

    // Process id 0x1234 gives 0x5EC01234 as the word and 0xA13FEDCB as the answer. They differ in
    // every bit, so an unchanged word cannot pass for the child's reply.
    const DWORD written = 0x5EC00000 | (::GetCurrentProcessId() & 0xFFFF);
    const DWORD answer = ~written;
    // This has to happen before the child starts, because the child reads the word once and does
    // not wait for it.
    state->dwInstallParam = written;

    char self[MAX_PATH];
    ASSERT_NE(::GetModuleFileNameA(nullptr, self, MAX_PATH), 0u);
    // The quotes keep a program path with spaces in one argument, so that the child still counts
    // four.
    std::string commandLine =
        std::string("\"") + self + "\" " + kSharedSectionChild + " " + Hex(written) + " " + Hex(answer);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process));
    const winlib::KernelHandle processHandle(process.hProcess);
    const winlib::KernelHandle threadHandle(process.hThread);
    // The wait is bounded so that a hanging child fails the test and doesn't block the whole run.
    ASSERT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0) << "child did not finish";
    DWORD exitCode = 0;
    ASSERT_TRUE(::GetExitCodeProcess(process.hProcess, &exitCode));
    EXPECT_EQ(exitCode, 0u) << "13: the child did not see this process's word; 11/12: DLL or section not found";
    // The child has exited by now, but its word remains because this process still has the DLL
    // loaded.
    EXPECT_EQ(state->dwInstallParam, answer) << "this process does not see the child's word";
    state->dwInstallParam = 0;
}
