// The scenarios against the windows' logic with recording views: the keys and clicks
// become the events the front ends forward, and what shows is what the logic gave the
// views. Geometry needs widgets and is left to the editions' runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "browse/settings.h"
#include "scenarios.h"
#include "ui/search_logic.h"
#include "ui/ui_fixture.h"

namespace glyphgrab {
namespace {

using testing::FakeSearchView;
using testing::U16;

// Drives the shared scenarios through the window logic alone: each step sets the fake view's
// selection or fields as a front end would, then calls the matching logic handler, and each query
// reads back what the logic gave the recording views. Checks that need real widgets return
// nullopt.
class LogicDriver final : public scenarios::Driver {
 public:
  // The search logic holds a reference to *ui_.logic, so it is destroyed first, before the main
  // logic it points at.
  ~LogicDriver() override {
    search_.reset();
    ui_.logic.reset();
  }

  // The root (with a trailing delimiter) and the starting folder go into the settings file before
  // ui_.Start(), so they are in place when it runs.
  void Start(const scenarios::StartState& state) override {
    TSettings s;
    s.rootFolder = AddTrailingDelim(U16(state.root));
    s.preFolder = U16(state.folder);
    SettingsSave(ui_.Files().settingsFile, s);
    ui_.Start();
  }
  std::u16string RootCaption() override { return ui_.view.rootButton; }
  void KeysToFile(scenarios::Keys keys, std::u16string_view name, bool enter) override {
    // Each key that moves the selection: the logic hears of every move, and the timer
    // that follows the last one opens it.
    const auto& rows = ui_.view.rows;
    const auto select = [&](std::vector<int> selected) {
      ui_.view.selectedRows = std::move(selected);
      ui_.logic->SelectedByKey(ui::SelectPane::kFiles);
    };
    // The row's index; an absent name makes find return end, so target equals rows.size() and the
    // assertion below stops the step.
    const auto target = static_cast<int>(std::find(rows.begin(), rows.end(), name) - rows.begin());
    ASSERT_LT(target, static_cast<int>(rows.size()));
    switch (keys) {
      case scenarios::Keys::kArrows:
        // One selection event per row from the top down to the target, e.g. a target of 2 sends
        // {0}, {1}, then {2}.
        for (int r = 0; r <= target; ++r) select({r});
        break;
      case scenarios::Keys::kEnd:
        // End reaches only the last row, so the named file must be it.
        ASSERT_EQ(target + 1, static_cast<int>(rows.size()));
        select({target});
        break;
      // The empty selection between the two stands for Ctrl+Space clearing the Home row.
      case scenarios::Keys::kSpace:  // Home, Ctrl+Space, then Space on the row
        select({0});
        select({});
        select({target});
        break;
    }
    Rest(ui::SelectPane::kFiles, enter);
  }
  void KeysToFolder(scenarios::Keys keys, const std::filesystem::path& folder, bool enter) override {
    // A negative index means the folder is not in the tree.
    const int target = ui_.logic->folderTree().FindFolder(U16(folder));
    ASSERT_GE(target, 0);
    // End jumps to the last node in one event, which leaves the loop below nothing to do.
    if (keys == scenarios::Keys::kEnd) {
      ASSERT_EQ(static_cast<std::size_t>(target) + 1, ui_.logic->folderTree().size());
      ui_.view.selectedNode = target;
      ui_.logic->SelectedByKey(ui::SelectPane::kTree);
    }
    // Otherwise one node at a time toward the target, the logic told of each move, e.g. from node
    // 1 to node 3 sends events at 2 and 3.
    while (ui_.view.selectedNode != target) {
      ui_.view.selectedNode += ui_.view.selectedNode < target ? 1 : -1;
      ui_.logic->SelectedByKey(ui::SelectPane::kTree);
    }
    Rest(ui::SelectPane::kTree, enter);
  }
  std::vector<std::u16string> FileNames() override { return ui_.view.rows; }
  std::optional<std::vector<scenarios::Pane>> TabsFromTree(int) override { return std::nullopt; }
  std::vector<std::u16string> Lines() override {
    // Waits until extraction stops, so the lines read are complete.
    EXPECT_TRUE(ui_.view.RunUntil([&] { return !ui_.logic->ExtractionRunning(); }));
    return ui_.view.lines;
  }
  std::optional<std::pair<int, int>> DateColumn() override { return std::nullopt; }
  std::optional<scenarios::MainShape> Shape() override { return std::nullopt; }
  void HandOver(const std::filesystem::path& path) override { ui_.logic->OpenPath(U16(path)); }
  void Search(std::u16string_view keyword) override {
    OpenSearch();
    searchView_.checks = {kAllSearchKinds, true, true};
    searchView_.keyword = keyword;
    search_->Button1Click();
  }
  void EscInSearch() override { search_->EscPressed(); }
  std::u16string SearchStatus() override {
    // Waits for the search to finish so the status is final; SearchStatusShown reads it as it
    // stands.
    EXPECT_TRUE(searchView_.RunUntil([&] { return !search_->Searching(); }));
    return searchView_.status;
  }
  std::optional<std::u16string> TipOfLine(int) override { return std::nullopt; }
  std::optional<std::u16string> PreviewNote() override { return ui_.view.previewNote; }
  std::optional<std::u16string> EnterAtTheClearQuestion(std::u16string_view) override { return std::nullopt; }
  std::u16string SearchStatusShown() override {
    OpenSearch();
    return searchView_.status;
  }
  void ClickSearchBox(std::size_t box) override {
    OpenSearch();
    const ui::SearchBox& b = ui::kSearchBoxes[box];
    // Flips the chosen box within the view's checks, then tells the search logic.
    b.Set(searchView_.checks, !b.On(searchView_.checks));
    search_->ChecksChanged();
  }
  std::optional<std::u16string> ResultsHeader() override { return std::nullopt; }
  std::optional<bool> OwnedByMain(scenarios::ToolWindow) override { return std::nullopt; }
  std::optional<bool> SearchButtonsShown() override { return std::nullopt; }
  std::optional<std::vector<std::string>> ClippedControls(scenarios::Dialog) override { return std::nullopt; }

 private:
  void OpenSearch() {
    // Made on first use and kept, so the checks and state carry over between steps.
    if (search_) return;
    search_ = std::make_unique<ui::SearchLogic>(searchView_, *ui_.logic);
    search_->Init();
  }
  void Rest(ui::SelectPane pane, bool enter) {
    // Enter opens at once; otherwise the moves must have started the key-select timer, and its
    // firing is called by hand.
    if (enter) {
      ui_.logic->EnterPressed(pane);
    } else {
      ASSERT_NE(ui_.view.keySelectTimer, 0);
      ui_.logic->KeySelectTimer();
    }
  }

  testing::UiFixture ui_;
  FakeSearchView searchView_;
  std::unique_ptr<ui::SearchLogic> search_;
};

std::unique_ptr<scenarios::Driver> MakeLogicDriver() { return std::make_unique<LogicDriver>(); }

GLYPHGRAB_SCENARIO_TESTS(LogicScenarios, MakeLogicDriver)

}  // namespace
}  // namespace glyphgrab
