// The scenarios against the Qt windows on the offscreen platform: keys and clicks go
// through QTest to the widgets, and what shows is read from them.
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

#include <gtest/gtest.h>

#include "browse/settings.h"
#include "gui/gui_fixture.h"
#include "gui/qt/drawing_preview.h"
#include "gui/qt/memo_window.h"
#include "gui/qt/search_window.h"
#include "gui/qt/settings_dialog.h"
#include "gui/qt/qt_view.h"
#include "scenarios.h"
#include "ui/main_logic.h"

namespace glyphgrab {
namespace {

using testing::U16;
namespace fs = std::filesystem;

// What a person sees wrong in `top`'s controls: one leaving the window, or a caption cut
// by its control's width or height.
std::vector<std::string> ClippedIn(QWidget* top) {
  std::vector<std::string> clipped;
  const QRect inside = top->rect();
  // findChildren searches recursively, so controls inside group boxes and nested layouts are
  // checked as well as direct children.
  for (QWidget* w : top->findChildren<QWidget*>()) {
    // The parts of a combo box or a tab bar are theirs to place.
    if (!w->isVisible() || qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QTabBar*>(w->parentWidget())) continue;
    const auto* button = qobject_cast<QAbstractButton*>(w);
    const auto* label = qobject_cast<QLabel*>(w);
    const auto* edit = qobject_cast<QLineEdit*>(w);
    // Any other widget kind is skipped, so lists, tables and plain containers never add an entry.
    if (!button && !label && !edit && !qobject_cast<QComboBox*>(w) && !qobject_cast<QTabBar*>(w)) continue;
    // Combo boxes and tab bars take no text here, so their name shows empty quotes.
    const QString text = button ? button->text() : label ? label->text() : edit ? edit->text() : QString();
    // For example, a QPushButton captioned OK is named QPushButton "OK" in the messages.
    const std::string name = std::string(w->metaObject()->className()) + " \"" + text.toStdString() + "\"";
    // The control's rectangle is mapped into the top widget's coordinates, so a control even 1 px
    // past an edge fails the containment check.
    if (!inside.contains(QRect(w->mapTo(top, QPoint(0, 0)), w->size()))) clipped.push_back(name + " leaves the window");
    // minimumSizeHint is the smallest size the style gives for showing the caption whole. A button
    // 60 px wide whose hint is 72 px gets this entry. Line edits are only checked for leaving the
    // window.
    if ((button || label) && w->minimumSizeHint().width() > w->width()) clipped.push_back(name + " cuts its text across");
    if ((button || label) && w->minimumSizeHint().height() > w->height()) {
      clipped.push_back(name + " cuts its text downward");
    }
  }
  return clipped;
}

// Drives the Qt main window and its tool windows for the shared scenarios. Each test gets a fresh
// instance that owns a temporary app folder, the probe handed to the test desktop and boxes, and
// the windows.
class QtDriver final : public scenarios::Driver {
 public:
  // search_ goes first because it was given the main window as its Qt parent. Destroying the main
  // window first would delete the search window out from under search_.
  ~QtDriver() override {
    search_.reset();
    if (window_) window_->Closing();
    window_.reset();
  }

  // Start writes the settings the window reads, builds and shows the window, then waits out the
  // folder scan. It returns early if any ASSERT fails.
  void Start(const scenarios::StartState& state) override {
    TSettings s;
    s.rootFolder = AddTrailingDelim(U16(state.root));
    s.preFolder = U16(state.folder);
    // Left and top 64 px, height 520 px. Only the width comes from the scenario.
    if (state.mainWidth > 0) s.mainWindow = {64, 64, state.mainWidth, 520};
    if (state.treeWidth > 0) s.treePaneWidth = state.treeWidth;
    if (state.listWidth > 0) s.listWidth = state.listWidth;
    // The settings are saved under the same temporary folder that TestAppFiles is given, before
    // the window exists.
    ASSERT_TRUE(SettingsSave(U16(app_.path() / "glyphgrab.dat"), s));
    window_ = std::make_unique<gui::MainWindow>(testing::TestAppFiles(app_.path()), testing::TestDesktop(probe_),
                                                testing::TestBoxes(probe_));
    window_->OpenAtStartUp({});
    window_->StartUp();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // qWaitFor processes events while it polls, so the scan's results reach the tree. It gives up
    // after 10000 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->TreeScanRunning(); }, 10000));
  }
  std::u16string RootCaption() override { return gui::FromQ(window_->ButtonF->text()); }
  void KeysToFile(scenarios::Keys keys, std::u16string_view name, bool enter) override {
    QTableWidget* list = window_->ListView1;
    list->setFocus();
    // Reads column 0 of the current row, or an empty string when no row is current.
    const auto current = [&] { return list->currentRow() >= 0 ? gui::FromQ(list->item(list->currentRow(), 0)->text()) : u""; };
    if (keys == scenarios::Keys::kEnd) {
      // End goes to the last row, so `name` must be the last file for the check below to pass.
      QTest::keyClick(list, Qt::Key_End);
    } else {
      QTest::keyClick(list, Qt::Key_Home);
      const bool space = keys == scenarios::Keys::kSpace;
      if (space) QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
      // There are at most rowCount presses, so a name missing from the list ends the loop and
      // fails the ASSERT below instead of looping forever.
      for (int r = 0; r < list->rowCount() && current() != name; ++r) {
        QTest::keyClick(list, Qt::Key_Down, space ? Qt::ControlModifier : Qt::NoModifier);
      }
      if (space) {
        // Because the selection is still empty here, only the plain Space that follows can select
        // the row.
        ASSERT_TRUE(list->selectionModel()->selectedRows().isEmpty()) << "Ctrl moved the selection";
        QTest::keyClick(list, Qt::Key_Space);
      }
    }
    ASSERT_EQ(current(), name);
    Rest(list, enter);
  }
  void KeysToFolder(scenarios::Keys keys, const fs::path& folder, bool enter) override {
    QTreeWidget* tree = window_->TreeView1;
    tree->setFocus();
    // FindFolder returns the same node number that CurrentNode reads from each item's UserRole
    // data. A negative result means the folder is not in the tree.
    const int target = window_->folderTree().FindFolder(U16(folder));
    ASSERT_GE(target, 0);
    if (keys == scenarios::Keys::kEnd) QTest::keyClick(tree, Qt::Key_End);
    // Steps toward the target by comparing node numbers, which relies on them rising from top to
    // bottom. The walk is bounded at 100 presses. With kEnd there is no walk, so End alone must
    // reach the target.
    for (int i = 0; i < 100 && keys == scenarios::Keys::kArrows && CurrentNode() != target; ++i) {
      QTest::keyClick(tree, CurrentNode() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    ASSERT_EQ(CurrentNode(), target);
    Rest(tree, enter);
  }
  std::vector<std::u16string> FileNames() override {
    std::vector<std::u16string> names;
    for (int r = 0; r < window_->ListView1->rowCount(); ++r) names.push_back(gui::FromQ(window_->ListView1->item(r, 0)->text()));
    return names;
  }
  std::optional<std::vector<scenarios::Pane>> TabsFromTree(int count) override {
    // The window is activated and awaited first, so that the Tab keys and
    // QApplication::focusWidget act on this window.
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->TreeView1->setFocus();
    std::vector<scenarios::Pane> panes;
    for (int i = 0; i < count; ++i) {
      // Each Tab goes to whatever has the focus now, as a keyboard's key would.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      const QWidget* focus = QApplication::focusWidget();
      panes.push_back(focus == window_->TreeView1   ? scenarios::Pane::kTree
                      : focus == window_->ListView1 ? scenarios::Pane::kFiles
                      : focus == window_->ListBox1  ? scenarios::Pane::kTexts
                                                    : scenarios::Pane::kOther);
    }
    return panes;
  }
  std::vector<std::u16string> Lines() override {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->ExtractionRunning(); }, 10000));
    std::vector<std::u16string> lines;
    for (int i = 0; i < window_->ListBox1->count(); ++i) lines.push_back(gui::FromQ(window_->ListBox1->item(i)->text()));
    return lines;
  }
  std::optional<std::pair<int, int>> DateColumn() override {
    QTableWidget* list = window_->ListView1;
    // The first value is the column's width; the second is the width of the sample date and time
    // in the list's font. DateColumnWidth requires the first to be at least the second.
    return std::pair{list->columnWidth(ui::kDateColumn),
                     list->fontMetrics().horizontalAdvance(gui::ToQ(ui::kDateTimeSample))};
  }
  std::optional<scenarios::MainShape> Shape() override {
    QTest::qWait(50);  // the splitter's share-out after the first layout
    const QList<int> sizes = window_->Splitter->sizes();
    // The splitter's three sizes are, in order, the tree, the file list and the text list.
    return scenarios::MainShape{window_->width(), window_->minimumSizeHint().width(), sizes[0], sizes[1], sizes[2]};
  }
  void HandOver(const fs::path& path) override { window_->OpenPath(U16(path)); }
  void Search(std::u16string_view keyword) override {
    OpenSearch();
    // Only unticked boxes are clicked, since a click toggles the box. The click lands 4 px from
    // the left edge, halfway down.
    for (QCheckBox* box : search_->CheckBoxes) {
      if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }
    // The keyword is set straight into the combo box's edit rather than typed key by key.
    search_->ComboBox1->setEditText(gui::ToQ(keyword));
    QTest::mouseClick(search_->Button1, Qt::LeftButton);
  }
  void EscInSearch() override { QTest::keyClick(search_.get(), Qt::Key_Escape); }
  std::u16string SearchStatus() override {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !search_->Searching(); }, 10000));
    return gui::FromQ(search_->StatusBar1->currentMessage());
  }
  std::optional<std::u16string> PreviewNote() override { return gui::FromQ(window_->Preview->note()); }
  std::optional<std::u16string> TipOfLine(int row) override {
    QListWidget* list = window_->ListBox1;
    // The tip is hidden before and after, so a tip left from an earlier row neither counts nor
    // lingers.
    QToolTip::hideText();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // A ToolTip help event at the row's centre is what Qt sends when the pointer rests there.
    // Whether a tip then shows is read straight after.
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &help);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return gui::FromQ(tip);
  }
  std::optional<std::u16string> EnterAtTheClearQuestion(std::u16string_view text) override {
    window_->logic().memo().SetText(text);
    gui::MemoWindow memo(*window_);
    memo.ShowMemo();
    // The test's confirm box is swapped for the real Qt one so that an actual QMessageBox comes
    // up. It is put back after the click.
    const auto testBox = window_->boxes().confirm;
    window_->boxes().confirm = gui::MakeQtBoxes().confirm;
    bool asked = false;
    QTimer enter;
    QObject::connect(&enter, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The timer fires every 20 ms until a modal box is active. `asked` keeps a later box from
      // getting a second Return.
      if (!box || asked) return;
      asked = true;
      QTest::keyClick(box, Qt::Key_Return);
    });
    enter.start(20);
    // This blocks inside the box's modal loop. That loop still serves the timer, which presses
    // Return.
    memo.Button5Click();
    enter.stop();
    window_->boxes().confirm = testBox;
    EXPECT_TRUE(asked);
    return window_->logic().memo().Text();
  }
  std::u16string SearchStatusShown() override {
    OpenSearch();
    return gui::FromQ(search_->StatusBar1->currentMessage());
  }
  void ClickSearchBox(std::size_t box) override {
    OpenSearch();
    QCheckBox* b = search_->CheckBoxes[box];
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
  }
  std::optional<std::u16string> ResultsHeader() override {
    OpenSearch();
    return search_->ResultsHeader->isVisible() ? gui::FromQ(search_->ResultsHeader->text()) : u"";
  }
  std::optional<bool> OwnedByMain(scenarios::ToolWindow which) override {
    // A window the system keeps above another is its transient one.
    const auto owned = [&](QWidget* w) {
      // The tool window must be a top window whose QWindow names the main window's QWindow as its
      // transient parent.
      return w->isWindow() && w->windowHandle() != nullptr && w->windowHandle()->transientParent() == window_->windowHandle();
    };
    if (which == scenarios::ToolWindow::kSearch) {
      OpenSearch();
      return owned(search_.get());
    }
    // The memo window is local, so the result is read before it is destroyed on return.
    gui::MemoWindow memo(*window_);
    memo.ShowMemo();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&memo));
    return owned(&memo);
  }
  std::optional<bool> SearchButtonsShown() override {
    OpenSearch();
    const QRect inside = search_->rect();
    const auto whole = [&](QWidget* w) { return inside.contains(QRect(w->mapTo(search_.get(), QPoint(0, 0)), w->size())); };
    return whole(search_->Button1) && whole(search_->Button2);
  }
  std::optional<std::vector<std::string>> ClippedControls(scenarios::Dialog which) override {
    if (which == scenarios::Dialog::kSearch) {
      OpenSearch();
      return ClippedIn(search_.get());
    }
    // The settings dialog gets default settings and fresh test boxes, with the main window as
    // parent. It is local and checked before it goes away.
    TSettings settings;
    gui::QtBoxes boxes = testing::TestBoxes(probe_);
    gui::SettingsDialog dialog(settings, boxes, window_.get());
    dialog.FormShow();
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    return ClippedIn(&dialog);
  }

 private:
  void OpenSearch() {
    // Made once and reused by later calls. ShowSearch runs on every call, so the window is shown
    // even after Esc or a close.
    if (!search_) search_ = std::make_unique<gui::SearchWindow>(*window_, window_.get());
    search_->ShowSearch();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(search_.get()));
  }

  int CurrentNode() const {
    const QTreeWidgetItem* item = window_->TreeView1->currentItem();
    // UserRole data holds the node number; -1 means no item is current.
    return item == nullptr ? -1 : item->data(0, Qt::UserRole).toInt();
  }
  // Enter, or the pause after which a selection by key opens.
  static void Rest(QWidget* pane, bool enter) {
    if (enter) {
      QTest::keyClick(pane, Qt::Key_Return);
    } else {
      // 100 ms past the delay, so the delayed open has fired before the caller reads the result.
      QTest::qWait(ui::kKeySelectDelay + 100);
    }
  }

  testing::TempDir app_;
  testing::GuiProbe probe_;
  std::unique_ptr<gui::MainWindow> window_;
  std::unique_ptr<gui::SearchWindow> search_;
};

// Each TEST built by the macro below calls this, so every scenario starts from a new driver,
// temporary folder and window.
std::unique_ptr<scenarios::Driver> MakeQtDriver() { return std::make_unique<QtDriver>(); }

GLYPHGRAB_SCENARIO_TESTS(QtScenarios, MakeQtDriver)

}  // namespace
}  // namespace glyphgrab

int main(int argc, char** argv) {
  // The offscreen platform is used unless the environment already names one. It must be set before
  // QApplication is constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
