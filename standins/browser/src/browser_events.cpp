/*
 * Sends browser events to automation sinks and logs how each came out. A public method builds its
 * arguments, if it has any, as a stack array, hands it to Fire and only then calls Record, so the
 * log line shows what the sinks wrote into the by-reference answers. The small builders in the
 * unnamed namespace wrap pointers and values without taking ownership. Strings, variants and
 * answer flags therefore stay locals of the method and must outlive the Fire call.
 */
#include "browser_events.h"

#include "text_conversion.h"

#include "winlib/bstr.h"
#include "transcript.h"
#include "web_browser.h"

#include <exdispid.h>

namespace browser {

namespace {

// Anything but VARIANT_FALSE prints as true, the same test the methods use for their return
// values, so a sink that stores 1 is logged and treated as a yes.
const char* Bool(VARIANT_BOOL value) { return value ? "true" : "false"; }

VARIANTARG ByRefVariant(VARIANT* target)
{
    VARIANTARG arg;
    ::VariantInit(&arg);
    arg.vt = VT_BYREF | VT_VARIANT;
    arg.pvarVal = target;
    return arg;
}

VARIANTARG ByRefBool(VARIANT_BOOL* target)
{
    VARIANTARG arg;
    ::VariantInit(&arg);
    arg.vt = VT_BYREF | VT_BOOL;
    arg.pboolVal = target;
    return arg;
}

// No AddRef is taken, and the argument arrays are not passed to VariantClear, so the caller's
// reference has to cover the whole call.
VARIANTARG Dispatch(IDispatch* dispatch)
{
    VARIANTARG arg;
    ::VariantInit(&arg);
    arg.vt = VT_DISPATCH;
    arg.pdispVal = dispatch;
    return arg;
}

// Borrows the string: the winlib::Bstr local it came from frees it, so clearing this VARIANTARG as
// well would free it twice.
VARIANTARG Bstr(BSTR text)
{
    VARIANTARG arg;
    ::VariantInit(&arg);
    arg.vt = VT_BSTR;
    arg.bstrVal = text;
    return arg;
}

VARIANTARG Long(long value)
{
    VARIANTARG arg;
    ::VariantInit(&arg);
    arg.vt = VT_I4;
    arg.lVal = value;
    return arg;
}

VARIANTARG BoolValue(bool value)
{
    VARIANTARG arg;
    ::VariantInit(&arg);
    arg.vt = VT_BOOL;
    arg.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return arg;
}

void Record(CWebBrowser& browser, const std::string& text) { Note("event", browser.WindowNumber(), text); }

} // namespace

// Sends one event through the connection point that `old` selects, Events or Events2. A frame's
// event goes out twice with the same argument array, so its sinks and the top-level sinks share
// one Cancel flag and the last write stands.
void CBrowserEvents::Fire(CWebBrowser& subject, bool old, DISPID dispid, VARIANTARG* args, UINT count)
{
    DISPPARAMS params{args, nullptr, count, 0};
    // A frame's own browser object fires too, then the window's top-level object.
    winlib::ComPtr<CWebBrowser> keep(&subject);
    if (!subject.IsTop())
        (old ? subject.Events() : subject.Events2()).Fire(dispid, params);
    if (CWebBrowser* top = subject.Top())
        (old ? top->Events() : top->Events2()).Fire(dispid, params);
}

bool CBrowserEvents::BeforeNavigate2(CWebBrowser& subject, const std::string& url, long flags, const std::string& target)
{
    winlib::Bstr urlText(url), targetText(target), headersText("");
    VARIANT vUrl = Bstr(urlText.get()), vFlags = Long(flags), vTarget = Bstr(targetText.get()),
            vHeaders = Bstr(headersText.get());
    VARIANT vPost;
    ::VariantInit(&vPost);
    VARIANT_BOOL cancel = VARIANT_FALSE;
    // In reverse, args[6] is the browser and args[5] the URL, then flags, target, post data and
    // headers down to Cancel in args[0]. Sinks can write to the by-reference variants, but only
    // cancel is read back.
    VARIANTARG args[7] = {ByRefBool(&cancel), ByRefVariant(&vHeaders), ByRefVariant(&vPost), ByRefVariant(&vTarget),
                          ByRefVariant(&vFlags), ByRefVariant(&vUrl), Dispatch(subject.Dispatch())};
    Fire(subject, false, DISPID_BEFORENAVIGATE2, args, 7);
    Record(subject, "BeforeNavigate2 " + subject.Describe() + " " + url + " Cancel=" + Bool(cancel));
    return cancel != VARIANT_FALSE;
}

void CBrowserEvents::NavigateComplete2(CWebBrowser& subject, const std::string& url)
{
    winlib::Bstr urlText(url);
    VARIANT vUrl = Bstr(urlText.get());
    VARIANTARG args[2] = {ByRefVariant(&vUrl), Dispatch(subject.Dispatch())};
    Fire(subject, false, DISPID_NAVIGATECOMPLETE2, args, 2);
    Record(subject, "NavigateComplete2 " + subject.Describe() + " " + url);
}

void CBrowserEvents::DocumentComplete(CWebBrowser& subject, const std::string& url)
{
    winlib::Bstr urlText(url);
    VARIANT vUrl = Bstr(urlText.get());
    VARIANTARG args[2] = {ByRefVariant(&vUrl), Dispatch(subject.Dispatch())};
    Fire(subject, false, DISPID_DOCUMENTCOMPLETE, args, 2);
    Record(subject, "DocumentComplete " + subject.Describe() + " " + url);
}

void CBrowserEvents::DownloadBegin(CWebBrowser& top)
{
    Fire(top, false, DISPID_DOWNLOADBEGIN, nullptr, 0);
    Record(top, "DownloadBegin");
}

void CBrowserEvents::DownloadComplete(CWebBrowser& top)
{
    Fire(top, false, DISPID_DOWNLOADCOMPLETE, nullptr, 0);
    Record(top, "DownloadComplete");
}

void CBrowserEvents::TitleChange(CWebBrowser& top, const std::string& title)
{
    winlib::Bstr text(title);
    VARIANTARG args[1] = {Bstr(text.get())};
    Fire(top, false, DISPID_TITLECHANGE, args, 1);
    Record(top, "TitleChange \"" + title + "\"");
}

// The pointer a sink stores is passed on without AddRef or Release, so any reference that came
// with it becomes the caller's to release. It is handed over even when the event was cancelled,
// and is null when no sink set it.
bool CBrowserEvents::NewWindow2(CWebBrowser& top, IDispatch** newBrowser)
{
    IDispatch* dispatch = nullptr;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANTARG ppDisp;
    ::VariantInit(&ppDisp);
    ppDisp.vt = VT_BYREF | VT_DISPATCH;
    ppDisp.ppdispVal = &dispatch;
    VARIANTARG args[2] = {ByRefBool(&cancel), ppDisp};
    Fire(top, false, DISPID_NEWWINDOW2, args, 2);
    Record(top, std::string("NewWindow2 Cancel=") + Bool(cancel) + (dispatch ? " ppDisp=set" : ""));
    *newBrowser = dispatch;
    return cancel != VARIANT_FALSE;
}

// Uses the older event set, where URL, flags, target and headers travel as plain values instead of
// by-reference variants. fromFrame changes the DISPID and the logged name, but the event is still
// fired on `top`.
bool CBrowserEvents::NewWindow(CWebBrowser& top, bool fromFrame, const std::string& url, long flags,
                               const std::string& target)
{
    winlib::Bstr urlText(url), targetText(target), headersText("");
    VARIANT vPost;
    ::VariantInit(&vPost);
    VARIANT_BOOL processed = VARIANT_FALSE;
    VARIANTARG args[6] = {ByRefBool(&processed), Bstr(headersText.get()), ByRefVariant(&vPost),
                          Bstr(targetText.get()), Long(flags), Bstr(urlText.get())};
    Fire(top, true, fromFrame ? DISPID_FRAMENEWWINDOW : DISPID_NEWWINDOW, args, 6);
    Record(top, std::string(fromFrame ? "FrameNewWindow " : "NewWindow ") + url + " Processed=" + Bool(processed));
    return processed != VARIANT_FALSE;
}

void CBrowserEvents::OnQuit(CWebBrowser& top)
{
    Fire(top, false, DISPID_ONQUIT, nullptr, 0);
    Record(top, "OnQuit");
}

bool CBrowserEvents::WindowClosing(CWebBrowser& top, bool childWindow)
{
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANTARG args[2] = {ByRefBool(&cancel), BoolValue(childWindow)};
    Fire(top, false, DISPID_WINDOWCLOSING, args, 2);
    Record(top, std::string("WindowClosing IsChildWindow=") + (childWindow ? "true" : "false") +
                    " Cancel=" + Bool(cancel));
    return cancel != VARIANT_FALSE;
}

void CBrowserEvents::OnFullScreen(CWebBrowser& top, bool fullScreen)
{
    VARIANTARG args[1] = {BoolValue(fullScreen)};
    Fire(top, false, DISPID_ONFULLSCREEN, args, 1);
    Record(top, std::string("OnFullScreen ") + (fullScreen ? "true" : "false"));
}

// Only dispid decides which event the sinks see; name goes to the log alone, so the caller must
// pass a matching pair.
void CBrowserEvents::BoolEvent(CWebBrowser& top, DISPID dispid, const char* name, bool value)
{
    VARIANTARG args[1] = {BoolValue(value)};
    Fire(top, false, dispid, args, 1);
    Record(top, std::string(name) + (value ? " true" : " false"));
}

} // namespace browser
