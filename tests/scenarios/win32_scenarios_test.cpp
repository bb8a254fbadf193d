// The scenarios against the Win32 windows in this process, under Wine: keys and clicks
// are the messages the controls get from the system, and what shows is read from the
// controls.
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "browse/settings.h"
#include "gui/win32/control_ids.h"
#include "gui/win32/font_dc.h"
#include "gui/win32/hand_over.h"
#include "gui/win32/main_window.h"
#include "gui/win32/memo_window.h"
#include "gui/win32/search_window.h"
#include "gui/win32/settings_dialog.h"
#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_misc.h"
#include "scenarios.h"
#include "ui/main_logic.h"
#include "ui/ui_fixture.h"
#include "util/codepage.h"

namespace glyphgrab {
namespace {

using testing::U16;
using namespace wingui;
namespace fs = std::filesystem;

// Runs the windows' messages until `done` holds or `limit` has passed.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  // These are static because the timer callback below is a plain function pointer and cannot
  // capture. A call to PumpUntil made from inside `done` would overwrite them.
  static bool stop = false;
  static std::function<bool()> check;
  static std::chrono::steady_clock::time_point end;
  // When `done` already holds, no loop runs and no timer is set.
  stop = done();
  if (stop) return true;
  check = done;
  end = std::chrono::steady_clock::now() + limit;
  // A 10 ms thread timer with no window. The lambda converts to a TIMERPROC only because it
  // captures nothing.
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    if (check() || std::chrono::steady_clock::now() > end) stop = true;
  });
  // Dispatches this thread's messages, the timer's included, until the timer sets `stop`.
  TopWindow::RunModalLoop(stop);
  KillTimer(nullptr, timer);
  // `done` is asked again, so a timeout returns false while a success on the last tick returns
  // true.
  return done();
}

void PumpFor(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  // The limit is the time plus one second, so the clock, not the limit, ends the wait. For
  // example, 50 ms pumps for about 50 ms, rounded up to the 10 ms timer.
  PumpUntil([end] { return std::chrono::steady_clock::now() > end; }, time + std::chrono::seconds(1));
}

std::u16string ItemText(HWND list, int item, int column = 0) {
  wchar_t text[1024] = {};
  LVITEMW lv{};
  lv.iSubItem = column;
  lv.pszText = text;
  lv.cchTextMax = 1024;
  // The message returns the number of characters copied into the 1024-character buffer, so longer
  // text comes back shortened.
  const auto n = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
  // The cast relies on wchar_t being 16 bits, as it is on Windows.
  return std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(n));
}

std::u16string Text(HWND w) {
  wchar_t text[1024] = {};
  const int n = GetWindowTextW(w, text, 1024);
  return std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(n));
}

int Width(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  // The outer window rectangle in screen pixels, borders included.
  return r.right - r.left;
}

// What a person sees wrong in `top`'s controls: one leaving the window, or a caption or a
// line cut by its control's size.
std::vector<std::string> ClippedIn(HWND top) {
  std::vector<std::string> clipped;
  RECT inside{};
  GetClientRect(top, &inside);
  // The DPI scales the fixed margins below from 96-DPI pixels.
  const int dpi = static_cast<int>(GetDpiForWindow(top));
  // Walks only the direct children of `top`, in z-order; controls inside a child are not visited.
  for (HWND c = GetWindow(top, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    wchar_t kind[64] = {};
    GetClassNameW(c, kind, 64);
    const std::wstring cls(kind);
    const LONG style = GetWindowLongW(c, GWL_STYLE);
    const std::u16string text = Text(c);
    const std::string name = StrToUtf8(U(cls) + u" \"" + text + u"\"");
    RECT r{};
    GetWindowRect(c, &r);
    // Maps both corners from screen coordinates to the top window's client coordinates, so they
    // compare with `inside`.
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
    if (r.left < inside.left || r.top < inside.top || r.right > inside.right || r.bottom > inside.bottom) {
      clipped.push_back(name + " leaves the window");
    }
    RECT client{};
    GetClientRect(c, &client);
    // The text is measured in the control's own font, the one it draws with.
    const FontDc dc(c, reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.dc(), &tm);
    const auto width = [&](std::u16string_view shown) { return dc.TextWidth(shown); };
    int need = 0;  // the width the text needs inside the control
    if (cls == WC_BUTTONW) {
      const LONG type = style & BS_TYPEMASK;
      const int shown = width(scenarios::ShownCaption(text));
      if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX) {
        // A check box needs its caption, the check mark's width at this DPI, and a 4 px gap. At
        // 144 DPI the gap is MulDiv(4, 144, 96) = 6.
        need = shown + GetSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(dpi)) + MulDiv(4, dpi, 96);
      } else if (type == BS_GROUPBOX) {
        // A group box's caption gets 16 px at 96 DPI; at 192 DPI that is 32.
        need = shown + MulDiv(16, dpi, 96);
      } else {
        need = shown + MulDiv(8, dpi, 96);
      }
    } else if (cls == L"Static") {
      // A static with SS_NOPREFIX shows "&" as it is, so its text is measured raw.
      need = (style & SS_NOPREFIX) ? width(text) : width(scenarios::ShownCaption(text));
    } else if (cls == WC_EDITW && !(style & ES_MULTILINE)) {
      need = width(text);
    } else if (cls == WC_TABCONTROLW) {
      // Each tab's label is checked against its own rectangle, both width and font height. The
      // continue below then skips the client-area checks. Labels longer than 32 characters are
      // read shortened.
      for (int i = 0; i < TabCtrl_GetItemCount(c); ++i) {
        wchar_t label[32] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = label;
        item.cchTextMax = 32;
        TabCtrl_GetItem(c, i, &item);
        RECT tab{};
        TabCtrl_GetItemRect(c, i, &tab);
        const std::u16string t = U(label);
        if (width(t) > tab.right - tab.left || tm.tmHeight > tab.bottom - tab.top) {
          clipped.push_back(name + " cuts its tab \"" + StrToUtf8(t) + "\"");
        }
      }
      continue;
    } else {
      continue;  // lists, combo boxes and the status bar show what fits and scroll
    }
    // `client.right` is the client width, since a client rectangle starts at 0,0.
    if (need > client.right) clipped.push_back(name + " cuts its text across");
    if (tm.tmHeight > client.bottom) clipped.push_back(name + " cuts its text downward");
  }
  return clipped;
}

// Every desktop service the logic uses is a fake given `journal`, and `wait` returns at once, so
// the logic's pauses take no time.
ui::Desktop FakeDesktop(FakeJournal& journal) {
  ui::Desktop d;
  d.clipboard = std::make_unique<FakeClipboard>(journal);
  d.keys = std::make_unique<FakeKeySender>(journal);
  d.windows = std::make_unique<FakeWindowSystem>(journal);
  d.esc = std::make_shared<FakeEscKeyState>();
  d.misc = std::make_unique<FakeMisc>();
  d.wait = [](double) {};
  return d;
}

// Drives the Win32 windows of this process for the shared scenarios. Keys are posted as messages
// and each step pumps the loop until its effect can be read back.
class Win32Driver final : public scenarios::Driver {
 public:
  ~Win32Driver() override {
    // Closing only runs when Start made a window. The search window, opened over the main one, is
    // destroyed before it.
    if (window_) {
      window_->logic().Closing();
      search_.reset();
      window_.reset();
    }
  }

  void Start(const scenarios::StartState& state) override {
    TSettings s;
    // As the tool stores them: with the system's separator only.
    s.rootFolder = AddTrailingDelim(U16(fs::path(state.root).make_preferred()));
    s.preFolder = U16(fs::path(state.folder).make_preferred());
    if (state.mainWidth > 0) s.mainWindow = {64, 64, state.mainWidth, 520};
    if (state.treeWidth > 0) s.treePaneWidth = state.treeWidth;
    if (state.listWidth > 0) s.listWidth = state.listWidth;
    TAppFiles files;
    // A portable layout inside the temporary folder; the settings are read from the same file they
    // were saved to.
    files.folder = AddTrailingDelim(U16(app_.path()));
    files.settingsFile = JoinPath(U16(app_.path()), u"glyphgrab.dat");
    files.settingsSource = files.settingsFile;
    files.memoFile = JoinPath(U16(app_.path()), u"Memo.txt");
    files.tempFolder = AddTrailingDelim(JoinPath(U16(app_.path()), u"TEMP"));
    files.portable = true;
    ASSERT_TRUE(SettingsSave(files.settingsFile, s));
    window_ = std::make_unique<MainWindow>(files, FakeDesktop(journal_));
    // Open creates the window itself. A failed ASSERT returns from Start with no logic started.
    ASSERT_TRUE(window_->Open());
    window_->logic().OpenAtStartUp({});
    window_->logic().StartUp();
    window_->Show(SW_SHOWNORMAL);
    ASSERT_TRUE(PumpUntil([&] { return !window_->logic().TreeScanRunning(); }));
    // A further 50 ms lets messages posted as the scan ended be handled before the scenario reads
    // the panes.
    PumpFor(std::chrono::milliseconds(50));
  }
  std::u16string RootCaption() override { return Text(Item(kIdButtonF)); }
  void KeysToFile(scenarios::Keys keys, std::u16string_view name, bool enter) override {
    HWND list = Item(kIdFileList);
    SetFocus(list);
    const auto current = [&] {
      // The current row is the focused item, not a selected one. kSpace depends on this, because
      // there the focus moves while nothing is selected.
      const int row = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
      return row >= 0 ? ItemText(list, row) : u"";
    };
    if (keys == scenarios::Keys::kEnd) {
      Key(list, VK_END);
    } else {
      Key(list, VK_HOME);
      const bool space = keys == scenarios::Keys::kSpace;
      if (space) Key(list, VK_SPACE, true);
      for (int r = 0; r < ListView_GetItemCount(list) && current() != name; ++r) Key(list, VK_DOWN, space);
      if (space) {
        ASSERT_EQ(ListView_GetSelectedCount(list), 0u) << "Ctrl moved the selection";
        Key(list, VK_SPACE);
      }
    }
    ASSERT_EQ(current(), name);
    Rest(list, enter);
  }
  void KeysToFolder(scenarios::Keys keys, const fs::path& folder, bool enter) override {
    HWND tree = Item(kIdTree);
    SetFocus(tree);
    // make_preferred gives the system separator, which is the form the folder tree holds.
    const int target = window_->logic().folderTree().FindFolder(U16(fs::path(folder).make_preferred()));
    ASSERT_GE(target, 0);
    if (keys == scenarios::Keys::kEnd) Key(tree, VK_END);
    // Node numbers are compared as in the folder walk above; 100 presses at most.
    for (int i = 0; i < 100 && keys == scenarios::Keys::kArrows && window_->SelectedNode() != target; ++i) {
      Key(tree, window_->SelectedNode() < target ? VK_DOWN : VK_UP);
    }
    ASSERT_EQ(window_->SelectedNode(), target);
    Rest(tree, enter);
  }
  std::vector<std::u16string> FileNames() override {
    HWND list = Item(kIdFileList);
    std::vector<std::u16string> names;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) names.push_back(ItemText(list, i));
    return names;
  }
  std::optional<std::vector<scenarios::Pane>> TabsFromTree(int count) override {
    SetFocus(Item(kIdTree));
    std::vector<scenarios::Pane> panes;
    for (int i = 0; i < count; ++i) {
      // The Tab goes to whichever control has the focus after the previous key.
      Key(GetFocus(), VK_TAB);
      const HWND focus = GetFocus();
      panes.push_back(focus == Item(kIdTree)       ? scenarios::Pane::kTree
                      : focus == Item(kIdFileList) ? scenarios::Pane::kFiles
                      : focus == Item(kIdLines)    ? scenarios::Pane::kTexts
                                                   : scenarios::Pane::kOther);
    }
    return panes;
  }
  std::vector<std::u16string> Lines() override {
    EXPECT_TRUE(PumpUntil([&] { return !window_->logic().ExtractionRunning(); }));
    HWND list = Item(kIdLines);
    std::vector<std::u16string> lines;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) lines.push_back(ItemText(list, i));
    return lines;
  }
  std::optional<std::pair<int, int>> DateColumn() override {
    HWND list = Item(kIdFileList);
    // The sample is measured on the list's own DC with its font selected in. The old font goes
    // back in before the DC is released.
    HDC dc = GetDC(list);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size{};
    const std::u16string sample(ui::kDateTimeSample);
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(sample.c_str()), static_cast<int>(sample.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return std::pair{ListView_GetColumnWidth(list, ui::kDateColumn), static_cast<int>(size.cx)};
  }
  std::optional<scenarios::MainShape> Shape() override {
    MINMAXINFO limits{};
    // The window's own handler fills ptMinTrackSize with the narrowest width it allows.
    SendMessageW(window_->hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // Converts device pixels back to 96 DPI. At 144 DPI a 450 px pane reads MulDiv(450, 96, 144) =
    // 300.
    const auto at96 = [dpi = static_cast<int>(GetDpiForWindow(window_->hwnd()))](int px) { return MulDiv(px, 96, dpi); };
    return scenarios::MainShape{at96(Width(window_->hwnd())), at96(static_cast<int>(limits.ptMinTrackSize.x)),
                                at96(Width(Item(kIdTree))), at96(Width(Item(kIdFileList))), at96(Width(Item(kIdLines)))};
  }
  void HandOver(const fs::path& path) override {
    const std::u16string text = U16(path);
    // The path is sent as UTF-16 with no terminator, the byte count being twice the length, and
    // tagged kOpenPathTag. SendMessage returns only after the window has handled it.
    COPYDATASTRUCT data{kOpenPathTag, static_cast<DWORD>(text.size() * sizeof(char16_t)),
                        const_cast<char16_t*>(text.data())};
    SendMessageW(window_->hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }
  void Search(std::u16string_view keyword) override {
    OpenSearch();
    HWND search = search_->hwnd();
    for (int i = 0; i < static_cast<int>(ui::kSearchBoxes.size()); ++i) {
      // BM_SETCHECK sets the state without a click notification, unlike the BM_CLICK in
      // ClickSearchBox.
      SendMessageW(GetDlgItem(search, kIdSearchCheck0 + i), BM_SETCHECK, BST_CHECKED, 0);
    }
    const std::u16string text(keyword);
    SendMessageW(GetDlgItem(search, kIdSearchKeyword), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // BM_CLICK presses and releases the start button, so the search starts within this call.
    SendMessageW(GetDlgItem(search, kIdSearchStart), BM_CLICK, 0, 0);
  }
  void EscInSearch() override {
    // The key goes where the focus is; the search window hears it from there.
    PostMessageW(GetFocus() ? GetFocus() : search_->hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    // Handles the posted key before the status is read.
    PumpFor(std::chrono::milliseconds(20));
  }
  std::u16string SearchStatus() override {
    EXPECT_TRUE(PumpUntil([&] { return !search_->logic().Searching(); }));
    return search_->StatusText();
  }
  std::optional<std::u16string> PreviewNote() override { return window_->preview().note(); }
  std::optional<std::u16string> TipOfLine(int row) override {
    // What the list asks its parent for when the pointer rests on the line.
    wchar_t text[1024] = {};
    // Builds the LVN_GETINFOTIP notification the list would send and gives it to the main window.
    // Whatever its handler writes into the buffer comes back, which is empty when it writes
    // nothing.
    NMLVGETINFOTIPW tip{};
    tip.hdr.hwndFrom = Item(kIdLines);
    tip.hdr.idFrom = kIdLines;
    tip.hdr.code = LVN_GETINFOTIPW;
    tip.pszText = text;
    tip.cchTextMax = 1024;
    tip.iItem = row;
    SendMessageW(window_->hwnd(), WM_NOTIFY, kIdLines, reinterpret_cast<LPARAM>(&tip));
    return U(text);
  }
  std::optional<std::u16string> EnterAtTheClearQuestion(std::u16string_view text) override {
    window_->logic().memo().SetText(text);
    MemoWindow memo;
    EXPECT_TRUE(memo.Open(window_->hwnd(), window_->logic()));
    memo.ShowMemo();
    PumpFor(std::chrono::milliseconds(50));
    // The question box runs its own message loop, which runs this thread's timers: one
    // presses Enter in the box once it shows.
    static bool asked;
    asked = false;
    // Every 50 ms the timer looks through this thread's top windows for a visible one of the
    // system dialog class.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
      EnumThreadWindows(
          GetCurrentThreadId(),
          [](HWND w, LPARAM) -> BOOL {
            wchar_t kind[16] = {};
            GetClassNameW(w, kind, 16);
            if (asked || !IsWindowVisible(w) || std::wstring_view(kind) != L"#32770") return TRUE;
            asked = true;
            // Posts Return down and up to the box itself. `asked` stops later ticks from pressing
            // it again.
            PostMessageW(w, WM_KEYDOWN, VK_RETURN, 1);
            PostMessageW(w, WM_KEYUP, VK_RETURN, 0xC0000001);
            return FALSE;
          },
          0);
    });
    // Blocks until the question is answered. The box's own message loop runs the timer meanwhile.
    memo.logic().Button5Click();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(asked);
    return window_->logic().memo().Text();
  }
  std::u16string SearchStatusShown() override {
    OpenSearch();
    return search_->StatusText();
  }
  void ClickSearchBox(std::size_t box) override {
    OpenSearch();
    SendMessageW(GetDlgItem(search_->hwnd(), kIdSearchCheck0 + static_cast<int>(box)), BM_CLICK, 0, 0);
    PumpFor(std::chrono::milliseconds(20));
  }
  std::optional<std::u16string> ResultsHeader() override {
    OpenSearch();
    HWND header = GetDlgItem(search_->hwnd(), kIdSearchResultsHeader);
    return IsWindowVisible(header) ? Text(header) : u"";
  }
  std::optional<bool> OwnedByMain(scenarios::ToolWindow which) override {
    // An owned window: a top window of its own that the system keeps above its owner.
    const auto owned = [&](HWND w) {
      // A top window, not a child, whose owner is the main window.
      return !(GetWindowLongW(w, GWL_STYLE) & WS_CHILD) && GetWindow(w, GW_OWNER) == window_->hwnd();
    };
    if (which == scenarios::ToolWindow::kSearch) {
      OpenSearch();
      return owned(search_->hwnd());
    }
    MemoWindow memo;
    EXPECT_TRUE(memo.Open(window_->hwnd(), window_->logic()));
    memo.ShowMemo();
    // Lets the memo window's show and layout messages be handled before its owner is read.
    PumpFor(std::chrono::milliseconds(50));
    return owned(memo.hwnd());
  }
  std::optional<bool> SearchButtonsShown() override {
    OpenSearch();
    RECT inside{};
    GetClientRect(search_->hwnd(), &inside);
    const auto whole = [&](int id) {
      RECT r{};
      GetWindowRect(GetDlgItem(search_->hwnd(), id), &r);
      MapWindowPoints(nullptr, search_->hwnd(), reinterpret_cast<POINT*>(&r), 2);
      // Both corners are mapped into the search window's client coordinates, and the button must
      // lie wholly inside them.
      return r.left >= inside.left && r.right <= inside.right && r.top >= inside.top && r.bottom <= inside.bottom;
    };
    return whole(kIdSearchStart) && whole(kIdSearchClose);
  }
  std::optional<std::vector<std::string>> ClippedControls(scenarios::Dialog which) override {
    if (which == scenarios::Dialog::kSearch) {
      OpenSearch();
      return ClippedIn(search_->hwnd());
    }
    TSettings settings;
    SettingsDialog dialog(settings);
    EXPECT_TRUE(dialog.Open(window_->hwnd()));
    dialog.logic().FormShow();
    // SW_SHOWNOACTIVATE shows the dialog without taking activation from the main window.
    ShowWindow(dialog.hwnd(), SW_SHOWNOACTIVATE);
    PumpFor(std::chrono::milliseconds(50));
    // The dialog is local, so the controls are checked before it is destroyed on return.
    return ClippedIn(dialog.hwnd());
  }

 private:
  HWND Item(int id) const { return GetDlgItem(window_->hwnd(), id); }
  // A key pressed and let go in `target`, through the message loop as the system sends it;
  // with `ctrl`, while Ctrl is held down.
  static void Key(HWND target, WPARAM vk, bool ctrl = false) {
    BYTE state[256] = {};
    if (ctrl) {
      // A posted key does not change the keyboard's state, which the controls read.
      GetKeyboardState(state);
      state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
      SetKeyboardState(state);
    }
    PostMessageW(target, WM_KEYDOWN, vk, 1);
    PostMessageW(target, WM_KEYUP, vk, 0xC0000001);
    // 20 ms of pumping handles the pair and whatever it posts in turn.
    PumpFor(std::chrono::milliseconds(20));
    if (ctrl) {
      // Ctrl is always left up afterwards, whatever its state was before.
      state[VK_CONTROL] = state[VK_LCONTROL] = 0;
      SetKeyboardState(state);
    }
  }
  // Enter, or the pause after which a selection by key opens.
  static void Rest(HWND pane, bool enter) {
    if (enter) {
      Key(pane, VK_RETURN);
    } else {
      // 150 ms past the delay, so the delayed open has fired before the caller reads the result.
      PumpFor(std::chrono::milliseconds(ui::kKeySelectDelay + 150));
    }
  }
  void OpenSearch() {
    if (!search_) {
      search_ = std::make_unique<SearchWindow>();
      ASSERT_TRUE(search_->Open(window_->hwnd(), window_->logic()));
      // Routes the logic's own request to show the search window to this instance.
      window_->logic().showSearchWindow = [this] { search_->ShowSearch(); };
    }
    search_->ShowSearch();
    // Lets the show and layout messages be handled before the window is read.
    PumpFor(std::chrono::milliseconds(50));
  }

  testing::TempDir app_;
  // Declared before window_, so it is destroyed after the window whose fakes write to it.
  FakeJournal journal_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<SearchWindow> search_;
};

// Each TEST from the macro below calls this, so every scenario gets a new driver and temporary
// folder.
std::unique_ptr<scenarios::Driver> MakeWin32Driver() { return std::make_unique<Win32Driver>(); }

GLYPHGRAB_SCENARIO_TESTS(Win32Scenarios, MakeWin32Driver)

}  // namespace
}  // namespace glyphgrab
