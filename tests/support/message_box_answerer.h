// Message boxes answered from another thread while the test's own thread sits in them, and
// what they showed.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// A message box seen by the answerer.
struct SeenMessageBox {
    std::string caption;
    std::string text;
    bool hasYes = false, hasNo = false, hasCancel = false;
    bool listMutexFree = false; // another thread could take the list mutex while it was up
};

// While alive, answers every message box of this process with the given button and keeps
// what it saw. With a caption, only the boxes of that caption: the others are dialogs of
// the test's own that must stay up.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(int answer, const char* caption = nullptr);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    std::vector<SeenMessageBox> Seen();

private:
    void Run();
    int m_answer;
    std::string m_caption; // empty: any
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<SeenMessageBox> m_seen;
    std::thread m_thread;
};

} // namespace test
