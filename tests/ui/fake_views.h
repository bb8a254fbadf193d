// Recording views for the windows' logic: every call a test may ask about is kept, the
// boxes answer as told, and posted tasks wait in a queue until the test runs them (the
// window thread is the test's thread).
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/main_view.h"
#include "ui/memo_view.h"
#include "ui/search_view.h"
#include "ui/settings_view.h"

namespace glyphgrab::testing {

// One recorded dialog, its kind and text; the defaulted == lets a test compare a whole vector of
// boxes with EXPECT_EQ.
struct Box {
  enum Kind { kMessage, kError, kRetry, kYesNo } kind;
  std::u16string text;
  bool operator==(const Box&) const = default;
};

// Implements the calls that every view shares on top of the view interface given as View. Calls
// are recorded in public fields that tests read and set directly. Only the task queue is locked,
// because Post may be called from a worker thread while the test thread drains it.
template <class View>
class FakeWindow : public View {
 public:
  void SetStatus(std::u16string_view text) override { status = text; }
  void Beep() override { ++beeps; }
  void Message(std::u16string_view text) override { boxes.push_back({Box::kMessage, std::u16string(text)}); }
  void Error(std::u16string_view text) override { boxes.push_back({Box::kError, std::u16string(text)}); }
  // The box is recorded first, then onRetry runs while the question is up, so a test can remove
  // the cause before the answer is given.
  bool AskRetry(std::u16string_view text) override {
    boxes.push_back({Box::kRetry, std::u16string(text)});
    if (onRetry) onRetry();
    // Compares the old value, then decrements. With retryAnswers = 1 the first call returns true
    // (1 > 0) and the second returns false (0 > 0). The count keeps falling below zero and every
    // later call returns false.
    return retryAnswers-- > 0;
  }
  // The push is locked and the notify comes after the lock is released. onPost runs unlocked on
  // the posting thread, so it may call Queued or Post itself without deadlocking on the
  // non-recursive mutex.
  void Post(std::function<void()> task) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(task));
    }
    posted_.notify_all();
    if (onPost) onPost();
  }
  // Called on the posting thread after each post: a test's way to act at a point of a
  // worker's run.
  std::function<void()> onPost;

  // Waits until at least `count` tasks are queued (or a few seconds went by).
  bool WaitForPosts(std::size_t count = 1) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is checked before any wait, so tasks already queued return at once. The result
    // is false only when ten seconds pass with fewer than count tasks queued.
    return posted_.wait_for(lock, std::chrono::seconds(10), [&] { return queue_.size() >= count; });
  }
  std::size_t Queued() {
    // Locked because a worker may be pushing at the same moment.
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
  }
  // Runs the queued tasks, and those they post, until the queue is empty.
  void RunPosted() {
    // Each task is taken out under the lock but run with the lock released. A task that posts
    // again can then reach the queue, and this same loop picks the new task up.
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.empty()) return;
        task = std::move(queue_.front());
        queue_.pop_front();
      }
      task();
    }
  }
  // Runs posted tasks as they come until `done` holds.
  template <class Done>
  bool RunUntil(Done done) {
    // After ten seconds the method gives up and returns false with done still unmet; nothing is
    // thrown.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      // The deadline is checked before each drain, so a condition that is never met ends the loop
      // with false.
      if (std::chrono::steady_clock::now() > end) return false;
      RunPosted();
      // Sleeps only while still waiting, which gives worker threads time to post without a busy
      // spin.
      if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  std::u16string status;
  int beeps = 0;
  std::vector<Box> boxes;
  // Counts down on each retry question and goes negative once it is used up.
  int retryAnswers = 0;  // how many retry questions are answered "retry"
  std::function<void()> onRetry;  // runs while a retry question is up

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> queue_;
};

// Getters return whatever the test put in the fields, and setters store into them. A test plays
// the user by writing selectedNode, selectedRows, currentLine or filter before calling an event of
// the logic.
class FakeMainView final : public FakeWindow<ui::MainView> {
 public:
  std::u16string StatusText() const override { return status; }
  void Enable(ui::MainControl control, bool on) override { enabled[control] = on; }
  void SetFolderLabel(std::u16string_view text) override { label = text; }
  void SetRootButtonText(std::u16string_view text) override { rootButton = text; }
  void FocusRootButton() override { focus = u"root button"; }
  void SetTreeVisible(bool visible) override { treeVisible = visible; }
  // Keeps only the node count and resets expansion and selection, as a freshly filled tree would
  // be.
  void ShowTree(const FolderTree& tree) override {
    treeNodes = tree.size();
    treeExpanded = false;
    selectedNode = -1;
  }
  void ExpandTree() override { treeExpanded = true; }
  void SelectNode(int index) override {
    selectedNode = index;
    focus = u"tree";
  }
  int SelectedNode() const override { return selectedNode; }
  int FilterIndex() const override { return filter; }
  void SetFilterIndex(int index) override { filter = index; }
  // Keeps only the row names, and drops the row selection as a new list does.
  void ShowFileRows(const std::vector<FileListRow>& fileRows) override {
    rows.clear();
    for (const FileListRow& row : fileRows) rows.push_back(row.name);
    selectedRows.clear();
  }
  std::vector<int> SelectedFileRows() const override { return selectedRows; }
  void SelectFileRow(int row) override { selectedRows = {row}; }
  void ShowLines(const std::vector<std::u16string>& shownLines) override {
    lines = shownLines;
    // Counts the calls, so a test can check that one extraction redrew the list only once.
    ++linesShown;
    currentLine = -1;
    selectedLines.clear();
  }
  int CurrentLine() const override { return currentLine; }
  std::vector<int> SelectedLines() const override { return selectedLines; }
  void SetBusyCursor(bool busy) override { busyCursor = busy; }
  void ShowPreviewPane(bool visible) override { previewShown = visible; }
  void SetPreviewDrawing(std::shared_ptr<const RenderModel> drawing) override { preview = std::move(drawing); }
  void SetPreviewMark(const std::u16string& text) override { mark = text; }
  void SetPreviewNote(std::u16string_view text) override { previewNote = text; }
  // ApplyLayout records what the logic applied. StoreLayout hands back storedWindow ({10, 20, 700,
  // 500}) and leaves the preview settings untouched, so a saved file shows which geometry came
  // from the view.
  void ApplyLayout(const TSettings& settings, const TPreviewSettings& previewSettings) override {
    appliedWindow = settings.mainWindow;
    previewShown = previewSettings.visible;
  }
  void StoreLayout(TSettings& settings, TPreviewSettings&) override { settings.mainWindow = storedWindow; }
  // Records the title and returns chosenFolder, which stays empty unless a test sets it.
  std::u16string ChooseFolder(std::u16string_view title, std::u16string_view) override {
    chooseTitle = title;
    return chosenFolder;
  }
  void ShowSettingsDialog() override { ++settingsDialogs; }
  bool IsShown() const override { return shown; }
  // Timers are recorded by their interval and a stop writes 0, so 0 means the timer is not
  // running.
  void StartKeySelectTimer(int milliseconds) override { keySelectTimer = milliseconds; }
  void StopKeySelectTimer() override { keySelectTimer = 0; }
  void StartMemoSaveTimer(int milliseconds) override { memoTimer = milliseconds; }
  void StopMemoSaveTimer() override { memoTimer = 0; }

  bool Enabled(ui::MainControl control) const {
    const auto it = enabled.find(control);
    // A control never passed to Enable counts as enabled; only an explicit false turns it off.
    return it == enabled.end() || it->second;  // controls start enabled
  }

  std::map<ui::MainControl, bool> enabled;
  std::u16string label, rootButton, focus, chosenFolder, chooseTitle;
  bool treeVisible = true, treeExpanded = false;
  std::size_t treeNodes = 0;
  int selectedNode = -1;
  int filter = 0;
  std::vector<std::u16string> rows;
  std::vector<int> selectedRows;
  std::vector<std::u16string> lines;
  int linesShown = 0;
  int currentLine = -1;
  std::vector<int> selectedLines;
  bool busyCursor = false;
  bool previewShown = false;
  std::shared_ptr<const RenderModel> preview;
  std::u16string mark, previewNote;
  TWindowGeometry appliedWindow, storedWindow{10, 20, 700, 500};
  int settingsDialogs = 0;
  bool shown = true;
  int memoTimer = 0;
  int keySelectTimer = 0;  // running when not 0
};

// Unlike the other fakes, every status text is kept in order together with the results shown at
// that moment.
class FakeSearchView final : public FakeWindow<ui::SearchView> {
 public:
  std::u16string Keyword() const override { return keyword; }
  void ShowHistory(const std::vector<std::u16string>& entries, std::u16string_view text) override {
    history = entries;
    keyword = text;
  }
  void ShowChecks(const SearchOptions& on) override { checks = on; }
  SearchOptions Checks() const override { return checks; }
  void Enable(ui::SearchControl control, bool on) override { enabled[control] = on; }
  void ClearResults() override { results.clear(); }
  void AddResult(std::u16string_view line) override { results.emplace_back(line); }
  int CurrentResult() const override { return currentResult; }
  void Place(const TWindowGeometry& g) override { placed = g; }
  // Returns the fixed geometry {5, 6, 300, 400} whatever Place received; placed records only what
  // the logic asked for.
  TWindowGeometry Geometry() const override { return geometry; }
  // Every status text in turn, with the result lines shown when it came.
  void SetStatus(std::u16string_view text) override {
    FakeWindow::SetStatus(text);
    // The snapshot copies results as they are now, so later AddResult calls do not change earlier
    // entries.
    statuses.push_back({std::u16string(text), results});
  }

  struct Shown {
    std::u16string status;
    std::vector<std::u16string> results;
  };
  std::vector<Shown> statuses;
  std::u16string keyword;
  std::vector<std::u16string> history;
  // Starts from ui::kNoSearchBoxes until the logic calls ShowChecks.
  SearchOptions checks = ui::kNoSearchBoxes;
  std::map<ui::SearchControl, bool> enabled;
  std::vector<std::u16string> results;
  int currentResult = -1;
  TWindowGeometry placed, geometry{5, 6, 300, 400};
};

// Place and Geometry share placed here, so a geometry set by the logic reads back unchanged.
class FakeMemoView final : public FakeWindow<ui::MemoView> {
 public:
  void SetEditText(std::u16string_view text) override { edit = text; }
  std::u16string EditText() const override { return edit; }
  std::u16string EditSelection() const override { return editSelection; }
  void FocusEdit() override { editFocused = true; }
  int Page() const override { return page; }
  void SetPage(int p) override { page = p; }
  // A new set of lines drops the selection and the current line, as a refilled list would.
  void ShowSelectionLines(const std::vector<std::u16string>& shown) override {
    lines = shown;
    selected.clear();
    current = -1;
  }
  std::vector<int> SelectedLines() const override { return selected; }
  int CurrentLine() const override { return current; }
  // Records a kYesNo box and answers with yes, true by default, every time; unlike AskRetry there
  // is no countdown.
  bool AskYesNo(std::u16string_view text) override {
    boxes.push_back({Box::kYesNo, std::u16string(text)});
    return yes;
  }
  // Showing always unhides the window and counts the call, so repeated presents can be told apart.
  void Present() override {
    hidden = false;
    ++presented;
  }
  void Hide() override { hidden = true; }
  void Place(const TWindowGeometry& g) override { placed = g; }
  TWindowGeometry Geometry() const override { return placed; }

  std::u16string edit, editSelection;
  bool editFocused = false;
  // Starts on the edit page until the logic switches it.
  int page = ui::kMemoEditPage;
  std::vector<std::u16string> lines;
  std::vector<int> selected;
  int current = -1;
  bool yes = true, hidden = false;
  int presented = 0;
  TWindowGeometry placed;
};

class FakeSettingsView final : public FakeWindow<ui::SettingsView> {
 public:
  // Options are stored and returned whole; the array is value-initialized to all false.
  void ShowOptions(const std::array<bool, ui::kExtractOptionCount>& on) override { options = on; }
  std::array<bool, ui::kExtractOptionCount> Options() const override { return options; }
  void SetProfileNumber(int number) override { profileNumber = number; }
  int ProfileNumber() const override { return profileNumber; }
  void SetTab(int t) override { tab = t; }
  void ShowProfile(const ui::ProfileFields& shown) override { fields = shown; }
  ui::ProfileFields Profile() const override { return fields; }
  void FocusWait() override { waitFocused = true; }
  void Accept() override { accepted = true; }
  void Reject() override { rejected = true; }

  std::array<bool, ui::kExtractOptionCount> options{};
  // -1 means the logic has not set a profile or a tab yet.
  int profileNumber = -1, tab = -1;
  ui::ProfileFields fields;
  bool waitFocused = false, accepted = false, rejected = false;
};

}  // namespace glyphgrab::testing
