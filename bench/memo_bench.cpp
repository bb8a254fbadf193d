// The memo's bulk operations and the settings file codec.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "browse/settings.h"
#include "memo/memo_file.h"
#include "memo/memo_text.h"
#include "ui/main_logic.h"

namespace glyphgrab {
namespace {

// Lines like those collected from drawings: kana, kanji, Latin and digits mixed.
std::vector<std::u16string> SampleLines(int n, int seed) {
  static const std::u16string parts[] = {u"通り芯", u"ｶﾞﾗｽ", u"GL+", u"天井高", u"FL", u"あ", u"Room", u"階段"};
  std::vector<std::u16string> lines;
  unsigned x = static_cast<unsigned>(seed) * 2654435761u + 1;
  for (int i = 0; i < n; ++i) {
    std::u16string line;
    for (int k = 0; k < 4; ++k) {
      x = x * 1103515245u + 12345u;
      line += parts[(x >> 16) % 8];
    }
    for (char c : std::to_string(i)) line.push_back(static_cast<char16_t>(c));
    lines.push_back(std::move(line));
  }
  return lines;
}

std::u16string Join(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const auto& l : lines) text += l + u"\r\n";
  return text;
}

void BM_MemoSort(benchmark::State& state) {
  const std::u16string text = Join(SampleLines(static_cast<int>(state.range(0)), 1));
  for (auto _ : state) {
    TMemoText memo(text);
    memo.Sort();
    benchmark::DoNotOptimize(memo.Text().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * 2));
}
BENCHMARK(BM_MemoSort)->Arg(1000)->Arg(20000);

// Adding a selection of 1000 lines, half of them already in the memo.
void BM_MemoAddSelected(benchmark::State& state) {
  const auto memoLines = SampleLines(static_cast<int>(state.range(0)), 2);
  const std::u16string text = Join(memoLines);
  std::vector<std::u16string> selected = SampleLines(500, 3);
  selected.insert(selected.end(), memoLines.begin(), memoLines.begin() + 500);
  for (auto _ : state) {
    TMemoText memo(text);
    benchmark::DoNotOptimize(memo.AddSelected(selected).added);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(selected.size()));
}
BENCHMARK(BM_MemoAddSelected)->Arg(1000)->Arg(20000);

void BM_MemoFileBytes(benchmark::State& state) {
  const std::u16string text = Join(SampleLines(20000, 4));
  for (auto _ : state) benchmark::DoNotOptimize(MemoFileBytes(text).data());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * 2));
}
BENCHMARK(BM_MemoFileBytes);

// One keystroke reaching Memo.txt for a memo of range(0) lines (the file on the system's
// temporary folder): the edit as the box reports it, then the save the window's timer
// makes. range(1): 0 types at the end, 1 types in the middle line, 2 hands the whole text
// over as an edit box without change reports does, 3 is that with the whole file
// replaced at each save (the cost of a save before saves wrote the end in place). The counter `lost_ms` is the most
// typing a kill -9 can lose: the timer's interval plus the save.
void BM_MemoKeystrokeSave(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("glyphgrab-bench-memo-" + std::to_string(state.range(0)) + ".txt");
  TMemoStore store(file.u16string());
  TMemoText memo(Join(SampleLines(static_cast<int>(state.range(0)), 2)));
  store.Save(memo.Text());
  memo.MarkSaved();
  const std::size_t middle = memo.Text().size() / 2;
  std::u16string edited = memo.Text();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    switch (state.range(1)) {
      case 0: memo.Replace(memo.Text().size(), 0, u"x"); break;
      case 1: memo.Replace(middle, memo.Text().size() - middle, u"x"); break;
      case 2:
      case 3:
        edited.push_back(u'x');
        memo.SetText(edited);
    }
    const bool ok = state.range(1) == 3 ? MemoSave(file.u16string(), memo.Text())
                                        : store.Save(memo.Text(), memo.UnchangedHead()).ok;
    if (!ok) state.SkipWithError("save failed");
    memo.MarkSaved();
  }
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  state.counters["lost_ms"] = ui::kMemoSaveInterval + spent.count() / static_cast<double>(state.iterations());
  std::filesystem::remove(file);
}
BENCHMARK(BM_MemoKeystrokeSave)
    ->ArgNames({"lines", "where"})
    ->ArgsProduct({{30, 300000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

void BM_SettingsRoundTrip(benchmark::State& state) {
  TSettings s;
  s.rootFolder = u"/home/利用者/図面/";
  s.keywordHistory = SampleLines(30, 5);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Bytes file = SettingsFormat(s);
    bytes += file.size();
    benchmark::DoNotOptimize(SettingsParse(file).keywordHistory.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_SettingsRoundTrip);

}  // namespace
}  // namespace glyphgrab
