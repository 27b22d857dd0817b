// A record that one window of this process hands to another by address, as a message
// parameter (NotifyMsg carries it in wParam). Any program can send such a message with any
// number in it, so the receiving side reads a record only when a request of this process
// has it out now: the request makes the record known for as long as it lives.
#pragma once

#include "winlib/critical_section.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <vector>

template <class Record>
class COpenRequest {
public:
    COpenRequest() { Change(&m_record, true); }
    ~COpenRequest() { Change(&m_record, false); }
    COpenRequest(const COpenRequest&) = delete;
    COpenRequest& operator=(const COpenRequest&) = delete;

    Record& Get() noexcept { return m_record; }
    const Record& Get() const noexcept { return m_record; }
    WPARAM Parameter() noexcept { return reinterpret_cast<WPARAM>(&m_record); }

    // The receiving side: the record the parameter names, or null when it names none that
    // this process has out now.
    static Record* Find(WPARAM parameter) noexcept
    {
        const auto* named = reinterpret_cast<const Record*>(parameter);
        Open& open = Requests();
        const std::lock_guard<winlib::CriticalSection> guard(open.lock);
        const auto it = std::find(open.records.begin(), open.records.end(), named);
        return it == open.records.end() ? nullptr : *it;
    }

private:
    struct Open {
        winlib::CriticalSection lock;
        std::vector<Record*> records;
    };

    static Open& Requests()
    {
        static Open open;
        return open;
    }

    static void Change(Record* record, bool add)
    {
        Open& open = Requests();
        const std::lock_guard<winlib::CriticalSection> guard(open.lock);
        if (add)
            open.records.push_back(record);
        else
            open.records.erase(std::remove(open.records.begin(), open.records.end(), record), open.records.end());
    }

    Record m_record;
};
