#include "support/mouse_input.h"

#include <chrono>
#include <thread>

namespace test {
namespace {

void SendButton(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
}

// The cursor is put in place and a move is queued, so the window under it hears of it as
// it would of a real movement.
void MoveTo(POINT point)
{
    ::SetCursorPos(point.x, point.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof input);
}

void Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

void MoveCursorTo(POINT point)
{
    MoveTo(point);
}

void ClickCentre(HWND window)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    ClickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void ClickAt(POINT point)
{
    ::SetCursorPos(point.x, point.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
}

void DragFromTo(POINT from, POINT to)
{
    MoveTo(from);
    Pause(50);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    Pause(150);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        MoveTo(POINT{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
        Pause(40);
    }
    Pause(100);
    SendButton(MOUSEEVENTF_LEFTUP);
}

} // namespace test
