// What a user does in the tool's windows and what they must then show, written once and
// run against every edition's windows: the widget-free logic with recording views, the
// Qt windows (offscreen) and the Win32 windows (under Wine). A driver turns the user's
// keys and clicks into its windows' events and reads back what they show.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/jww_builder.h"
#include "fixtures/temp_dir.h"
#include "util/codepage.h"
#include "ui/pane_widths.h"
#include "ui/search_logic.h"
#include "ui/window_rules.h"
#include "util/paths.h"

namespace glyphgrab::scenarios {

namespace fs = std::filesystem;

// How the tool was left at its last close.
struct StartState {
  fs::path root, folder;
  int mainWidth = 0;  // the main window's width; 0 leaves the default
  int treeWidth = 0, listWidth = 0;  // the side panes'; 0 leaves the defaults
};

// The main window's width and its panes', in 96-DPI pixels.
struct MainShape {
  int window = 0, minimum = 0;  // its width and the narrowest it allows
  int tree = 0, files = 0, texts = 0;
};

// Where the keyboard focus is.
enum class Pane { kTree, kFiles, kTexts, kOther };
enum class Dialog { kSettings, kSearch };
enum class ToolWindow { kSearch, kMemo };

// How the keys reach a row of the file list or a node of the folder tree.
enum class Keys {
  kArrows,  // Home, then the down arrow (the file list) or the arrows (the tree) to it
  kEnd,     // End, to the last one
  kSpace,   // the file list: Home, Ctrl+Space to take the row off, Ctrl+down arrow to
            // it, leaving the selection as it is, then Space to select it
};

class Driver {
 public:
  virtual ~Driver() = default;
  // Starts the tool as `state` left it and waits for the folder scan and the file list.
  virtual void Start(const StartState& state) = 0;
  // The folder button's caption as the user reads it (a mnemonic's "&" not shown).
  virtual std::u16string RootCaption() = 0;
  // The keys `keys` in the file list until `name` is the current row; then Enter, or
  // without it the pause after which a selection by key opens.
  virtual void KeysToFile(Keys keys, std::u16string_view name, bool enter) = 0;
  // The keys `keys` (not kSpace) in the folder tree until `folder` is the current node;
  // then Enter or the pause, as above.
  virtual void KeysToFolder(Keys keys, const fs::path& folder, bool enter) = 0;
  // The file list's names.
  virtual std::vector<std::u16string> FileNames() = 0;
  // Where the focus goes from the folder tree with each of `count` Tab keys; none
  // without widgets.
  virtual std::optional<std::vector<Pane>> TabsFromTree(int count) = 0;
  // The text list once the running extraction has ended.
  virtual std::vector<std::u16string> Lines() = 0;
  // The date column's width and a date and time's in the list's font; none without
  // widgets.
  virtual std::optional<std::pair<int, int>> DateColumn() = 0;
  virtual std::optional<MainShape> Shape() = 0;
  // A later start of the tool with `path`: handed to this window.
  virtual void HandOver(const fs::path& path) = 0;
  // Opens the search window, ticks every file type and both modes, types `keyword` and
  // clicks 検索開始.
  virtual void Search(std::u16string_view keyword) = 0;
  // Esc in the search window.
  virtual void EscInSearch() = 0;
  // The search window's status once its search has ended.
  virtual std::u16string SearchStatus() = 0;
  // The tip the text list shows over its line `row`, empty for none; none without
  // widgets.
  virtual std::optional<std::u16string> TipOfLine(int row) = 0;
  // With `memo` in the memo, 全消去 in the memo window and Enter at the question it asks,
  // in the edition's own question box; then the memo. None without one.
  virtual std::optional<std::u16string> EnterAtTheClearQuestion(std::u16string_view memo) = 0;
  // The note the preview pane shows over the drawing, empty for none; none without
  // widgets.
  virtual std::optional<std::u16string> PreviewNote() = 0;
  // The search window's status line as it is now, the window opened if it was not.
  virtual std::u16string SearchStatusShown() = 0;
  // Clicks the search window's box `box` (of kSearchBoxes) as a user does, the window
  // opened if it was not.
  virtual void ClickSearchBox(std::size_t box) = 0;
  // The header the opened search window shows above its results, empty when hidden;
  // none without widgets.
  virtual std::optional<std::u16string> ResultsHeader() = 0;
  // Whether the tool window `which`, opened, is one of the main window's own, which the
  // system keeps above it; none without widgets.
  virtual std::optional<bool> OwnedByMain(ToolWindow which) = 0;
  // Whether the opened search window shows both its buttons whole; none without widgets.
  virtual std::optional<bool> SearchButtonsShown() = 0;
  // The controls of the opened window that leave it or cut their text, each named with
  // its text and what is wrong; none without widgets.
  virtual std::optional<std::vector<std::string>> ClippedControls(Dialog which) = 0;
};

// Reads a caption as a control with mnemonics shows it.
inline std::u16string ShownCaption(std::u16string_view caption) {
  std::u16string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

inline std::u16string Name(const fs::path& p) { return NativeToPath(p.filename().string()); }

// root/a holds two text files, root/b a third.
struct Files {
  testing::TempDir dir;
  fs::path root = dir.MakeDir("root");
  fs::path a = dir.MakeDir("root/a");
  fs::path b = dir.MakeDir("root/b");

  Files() {
    dir.Write("root/a/one.txt", "first line\r\n");
    dir.Write("root/a/two.txt", "second file\r\n");
    dir.Write("root/b/three.txt", "third file\r\n");
  }
};

// A selection made with the keys opens a file as a click does once they rest; Enter opens
// it at once. Each row opens another file than the row before.
inline void ArrowKeysExtract(Driver& d) {
  struct Row {
    Keys keys;
    std::u16string_view file;
    bool enter;
  };
  const Row rows[] = {
      {Keys::kArrows, u"two.txt", false},
      {Keys::kArrows, u"one.txt", true},
      {Keys::kEnd, u"two.txt", false},
      {Keys::kArrows, u"one.txt", false},
      {Keys::kSpace, u"two.txt", false},
  };
  Files f;
  d.Start({f.root, f.a});
  for (const Row& row : rows) {
    SCOPED_TRACE(StrToUtf8(row.file) + " by keys " + std::to_string(static_cast<int>(row.keys)) +
                 (row.enter ? " and Enter" : " and a pause"));
    d.KeysToFile(row.keys, row.file, row.enter);
    const std::vector<std::u16string> lines = d.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), u"【" + std::u16string(row.file) + u"】");
    // One file opened, not the one before it as well.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::u16string& l) { return l.rfind(u"【", 0) == 0; }), 1);
  }
}

// A selection made with the keys opens a folder as a click does once they rest; Enter
// opens it at once.
inline void ArrowKeysOpenFolders(Driver& d) {
  Files f;
  const std::vector<std::u16string> inA{u"one.txt", u"two.txt"}, inB{u"three.txt"};
  struct Row {
    Keys keys;
    const fs::path& folder;
    bool enter;
    const std::vector<std::u16string>& files;
  };
  const Row rows[] = {
      {Keys::kArrows, f.b, false, inB},
      {Keys::kArrows, f.a, true, inA},
      {Keys::kEnd, f.b, false, inB},
  };
  d.Start({f.root, f.a});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.folder.string() + " by keys " + std::to_string(static_cast<int>(row.keys)) +
                 (row.enter ? " and Enter" : " and a pause"));
    d.KeysToFolder(row.keys, row.folder, row.enter);
    EXPECT_EQ(d.FileNames(), row.files);
  }
}

// Tab goes from pane to pane (tree, file list, text list, on), never from cell to cell.
inline void TabMovesBetweenPanes(Driver& d) {
  Files f;
  d.Start({f.root, f.a});
  const auto focus = d.TabsFromTree(3);
  if (!focus) GTEST_SKIP() << "no widgets";
  EXPECT_EQ(*focus, (std::vector<Pane>{Pane::kFiles, Pane::kTexts, Pane::kOther}));
}

// A root folder named with "&" shows as itself on the folder button.
inline void AmpersandRootCaption(Driver& d) {
  Files f;
  const fs::path root = f.dir.MakeDir("A&B");
  f.dir.Write("A&B/x.txt", "x\r\n");
  d.Start({root, root});
  const std::u16string shown = ShownCaption(d.RootCaption());
  EXPECT_NE(shown.find(u"A&B"), std::u16string::npos) << std::string(shown.begin(), shown.end());
}

// A first start's date column shows a date and time whole.
inline void DateColumnWidth(Driver& d) {
  Files f;
  d.Start({f.root, f.a});
  const auto date = d.DateColumn();
  if (!date) GTEST_SKIP() << "no widgets";
  EXPECT_GE(date->first, date->second);
}

// A window saved narrower than its side panes keeps its size; the side panes give up
// width and all three stay in the window.
inline void NarrowWindow(Driver& d) {
  Files f;
  d.Start({f.root, f.a, 300, 300, 400});
  const auto shape = d.Shape();
  if (!shape) GTEST_SKIP() << "no widgets";
  EXPECT_EQ(shape->window, std::max(300, shape->minimum));
  EXPECT_LE(shape->tree + shape->files + shape->texts, shape->window);
  EXPECT_LT(shape->tree, 300);
  EXPECT_LT(shape->texts, 400);
  EXPECT_GE(shape->tree, ui::kMinSidePane - 2);
  EXPECT_GE(shape->texts, ui::kMinSidePane - 2);
}

// Esc in the search window stops a running search and says so.
inline void EscStopsSearch(Driver& d) {
  Files f;
  // Enough files that a loaded machine cannot end the search before the Esc arrives.
  for (int i = 0; i < 2000; ++i) f.dir.Write("root/b/many" + std::to_string(i) + ".txt", "nothing here\r\n");
  d.Start({f.root, f.a});
  d.Search(u"needle");
  d.EscInSearch();
  // A note on the search index may follow (a cache left by an older build is rebuilt).
  EXPECT_TRUE(d.SearchStatus().starts_with(u"《ESC:中断しました》")) << StrToUtf8(d.SearchStatus());
}

// A drawing cut short is said to be so right under its header line and in the preview
// pane; the texts read before the damage follow.
inline void ADamagedDrawingIsSaidToBeSo(Driver& d) {
  Files f;
  const std::vector<std::uint8_t> whole = testing::DrawingWithTexts({"first", "second", "third"});
  f.dir.Write("root/a/cut.jww", std::vector<std::uint8_t>(whole.begin(), whole.end() - 12));
  d.Start({f.root, f.a});
  d.KeysToFile(Keys::kArrows, u"cut.jww", true);
  const std::vector<std::u16string> lines = d.Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], u"【cut.jww】");
  EXPECT_EQ(lines[1].rfind(u"※ファイルが壊れています", 0), 0u) << StrToUtf8(lines[1]);
  EXPECT_EQ(lines[3], u"first");
  EXPECT_EQ(d.PreviewNote().value_or(lines[1]), lines[1]);
}

// At a first start the text list is narrow: a line it cuts shows whole in its tip, a
// line shown whole has none.
inline void ACutLineShowsWholeInItsTip(Driver& d) {
  Files f;
  const std::string longLine(120, 'w');
  f.dir.Write("root/a/long.txt", "short\r\n" + longLine + "\r\n");
  d.Start({f.root, f.a});
  d.KeysToFile(Keys::kArrows, u"long.txt", true);
  const std::vector<std::u16string> lines = d.Lines();
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_EQ(lines[2], std::u16string(longLine.begin(), longLine.end()));
  const auto tip = d.TipOfLine(1);
  if (!tip) GTEST_SKIP() << "no widgets";
  EXPECT_EQ(*tip, u"");
  EXPECT_EQ(d.TipOfLine(2), lines[2]);
}

// Enter pressed by habit at the question before the memo is wiped keeps the memo: the
// question's default is いいえ.
inline void EnterAtTheClearQuestionKeepsTheMemo(Driver& d) {
  Files f;
  d.Start({f.root, f.a});
  const auto memo = d.EnterAtTheClearQuestion(u"keep\r\nthese");
  if (!memo) GTEST_SKIP() << "no question box";
  EXPECT_EQ(*memo, u"keep\r\nthese");
}

// A first start has no box ticked: the search window says where to tick until a file
// type and a mode are ticked, and says it again when one of them is taken off.
inline void TicksHintFollowsTheBoxes(Driver& d) {
  Files f;
  d.Start({f.root, f.a});
  EXPECT_EQ(d.SearchStatusShown(), ui::kNoTicksHint);
  const std::size_t txt = ui::SearchBoxOf(FileKind::kTxt), names = ui::SearchBoxOf(&SearchOptions::names);
  d.ClickSearchBox(txt);
  EXPECT_EQ(d.SearchStatusShown(), ui::kNoTicksHint);
  d.ClickSearchBox(names);
  EXPECT_EQ(d.SearchStatusShown(), u"");
  d.ClickSearchBox(txt);
  EXPECT_EQ(d.SearchStatusShown(), ui::kNoTicksHint);
}

// A file handed over by a later start opens in the running window.
inline void SecondStartHandsOver(Driver& d) {
  Files f;
  d.Start({f.root, f.a});
  d.HandOver(f.b / "three.txt");
  const std::vector<std::u16string> lines = d.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), u"【three.txt】");
}

// The search window says above its results what the number after ":" is.
inline void ResultsHeaderExplainsTheNumber(Driver& d) {
  Files f;
  d.Start({f.root, f.a});
  const auto header = d.ResultsHeader();
  if (!header) GTEST_SKIP() << "no widgets";
  EXPECT_EQ(*header, ui::kResultsHeader);
  EXPECT_NE(header->find(u":フォルダツリーでのフォルダ番号"), std::u16string::npos);
}

// The search and memo windows stay above the main window: they are its own windows.
inline void ToolWindowsStayAboveTheMainWindow(Driver& d) {
  Files f;
  d.Start({f.root, f.a});
  for (ToolWindow which : {ToolWindow::kSearch, ToolWindow::kMemo}) {
    const auto owned = d.OwnedByMain(which);
    if (!owned) GTEST_SKIP() << "no widgets";
    EXPECT_TRUE(*owned) << (which == ToolWindow::kSearch ? "search" : "memo");
  }
}

// The search window opens wide enough for its buttons.
inline void SearchWindowShowsItsButtons(Driver& d) {
  Files f;
  d.Start({f.root, f.a});
  const auto shown = d.SearchButtonsShown();
  if (!shown) GTEST_SKIP() << "no widgets";
  EXPECT_TRUE(*shown);
}

// The settings dialog and the search window show every control whole, at any DPI.
inline void DialogsShowEveryControlWhole(Driver& d) {
  Files f;
  d.Start({f.root, f.a});
  for (Dialog which : {Dialog::kSettings, Dialog::kSearch}) {
    const auto clipped = d.ClippedControls(which);
    if (!clipped) GTEST_SKIP() << "no widgets";
    EXPECT_EQ(*clipped, std::vector<std::string>{}) << (which == Dialog::kSettings ? "settings" : "search");
  }
}

}  // namespace glyphgrab::scenarios

// Every scenario as a test of `Suite`; `MAKE` makes a fresh driver.
#define GLYPHGRAB_SCENARIO_TESTS(Suite, MAKE)                                                  \
  TEST(Suite, ArrowKeysExtract) { glyphgrab::scenarios::ArrowKeysExtract(*MAKE()); }             \
  TEST(Suite, ArrowKeysOpenFolders) { glyphgrab::scenarios::ArrowKeysOpenFolders(*MAKE()); }     \
  TEST(Suite, TabMovesBetweenPanes) { glyphgrab::scenarios::TabMovesBetweenPanes(*MAKE()); }     \
  TEST(Suite, AmpersandRootCaption) { glyphgrab::scenarios::AmpersandRootCaption(*MAKE()); }     \
  TEST(Suite, DateColumnWidth) { glyphgrab::scenarios::DateColumnWidth(*MAKE()); }               \
  TEST(Suite, NarrowWindow) { glyphgrab::scenarios::NarrowWindow(*MAKE()); }                     \
  TEST(Suite, EscStopsSearch) { glyphgrab::scenarios::EscStopsSearch(*MAKE()); }                 \
  TEST(Suite, SecondStartHandsOver) { glyphgrab::scenarios::SecondStartHandsOver(*MAKE()); }     \
  TEST(Suite, ADamagedDrawingIsSaidToBeSo) { glyphgrab::scenarios::ADamagedDrawingIsSaidToBeSo(*MAKE()); } \
  TEST(Suite, ACutLineShowsWholeInItsTip) { glyphgrab::scenarios::ACutLineShowsWholeInItsTip(*MAKE()); } \
  TEST(Suite, EnterAtTheClearQuestionKeepsTheMemo) { glyphgrab::scenarios::EnterAtTheClearQuestionKeepsTheMemo(*MAKE()); } \
  TEST(Suite, TicksHintFollowsTheBoxes) { glyphgrab::scenarios::TicksHintFollowsTheBoxes(*MAKE()); } \
  TEST(Suite, ResultsHeaderExplainsTheNumber) { glyphgrab::scenarios::ResultsHeaderExplainsTheNumber(*MAKE()); } \
  TEST(Suite, ToolWindowsStayAboveTheMainWindow) { glyphgrab::scenarios::ToolWindowsStayAboveTheMainWindow(*MAKE()); } \
  TEST(Suite, SearchWindowShowsItsButtons) { glyphgrab::scenarios::SearchWindowShowsItsButtons(*MAKE()); } \
  TEST(Suite, DialogsShowEveryControlWhole) { glyphgrab::scenarios::DialogsShowEveryControlWhole(*MAKE()); }
