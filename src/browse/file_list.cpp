/*
 * Maps file-list filter entries and file names to each other, and sorts the file list's rows by
 * one column. FileListSort keeps the sort column and direction between clicks: each ColumnClick
 * flips the direction and stable-sorts, so rows that tie keep their previous order. Sizes are
 * padded to a common width before the comparison, so a plain character comparison orders them by
 * value.
 */
#include "browse/file_list.h"

#include <algorithm>

#include "util/paths.h"
#include "util/strings.h"
#include "util/values.h"

namespace glyphgrab {

std::u16string_view FilterMask(int entry) {
  // An entry outside the table answers the match-all mask.
  if (entry < 0 || entry >= static_cast<int>(kFileFilters.size())) return u"*";
  return kFileFilters[static_cast<std::size_t>(entry)].mask;
}

int FilterEntryFor(std::u16string_view fileName) {
  const FileKind kind = FileKindOfPath(fileName);
  for (std::size_t i = 0; i < kFileFilters.size(); ++i) {
    // Entries of kind kOther never match, so a file of another kind falls back to entry 0.
    if (kFileFilters[i].kind != FileKind::kOther && kFileFilters[i].kind == kind) return static_cast<int>(i);
  }
  return 0;
}

const std::u16string& FileListRow::Column(int column) const {
  switch (column) {
    case 1: return type;
    case 2: return memo;
    case 3: return modified;
    case 4: return size;
    case 5: return version;
    default: return name;
  }
}

int CompareAsciiCaseInsensitive(std::u16string_view a, std::u16string_view b) {
  // Only ASCII a to z fold; every other character compares by its code unit.
  auto fold = [](char16_t c) -> char16_t { return c >= u'a' && c <= u'z' ? c - 0x20 : c; };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t x = fold(a[i]), y = fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // When one key is a prefix of the other, the shorter sorts first: "AB" before "ABC".
  return a.size() < b.size() ? -1 : 1;
}

int FileListSort::Compare(const FileListRow& a, const FileListRow& b) const {
  // A negative sort1_ means no column has been chosen yet, so every pair ties.
  if (sort1_ < 0) return 0;
  std::u16string k1 = a.Column(sort1_);
  std::u16string k2 = b.Column(sort1_);
  if (sort1_ == kSizeColumn) {
    // Left-padded with blanks, sizes compare by value.
    const std::size_t width = std::max(k1.size(), k2.size());
    // Example: "9" and "10" become " 9" and "10", and since a blank sorts below the digits, 9
    // comes before 10.
    k1.insert(0, width - k1.size(), u' ');
    k2.insert(0, width - k2.size(), u' ');
  }
  // With sort2_ 0 the order is ascending; otherwise the arguments are swapped for descending.
  return sort2_ == 0 ? CompareAsciiCaseInsensitive(k1, k2) : CompareAsciiCaseInsensitive(k2, k1);
}

void FileListSort::ColumnClick(int column, std::vector<FileListRow>& rows) {
  sort1_ = std::clamp(column, 0, kFileListColumns - 1);
  // The direction toggles on every click, even when the column changes.
  sort2_ = 1 - sort2_;
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const FileListRow& a, const FileListRow& b) { return Compare(a, b) < 0; });
}

std::u16string FileListDoneText(std::size_t files) {
  return u"ファイル検索しました（ファイル数：" + IntToText(static_cast<std::int64_t>(files)) + u"）";
}

}  // namespace glyphgrab
