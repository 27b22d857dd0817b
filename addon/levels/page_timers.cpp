/*
 * Starts a throwaway interval and a throwaway timeout in the page's window, and uses the number
 * each gets to clear the timers just before it. A null document or window is ignored.
 */
#include "levels/page_timers.h"

#include "winlib/bstr.h"
#include "winlib/com_ptr.h"
#include "winlib/variant.h"

namespace {

// The probe does nothing that could be seen should it ever run.
constexpr char kProbeScript[] = "alert( 'foo');";
constexpr char kProbeLanguage[] = "javascript";
constexpr long kProbeInterval = 1000;
// The probe's own number and the ten before it.
constexpr long kTimersCleared = 10;

} // namespace

void KillPageTimers(IHTMLWindow2* window)
{
    if (!window)
        return;
    winlib::Bstr script(kProbeScript);
    winlib::Variant language = winlib::Variant::FromString(kProbeLanguage);
    long probe = 0;
    if (SUCCEEDED(window->setInterval(script.get(), kProbeInterval, language.get(), &probe))) {
        // If the probe gets number 25, numbers 15 to 25 are cleared, the probe last.
        for (long id = probe - kTimersCleared; id <= probe; ++id)
            window->clearInterval(id);
    }
    // Timeouts get a probe of their own, tried even when the interval probe failed.
    if (SUCCEEDED(window->setTimeout(script.get(), kProbeInterval, language.get(), &probe))) {
        for (long id = probe - kTimersCleared; id <= probe; ++id)
            window->clearTimeout(id);
    }
}

void KillPageTimers(IHTMLDocument2* document)
{
    winlib::ComPtr<IHTMLWindow2> window;
    if (document && SUCCEEDED(document->get_parentWindow(window.put())))
        KillPageTimers(window.get());
}
