// The runner's `expect` lines and its closing check of unexpected calls.
#include "scenario_runner.h"

#include "browsing_traces.h"
#include "environment.h"
#include "on_screen.h"
#include "runner_text.h"
#include "script_dialogs.h"
#include "transcript.h"
#include "window_registry.h"

#include <urlmon.h>

#include <cstdio>

namespace browser {

namespace {

std::string Hex(DWORD value)
{
    // Room for "0x", the eight digits a DWORD can need and the closing null, 11 characters in all.
    char text[16];
    std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(value));
    return text;
}

} // namespace

// Belongs after the last command, because m_expectedCalls is filled while the expect lines run;
// called earlier, it would report calls that a later line expects. Returns how many failures it
// added.
int CScenarioRunner::CheckUnexpectedCalls()
{
    // The failures belong to no single line, so they carry the number of the last command, or 0
    // for a scenario without commands.
    const int line = m_scenario.commands.empty() ? 0 : m_scenario.commands.back().line;
    std::set<std::string> reported;
    int count = 0;
    for (const TranscriptRecord& record : CTranscript::Instance().Records()) {
        if (record.kind != "unexpected")
            continue;
        // The method is the last word of the record. If there is no space, rfind gives npos, npos
        // + 1 wraps to 0, and the whole text is taken.
        const std::string method = record.text.substr(record.text.rfind(' ') + 1);
        // insert tells whether the method is new to the set, so one that was called many times is
        // reported once.
        if (m_expectedCalls.count(method) || !reported.insert(method).second)
            continue;
        ++count;
        Fail(line, "(end of scenario)", record.text + ": the stand-in does not implement it and no line expects it");
    }
    return count;
}

// The wanted token has three forms: bare absent, a quoted text, or a number. The stored value has
// to match in type too, so a number 1 does not satisfy a quoted "1".
void CScenarioRunner::ExpectValue(const Command& command, HKEY root, const std::string& key,
                                  const std::string& name, const Token& wanted)
{
    std::string value;
    bool number = false;
    const bool present = CEnvironment::ReadValue(root, key, name, value, number);
    bool held;
    // The quotes matter: a bare absent asks that there be no value, while a quoted "absent" asks
    // for a text value of that content.
    if (!wanted.quoted && wanted.text == "absent")
        held = !present;
    else if (wanted.quoted)
        held = present && !number && value == wanted.text;
    else
        held = present && number && std::to_string(static_cast<DWORD>(Number(wanted))) == value;
    if (held)
        Pass(command);
    else
        Fail(command, present ? "the value is " + (number ? value : Quote(value)) : std::string("the value is absent"));
}

// The wanted count starts at args[first] and is either a number or `setting NAME`, which takes the
// number from the add-on's settings at this moment. The callers pass different indexes because
// their lines have different lengths.
void CScenarioRunner::ExpectCount(const Command& command, std::size_t first, std::size_t actual)
{
    const auto& args = command.args;
    long long wanted = 0;
    if (args[first].text == "setting") {
        std::string value;
        bool number = false;
        if (!CEnvironment::ReadValue(HKEY_CURRENT_USER, CEnvironment::kSettingsKey, args[first + 1].text, value, number) ||
            !number) {
            // Covers a missing setting as well as a text one. Returning here keeps stoll from
            // being given text that is not a number, on which it would throw.
            Fail(command, "setting " + args[first + 1].text + " is not a number");
            return;
        }
        wanted = std::stoll(value);
    } else {
        wanted = Number(args[first]);
    }
    if (static_cast<long long>(actual) == wanted)
        Pass(command);
    else
        Fail(command, "found " + std::to_string(actual) + ", wanted " + std::to_string(wanted));
}

void CScenarioRunner::ExpectReg(const Command& command)
{
    const auto& args = command.args;
    // args[0] is the word reg itself, so the root, key, name and wanted value are 1 to 4.
    ExpectValue(command, CEnvironment::Root(args[1].text), args[2].text, args[3].text, args[4]);
}

// Asked of the zone manager as any program asks it: under the zones stand-in the question
// goes on to Wine's own GetZoneActionPolicy, which reads what the browser keeps.
void CScenarioRunner::ExpectZonePolicy(const Command& command)
{
    const DWORD action = static_cast<DWORD>(Number(command.args[1]));
    const DWORD wanted = static_cast<DWORD>(Number(command.args[2]));
    // Kept apart from hr because it decides about CoUninitialize. S_FALSE, for a thread already
    // initialised the same way, counts as success and needs its own CoUninitialize;
    // RPC_E_CHANGED_MODE is a failure and must not be balanced.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IInternetZoneManager* manager = nullptr;
    HRESULT hr = ::CoCreateInstance(CLSID_InternetZoneManager, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IInternetZoneManager, reinterpret_cast<void**>(&manager));
    DWORD policy = 0;
    if (SUCCEEDED(hr)) {
        hr = manager->GetZoneActionPolicy(URLZONE_INTERNET, action, reinterpret_cast<BYTE*>(&policy), sizeof policy,
                                          URLZONEREG_HKCU);
        // The interface has to be released while COM is still initialised on this thread, so this
        // comes before CoUninitialize.
        manager->Release();
    }
    if (SUCCEEDED(com))
        ::CoUninitialize();
    if (FAILED(hr))
        Fail(command, "the zone manager answered " + Hex(static_cast<DWORD>(hr)));
    else if (policy == wanted)
        Pass(command);
    else
        Fail(command, "the policy is " + Hex(policy));
}

// The pointer the user sees now against one of the add-on's cursor resources: both come
// from the one loaded module, and a cursor resource loaded twice is the same handle.
void CScenarioRunner::ExpectCursor(const Command& command)
{
    // Three arguments mean one word stands between cursor and the number, which turns the question
    // round. The number is last in both forms, so back() finds it.
    const bool negated = command.args.size() == 3;
    const long long id = Number(command.args.back());
    // Asks for the module without loading it. If it is not loaded, wanted stays null and the line
    // fails as having no such cursor.
    const HMODULE addon = ::GetModuleHandleA("Adwarden.dll");
    const HCURSOR wanted = addon ? ::LoadCursorA(addon, MAKEINTRESOURCEA(id)) : nullptr;
    CURSORINFO info{};
    // GetCursorInfo fails unless the size is filled in first.
    info.cbSize = sizeof info;
    // In the third test below, comparing with != negated passes on an equal handle in the plain
    // form and on a different one in the negated form.
    if (!wanted)
        Fail(command, "the add-on has no cursor " + std::to_string(id));
    else if (!::GetCursorInfo(&info))
        Fail(command, "the pointer cannot be read");
    else if ((info.hCursor == wanted) != negated)
        Pass(command);
    else
        Fail(command, negated ? "the pointer is that cursor" : "the pointer is another cursor");
}

// The first word picks the branch, and arguments are read by position without looking at their
// count, which relies on the line having been checked beforehand. The last branch takes whatever
// is left as transcript, so a new kind needs its own branch above it.
void CScenarioRunner::Expect(const Command& command)
{
    const auto& args = command.args;
    const std::string& what = args[0].text;
    if (what == "toolbar") {
        ExpectToolbar(command);
    } else if (what == "menu") {
        ExpectMenu(command);
    } else if (what == "list" || what == "button" || what == "text") {
        ExpectWindow(command);
    } else if (what == "windows") {
        const int open = CWindowRegistry::Instance().OpenCount();
        if (open == Number(args[1]))
            Pass(command);
        else
            Fail(command, std::to_string(open) + " windows are open");
    } else if (what == "window") {
        WindowEntry entry;
        std::string state = "absent";
        // The state stays absent when the registry has no such number. Closed is asked before
        // visibility, so a closed window's frame is not looked at.
        if (CWindowRegistry::Instance().Find(static_cast<int>(Number(args[1])), entry))
            state = entry.closed ? "closed" : IsOnScreen(entry.frame) ? "visible" : "hidden";
        if (state == args[2].text)
            Pass(command);
        else
            Fail(command, "the window is " + state);
    } else if (what == "new-window") {
        NewWindowRecord record;
        if (!CWindowRegistry::Instance().FindNewWindow(args[1].text, record))
            Fail(command, "no new window was requested for " + args[1].text);
        else if ((args[2].text == "created") == record.created)
            Pass(command);
        else
            Fail(command, std::string("the request was ") + (record.created ? "created" : "cancelled"));
    } else if (what == "dialog") {
        DialogRecord record;
        // Looks among the dialogs that have ended, so one still open fails here even if it is on
        // the screen.
        if (!CScriptDialogs::FindEnded(args[1].text, record))
            Fail(command, "no dialog titled " + Quote(args[1].text) + " has ended");
        else if ((args[2].text == "shown") == record.shown)
            Pass(command);
        else
            Fail(command, "it ended " + record.result + " by " + record.by);
    } else if (what == "setting") {
        ExpectValue(command, HKEY_CURRENT_USER, CEnvironment::kSettingsKey, args[1].text, args[2]);
    } else if (what == "reg") {
        ExpectReg(command);
    } else if (what == "zone-policy") {
        ExpectZonePolicy(command);
    } else if (what == "file") {
        const std::string path = CEnvironment::ExpandPath(args[1].text);
        std::string text;
        // A file that cannot be read fails in each mode, so a missing file does not pass as one
        // that lacks the text.
        if (!CEnvironment::ReadTextFile(path, text)) {
            Fail(command, path + " cannot be read");
            return;
        }
        if (args[2].text == "count") {
            // The line is `file PATH count PART N`, so the wanted number starts at 4. Occurrences
            // do not overlap: "aa" in "aaaa" counts 2.
            ExpectCount(command, 4, CountOccurrences(text, args[3].text));
            return;
        }
        const bool contains = text.find(args[3].text) != std::string::npos;
        // Both sides are yes or no: a text found passes with contains, and a text not found passes
        // with the opposite word.
        if (contains == (args[2].text == "contains"))
            Pass(command);
        else
            Fail(command, contains ? "the file contains it" : "the file lacks it");
    } else if (what == "no-file") {
        const std::string path = CEnvironment::ExpandPath(args[1].text);
        if (CEnvironment::FileExists(path))
            Fail(command, path + " exists");
        else
            Pass(command);
    } else if (what == "cache" || what == "cookie" || what == "history") {
        const bool present = what == "cache"    ? InCache(args[1].text)
                             : what == "cookie" ? HasCookie(args[1].text)
                                                : InHistory(args[1].text);
        if (present == (args[2].text == "present"))
            Pass(command);
        else
            Fail(command, present ? "it is still there" : "it is gone");
    } else if (what == "unexpected-call") {
        const std::string wanted = std::string(kUnexpectedCall) + args[1].text;
        bool found = false;
        for (const TranscriptRecord& record : CTranscript::Instance().Records())
            found = found || (record.kind == "unexpected" && record.text == wanted);
        // Remembered even when the call was not made, since CheckUnexpectedCalls goes by this set;
        // a missing call gives one failure here and the method is not reported again at the end.
        m_expectedCalls.insert(args[1].text);
        if (found)
            Pass(command);
        else
            Fail(command, "no such call was made");
    } else if (what == "cursor") {
        ExpectCursor(command);
    } else if (what == "picture") {
        const auto picture = m_pictures.find(args[1].text);
        std::string why;
        // The missing picture has to be ruled out first, because the next test reads through the
        // iterator.
        if (picture == m_pictures.end())
            Fail(command, "no picture " + Quote(args[1].text) + " was taken");
        else if (!CScreenshot::Shows(picture->second, args[3].text, why))
            Fail(command, why);
        else
            Pass(command);
    } else { // transcript
        const std::vector<TranscriptRecord> records = CTranscript::Instance().Records();
        const std::string& mode = args[1].text;
        if (mode == "sequence") {
            // The wanted parts start at 2, after transcript and sequence. One record advances by
            // at most one part, so two parts need two records. With parts a and b and records b,
            // a, b, next goes 2, 3, 4 and reaches the end; other records may lie between.
            std::size_t next = 2;
            for (const TranscriptRecord& record : records) {
                // Records of the scenario's own commands and expectations do not count, here and
                // in the modes below.
                if (record.kind == "command" || record.kind == "expect")
                    continue;
                if (next < args.size() && record.text.find(args[next].text) != std::string::npos)
                    ++next;
            }
            if (next == args.size())
                Pass(command);
            else
                Fail(command, "no record " + Quote(args[next].text) + " follows the earlier ones");
            return;
        }
        if (mode == "count") {
            // Counts records, not occurrences: a record that holds the text twice adds 1, unlike
            // the count for a file.
            std::size_t count = 0;
            for (const TranscriptRecord& record : records)
                if (record.kind != "command" && record.kind != "expect" && record.text.find(args[2].text) != std::string::npos)
                    ++count;
            ExpectCount(command, 3, count);
            return;
        }
        bool found = false;
        for (const TranscriptRecord& record : records)
            if (record.kind != "command" && record.kind != "expect" && record.text.find(args[2].text) != std::string::npos)
                found = true;
        if (found == (mode == "contains"))
            Pass(command);
        else
            Fail(command, found ? "the transcript contains it" : "the transcript lacks it");
    }
}

} // namespace browser
