/*
 * Answers this process's message boxes from a separate thread, because the thread that opens a box
 * is held inside it. The constructor starts the thread, which looks for visible dialogs, pausing
 * 20 ms between rounds, records the texts and buttons of each new one and whether the list mutex
 * was free, then posts a button click. Seen() copies the records under a lock, so it can be called
 * while the thread runs. The destructor ends the loop and joins.
 */
#include "support/message_box_answerer.h"

#include "foundation/names.h"
#include "winlib/handles.h"

#include <set>

namespace test {

namespace {

// From the calling thread: can the list mutex be had at once?
bool ListMutexFree()
{
    // A mutex belongs to a thread, and its owner can take it again at once. Asking from the
    // watcher thread therefore reveals one held by the thread that opened the box.
    const winlib::KernelHandle mutex(::OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, names::kListMutex));
    if (!mutex)
        return true;
    const DWORD wait = ::WaitForSingleObject(mutex.get(), 0);
    // An abandoned mutex is also acquired by the wait, so both results go on to the release.
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED)
        return false;
    ::ReleaseMutex(mutex.get());
    return true;
}

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer(int answer, const char* caption)
    : m_answer(answer), m_caption(caption ? caption : ""), m_thread([this] { Run(); })
{
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    // The flag is read between rounds, so the join waits for the current round and its sleep.
    m_stop = true;
    m_thread.join();
}

std::vector<SeenMessageBox> MessageBoxAnswerer::Seen()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

void MessageBoxAnswerer::Run()
{
    struct Search {
        std::vector<HWND> boxes;
    };
    // Boxes already dealt with: one may stay visible for a round after its click was posted, and
    // must not be recorded or clicked twice.
    std::set<HWND> answered;
    while (!m_stop) {
        Search search;
        ::EnumWindows(
            [](HWND window, LPARAM param) -> BOOL {
                DWORD process = 0;
                ::GetWindowThreadProcessId(window, &process);
                char className[16] = "";
                ::GetClassNameA(window, className, sizeof className);
                if (process == ::GetCurrentProcessId() && std::string(className) == "#32770" &&
                    ::IsWindowVisible(window))
                    reinterpret_cast<Search*>(param)->boxes.push_back(window);
                // TRUE keeps the enumeration going, so several open boxes are found in one round.
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        for (const HWND box : search.boxes) {
            if (!answered.insert(box).second)
                continue;
            SeenMessageBox seen;
            char text[1024] = "";
            ::GetWindowTextA(box, text, sizeof text);
            if (!m_caption.empty() && m_caption != text) {
                // Not yet titled (a box is titled during its WM_INITDIALOG) or not one
                // of ours: looked at again on the next round.
                answered.erase(box);
                continue;
            }
            seen.caption = text;
            // The message text of a message box is the static control 0xFFFF.
            ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            seen.text = text;
            seen.hasYes = ::GetDlgItem(box, IDYES) != nullptr;
            seen.hasNo = ::GetDlgItem(box, IDNO) != nullptr;
            seen.hasCancel = ::GetDlgItem(box, IDCANCEL) != nullptr;
            seen.listMutexFree = ListMutexFree();
            {
                // Stored before the click is posted, so code that resumes when the box closes
                // finds the record in Seen(). The lock is released before the click.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_seen.push_back(seen);
            }
            // A box without the wanted button gets OK: with IDNO as the answer, a box that has
            // only OK is still closed.
            const int button = ::GetDlgItem(box, m_answer) ? m_answer : IDOK;
            ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(box, button)));
        }
        ::Sleep(20);
    }
}

} // namespace test
