/*
 * Holds the memo text with each line break as CR LF and keeps head_, a count of leading units that
 * no edit has touched. Each edit only lowers head_, to where the text first changed; Sort resets
 * it to 0. Line lists come from splitting the text, so nothing else needs keeping in step with it.
 */
#include "memo/memo_text.h"

#include <algorithm>
#include <unordered_set>

#include "util/collation.h"
#include "util/strings.h"
#include "util/text_file.h"
#include "util/values.h"

namespace glyphgrab {

// Turns CR, LF and CR LF alike into one CR LF: "a\rb\n\r\nc" becomes "a\r\nb\r\n\r\nc".
std::u16string ToCrLfText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      out += u"\r\n";
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void TMemoText::SetText(std::u16string_view text) {
  std::u16string crlf = ToCrLfText(text);
  const std::size_t n = std::min(crlf.size(), text_.size());
  // Lowers head_ to the first differing unit within the shorter text. Old "ab\r\n" and new "ab"
  // give n = 2, so head_ becomes at most 2.
  head_ = std::min(head_, static_cast<std::size_t>(std::mismatch(crlf.begin(), crlf.begin() + static_cast<std::ptrdiff_t>(n),
                                                                 text_.begin()).first - crlf.begin()));
  text_ = std::move(crlf);
}

bool TMemoText::Replace(std::size_t at, std::size_t keep, std::u16string_view text) {
  // `keep` counts units kept at the end. With size 10, at 3 and keep 4, units 3 to 5 are replaced.
  // Out of range, the text stays as it was.
  if (at > text_.size() || keep > text_.size() - at) return false;
  text_.replace(at, text_.size() - at - keep, text);
  head_ = std::min(head_, at);
  return true;
}

std::vector<std::u16string> TMemoText::Lines() const { return SplitLines(text_); }

int TMemoText::LineCount() const { return static_cast<int>(Lines().size()); }

std::vector<std::u16string> TMemoText::SelectionLines() const {
  std::vector<std::u16string> lines = Lines();
  std::erase_if(lines, [](const std::u16string& s) { return s.empty(); });
  return lines;
}

void TMemoText::AppendLine(std::u16string_view line) {
  // A break is added after the line only when the text already ended with one or was empty;
  // otherwise the break goes before the line.
  if (text_.empty() || text_.back() == u'\n') {
    text_.append(line).append(u"\r\n");
  } else {
    text_.append(u"\r\n").append(line);
  }
}

TMemoAddResult TMemoText::AddSelected(const std::vector<std::u16string>& selectedLines) {
  TMemoAddResult result;
  result.selected = static_cast<int>(selectedLines.size());
  if (selectedLines.empty()) return result;
  std::unordered_set<std::u16string> present;
  // Lines are compared by case-folded key. Each appended line joins `present`, so duplicates
  // within the selection count once.
  for (const auto& line : Lines()) present.insert(CaseFoldKey(line));
  for (const auto& line : selectedLines) {
    if (RemoveBlanks(line).empty()) continue;
    if (!present.insert(CaseFoldKey(line)).second) continue;
    AppendLine(line);
    ++result.added;
  }
  result.status = MemoAddedMessage(result.selected, result.added);
  return result;
}

void TMemoText::Sort() {
  // Empty lines are dropped and the whole text is rebuilt, so no head stays unchanged.
  std::vector<std::u16string> lines = SelectionLines();
  SortCollated(lines, CollationStrength::Secondary);
  text_.clear();
  head_ = 0;
  for (const auto& line : lines) AppendLine(line);
}

std::u16string MemoLineCountMessage(int count) {
  return IntToText(count) + u"行のメモ内容があります。";
}

std::u16string MemoAddedMessage(int selected, int added) {
  return u"メモに 選択した" + IntToText(selected) + u"行のうち、" + IntToText(added) +
         u"行の文字内容を追加登録しました。";
}

}  // namespace glyphgrab
