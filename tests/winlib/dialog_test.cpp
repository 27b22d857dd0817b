/*
 * Runs winlib's dialog class with templates built in memory: modeless, modal, with a registered
 * window class and as a property sheet page. CProbeDialog answers messages through its map and
 * notes in a MessageTrace what reached it, and the tests compare those notes with what they sent.
 * The dialogs get a pointer into the template and a reference to the trace, so both have to
 * outlive them. A dialog on the stack stays with the test, while one passed to ReleaseToWindow is
 * deleted when its window goes.
 */
#include "support/message_pump.h"
#include "support/message_trace.h"

#include "winlib/dialog.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using test::kAnswer;
using test::kThrow;
using test::kUnmapped;
using test::MessageTrace;
using test::Posted;
using test::Sent;

const WORD kEditId = 100;
// Numbers that dialog templates use for the system's button and edit classes.
const WORD kButtonClass = 0x0080;
const WORD kEditClass = 0x0081;

// A dialog template in memory: the tests have no resources of their own.
class MemoryTemplate {
public:
    explicit MemoryTemplate(const wchar_t* className = nullptr,
                            DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)
    {
        // The words follow the layout of DLGTEMPLATE, so the order of these calls is the format.
        AddDword(style);
        AddDword(0);                  // extended style
        m_words.push_back(0);         // number of items, counted below
        AddCoordinates(0, 0, 160, 80);
        m_words.push_back(0);         // no menu
        if (className)
            AddText(className);
        else
            m_words.push_back(0);     // the dialog manager's own class
        // The title ends the header: font data would follow only with DS_SETFONT, which the styles
        // used here leave out.
        AddText(L"Probe");
    }

    MemoryTemplate& AddItem(WORD id, WORD systemClass, const wchar_t* text, DWORD style)
    {
        // An odd number of words ends halfway through a DWORD. The header with no class name and
        // the title Probe takes 11 + 6 = 17 words, so one is added and the first item starts at
        // word 18.
        if (m_words.size() % 2)
            m_words.push_back(0); // items start on a DWORD boundary
        AddDword(WS_CHILD | WS_VISIBLE | style);
        AddDword(0);
        // The count does not include this item yet, so the first is placed at y = 5 and the second
        // at y = 25.
        AddCoordinates(5, 5 + 20 * m_words[kCountIndex], 60, 14);
        m_words.push_back(id);
        // Says that the next word is a class number and not the start of a class name.
        m_words.push_back(0xFFFF);
        m_words.push_back(systemClass);
        AddText(text);
        m_words.push_back(0); // no creation data
        ++m_words[kCountIndex];
        return *this;
    }

    // Points into the vector, so it holds only until another item is added or the template is
    // destroyed.
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    // The style fills words 0 and 1 and the extended style words 2 and 3, so the item count is
    // word 4.
    static const std::size_t kCountIndex = 4;

    void AddDword(DWORD value)
    {
        m_words.push_back(LOWORD(value));
        m_words.push_back(HIWORD(value));
    }
    void AddCoordinates(short x, short y, short cx, short cy)
    {
        for (short value : {x, y, cx, cy})
            m_words.push_back(static_cast<WORD>(value));
    }
    void AddText(const wchar_t* text)
    {
        // The loop tests after copying, so the closing zero is written too and an empty text still
        // takes one word.
        do
            m_words.push_back(static_cast<WORD>(*text));
        while (*text++);
    }

    std::vector<WORD> m_words;
};

class CProbeDialog : public winlib::DialogImpl<CProbeDialog> {
public:
    CProbeDialog(const DLGTEMPLATE* memoryTemplate, MessageTrace& trace, bool cancelAtOnce = false)
        : DialogImpl(memoryTemplate), m_trace(trace), m_bCancelAtOnce(cancelAtOnce)
    {
    }
    CProbeDialog(UINT templateId, MessageTrace& trace) : DialogImpl(templateId), m_trace(trace) {}
    // Counts any destruction, also that of a dialog on the stack, so a test that expects 0 must
    // look before the dialog goes out of scope.
    ~CProbeDialog() override { ++m_trace.deletions; }

    static const winlib::MessageTable<CProbeDialog>& MessageMap()
    {
        static const winlib::MessageEntry<CProbeDialog> entries[] = {
            {WM_INITDIALOG, &CProbeDialog::OnInitDialog},
            {WM_COMMAND, &CProbeDialog::OnCommand},
            {WM_CTLCOLORDLG, &CProbeDialog::OnCtlColorDialog},
            {kAnswer, &CProbeDialog::OnAnswer},
            {kThrow, &CProbeDialog::OnThrow},
        };
        static const auto table = winlib::MakeMessageTable(entries);
        return table;
    }

protected:
    void OnFinalMessage(HWND hwnd) override
    {
        ++m_trace.finalMessages;
        m_trace.finalHwnd = hwnd;
    }

private:
    LRESULT OnInitDialog(UINT message, WPARAM, LPARAM lParam, bool&)
    {
        // The creation parameter is noted in the place of wParam, which lets a test check it with
        // Sent.
        m_trace.Note("init", message, static_cast<WPARAM>(lParam));
        m_lParam = lParam;
        ::SetDlgItemTextA(Handle(), kEditId, "ready");
        // Posted and not sent, so that the dialog ends from its message loop after initialization
        // and not in the middle of it.
        if (m_bCancelAtOnce)
            ::PostMessageA(Handle(), WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    // The edit control's notifications (EN_CHANGE...) are left to the dialog manager.
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM, bool& handled)
    {
        const WORD id = LOWORD(wParam);
        if (id != IDOK && id != IDCANCEL) {
            handled = false;
            return 0;
        }
        m_trace.Note("command", message, id);
        // OK destroys the window, which suits the modeless dialog; Cancel ends the modal loop with
        // the creation parameter plus one, so 41 gives 42.
        if (id == IDOK)
            DestroyWindow();
        else
            EndDialog(m_lParam + 1);
        return 0;
    }
    LRESULT OnCtlColorDialog(UINT, WPARAM, LPARAM, bool&)
    {
        // For this message the dialog manager takes the brush from the dialog procedure's return
        // value, not from DWLP_MSGRESULT as for kAnswer.
        return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
    }
    LRESULT OnAnswer(UINT, WPARAM wParam, LPARAM, bool&) { return 1234 + wParam; }
    LRESULT OnThrow(UINT, WPARAM, LPARAM, bool&) { throw std::runtime_error("handler failed"); }

    MessageTrace& m_trace;
    bool m_bCancelAtOnce = false;
    LPARAM m_lParam = 0;
};

MemoryTemplate ProbeTemplate(const wchar_t* className = nullptr,
                             DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)
{
    MemoryTemplate probe(className, style);
    probe.AddItem(IDOK, kButtonClass, L"OK", BS_DEFPUSHBUTTON).AddItem(kEditId, kEditClass, L"", WS_BORDER);
    return probe;
}

class DialogTest : public ::testing::Test {
protected:
    MessageTrace m_trace;
};

TEST_F(DialogTest, AModelessDialogAnswersThroughItsMapAndDeletesItselfWhenClosed)
{
    const MemoryTemplate probeTemplate = ProbeTemplate();
    auto dialog = std::make_unique<CProbeDialog>(probeTemplate.get(), m_trace);
    const HWND hwnd = dialog->Create(nullptr, 0x5EED);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(dialog->Handle(), hwnd);
    // A check covers what was noted since the one before: init is expected here and only the
    // command further down.
    EXPECT_TRUE(m_trace.Check({Sent("init", WM_INITDIALOG, 0x5EED)}));
    char text[16] = {};
    ::GetDlgItemTextA(hwnd, kEditId, text, sizeof(text));
    EXPECT_STREQ(text, "ready");

    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LRESULT expected;
    } cases[] = {
        {"answer through DWLP_MSGRESULT", kAnswer, 1, 1235},
        {"answer returned directly", WM_CTLCOLORDLG, 0, reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH))},
        {"handler throws", kThrow, 0, 0},
        {"not in the map", kUnmapped, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A handler that throws must not let the exception out through the window procedure; the
        // sender gets 0, as for a message that is not in the map.
        EXPECT_EQ(::SendMessageA(hwnd, c.message, c.wParam, 0), c.expected);
    }

    // From here on the window owns the object and the local pointer is empty, so the rest of the
    // test uses only hwnd and the trace.
    ASSERT_NE(winlib::ReleaseToWindow(std::move(dialog)), nullptr);
    ::SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDOK)));
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(m_trace.Check({Sent("command", WM_COMMAND, IDOK)}));
    EXPECT_EQ(m_trace.finalMessages, 1);
    EXPECT_EQ(m_trace.finalHwnd, hwnd);
    EXPECT_EQ(m_trace.deletions, 1);
}

TEST_F(DialogTest, AModalDialogEndsWithItsResult)
{
    const MemoryTemplate probeTemplate = ProbeTemplate();
    CProbeDialog dialog(probeTemplate.get(), m_trace, true);
    EXPECT_EQ(dialog.DoModal(nullptr, 41), 42);
    EXPECT_EQ(dialog.Handle(), nullptr);
    EXPECT_TRUE(m_trace.Check({Sent("init", WM_INITDIALOG, 41), Posted("command", WM_COMMAND, IDCANCEL)}));
    EXPECT_EQ(m_trace.finalMessages, 1);
    // The window is gone but the object is not: it was never released to the window and still
    // belongs to this function.
    EXPECT_EQ(m_trace.deletions, 0);

    CProbeDialog missing(4242, m_trace); // this program has no dialog resources
    // Without a template no window is made: the modal call gives -1, the modeless one null, and no
    // handler runs.
    EXPECT_EQ(missing.DoModal(nullptr), -1);
    EXPECT_EQ(missing.Create(nullptr), nullptr);
    EXPECT_TRUE(m_trace.Empty());
}

TEST_F(DialogTest, ATemplateCanNameARegisteredDialogClass)
{
    const HICON icon = ::LoadIconA(nullptr, MAKEINTRESOURCEA(32516)); // IDI_INFORMATION
    ASSERT_NE(winlib::Dialog::RegisterDialogClass("winlibTestDialogClass", icon), 0);
    {
        const MemoryTemplate probeTemplate = ProbeTemplate(L"winlibTestDialogClass");
        CProbeDialog dialog(probeTemplate.get(), m_trace);
        const HWND hwnd = dialog.Create(nullptr, 7);
        ASSERT_NE(hwnd, nullptr);
        char className[64] = {};
        ::GetClassNameA(hwnd, className, sizeof(className));
        EXPECT_STREQ(className, "winlibTestDialogClass");
        EXPECT_EQ(reinterpret_cast<HICON>(::GetClassLongPtrA(hwnd, GCLP_HICON)), icon);
        EXPECT_TRUE(m_trace.Check({Sent("init", WM_INITDIALOG, 7)}));
        EXPECT_EQ(::SendMessageA(hwnd, kAnswer, 2, 0), 1236);
        // A window class cannot be unregistered while one of its windows exists, so the window
        // goes before the call below.
        EXPECT_TRUE(dialog.DestroyWindow());
    }
    EXPECT_TRUE(::UnregisterClassA("winlibTestDialogClass", winlib::ModuleInstance()));
}

TEST_F(DialogTest, TheObjectCanRunAPropertySheetPage)
{
    // A page is a child window inside the sheet, hence WS_CHILD and DS_CONTROL in place of the
    // popup style.
    const MemoryTemplate pageTemplate = ProbeTemplate(nullptr, WS_CHILD | WS_CAPTION | DS_CONTROL);
    CProbeDialog page(pageTemplate.get(), m_trace);
    PROPSHEETPAGEA pageDescription = page.MakePropertyPage(9);
    // With this flag the sheet shows pszTitle on the tab instead of the template's own title.
    pageDescription.dwFlags |= PSP_USETITLE;
    pageDescription.pszTitle = "Probe page";
    PROPSHEETHEADERA sheetDescription = {};
    sheetDescription.dwSize = sizeof(sheetDescription);
    // The first flag makes ppsp an array of page descriptions and not of handles; the second makes
    // PropertySheetA return at once with the sheet's window.
    sheetDescription.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS;
    sheetDescription.pszCaption = "Probe sheet";
    sheetDescription.nPages = 1;
    sheetDescription.ppsp = &pageDescription;
    const HWND sheet = reinterpret_cast<HWND>(::PropertySheetA(&sheetDescription));
    ASSERT_NE(sheet, nullptr);

    // Kept now, because the page's handle is null once the sheet is destroyed and the last check
    // needs it.
    const HWND pageWindow = page.Handle();
    ASSERT_NE(pageWindow, nullptr);
    EXPECT_EQ(::GetParent(pageWindow), sheet);
    // A property sheet sends a pointer to the page description with WM_INITDIALOG, yet the handler
    // must see the 9 given to MakePropertyPage.
    EXPECT_TRUE(m_trace.Check({Sent("init", WM_INITDIALOG, 9)}));
    EXPECT_EQ(::SendMessageA(pageWindow, kAnswer, 3, 0), 1237);

    ::DestroyWindow(sheet);
    // Destroying the sheet destroys its child page too, which must clear the handle and deliver
    // the final message as for a plain dialog.
    EXPECT_EQ(page.Handle(), nullptr);
    EXPECT_EQ(m_trace.finalMessages, 1);
    EXPECT_EQ(m_trace.finalHwnd, pageWindow);
}

} // namespace
