/*
 * Keeps the extracted lines in insertion order, together with a hash per line and an
 * open-addressed index, so that ExtractAdd can reject a case-insensitive duplicate with one probe.
 * lines_ and hashes_ grow and shrink together. Truncate and Sort, which remove or move lines,
 * rebuild the slot table from the stored hashes.
 */
#include "extract/extraction_list.h"

#include <algorithm>

#include "util/collation.h"
#include "util/strings.h"

namespace glyphgrab {

void ExtractionList::Clear() {
  lines_.clear();
  hashes_.clear();
  // The slots are zeroed but keep their size, so a reused list rehashes only once it outgrows
  // them.
  std::fill(slots_.begin(), slots_.end(), 0u);
}

std::vector<std::u16string> ExtractionList::TakeLines() {
  std::vector<std::u16string> lines = std::move(lines_);
  lines_ = {};
  hashes_ = {};
  // With no slots left, the next Insert builds a 64-slot table.
  slots_ = {};
  return lines;
}

void ExtractionList::Truncate(std::size_t n) {
  if (n >= lines_.size()) return;
  lines_.resize(n);
  hashes_.resize(n);
  lines_.shrink_to_fit();
  hashes_.shrink_to_fit();
  std::size_t slots = 64;
  while (slots < n * 2) slots *= 2;
  Rehash(slots);
  slots_.shrink_to_fit();
}

bool ExtractionList::Insert(std::u16string_view line, std::size_t hash) {
  // Keep the table at most half full.
  if ((lines_.size() + 1) * 2 > slots_.size()) Rehash(std::max<std::size_t>(64, slots_.size() * 2));
  // The mask works only because the slot count is always a power of two. With 64 slots, the 33rd
  // line doubles the table to 128.
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  for (; slots_[at] != 0; at = (at + 1) & mask) {
    const std::size_t i = slots_[at] - 1;
    if (hashes_[i] == hash && CaseFoldEqual(lines_[i], line)) return false;
  }
  // The slot records the index the line is about to get, so ExtractAdd must append to lines_ and
  // hashes_ right after a true answer.
  slots_[at] = static_cast<std::uint32_t>(lines_.size() + 1);
  return true;
}

bool ExtractionList::ExtractAdd(std::u16string_view s) {
  if (IsBlankText(s)) return false;
  // Most texts hold no control character: they are tested as they are, and copied
  // only when they join the list.
  std::u16string cleaned;
  // Hashing and comparing use the cleaned form, so two texts that differ only in control
  // characters, or in blanks when blanks are removed, count as one line.
  const bool clean = removeBlanks_ || std::any_of(s.begin(), s.end(), [](char16_t c) { return c < 0x20; });
  if (clean) cleaned = removeBlanks_ ? RemoveBlanks(s) : RemoveControlChars(s);
  const std::u16string_view line = clean ? std::u16string_view(cleaned) : s;
  const std::size_t hash = CaseFoldHash(line);
  if (!Insert(line, hash)) return false;
  lines_.push_back(clean ? std::move(cleaned) : std::u16string(s));
  hashes_.push_back(hash);
  return true;
}

void ExtractionList::Sort() {
  SortCollated(lines_, CollationStrength::Secondary);
  // The slots and hashes follow the lines by index.
  for (std::size_t i = 0; i < lines_.size(); ++i) hashes_[i] = CaseFoldHash(lines_[i]);
  // The slot count stays the same, because sorting changes only the order of the lines, not their
  // number.
  Rehash(slots_.size());
}

void ExtractionList::Rehash(std::size_t slotCount) {
  slots_.assign(slotCount, 0u);
  const std::size_t mask = slotCount - 1;
  // Each index is stored as a 32-bit value plus one, with zero marking a free slot.
  for (std::uint32_t i = 0; i < lines_.size(); ++i) {
    std::size_t at = hashes_[i] & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = i + 1;
  }
}

std::u16string FileHeaderLine(std::u16string_view fileName) {
  std::u16string line = u"【";
  line.append(fileName);
  line.append(u"】");
  return line;
}

bool IsSectionHeader(std::u16string_view line) {
  // The two markers may sit anywhere in the line, not only at its ends.
  return line.find(u"-----【") != std::u16string_view::npos &&
         line.find(u"】-----") != std::u16string_view::npos;
}

}  // namespace glyphgrab
