/*
 * Answers questions about file kinds from the kFileKinds table: names, extension lookup, text form
 * and which document readers apply. It also dispatches to document types by DocKind through
 * WithDocEntry and WithDocument. A compile-time check ensures every document kind named in the
 * table has a dispatch entry. Reading a file follows this order: pick the first reader whose byte
 * check accepts the head (CheckedReader), read the document whole, then later free or empty that
 * kind's documents.
 */
#include "documents/file_kind.h"

#include <array>
#include <iterator>

#include "util/paths.h"

namespace glyphgrab {
namespace {

// Every document a row names has an entry: one without would be read as nothing.
constexpr bool HasEntry(DocKind kind) {
  // A fold expression over the DocEntries types; kNone needs no entry.
  return kind == DocKind::kNone ||
         []<typename... E>(DocKind k, DocEntryList<E...>) { return ((E::kKind == k) || ...); }(kind, DocEntries{});
}
// Fails the build if any row names a document kind that has no entry.
static_assert([] {
  for (const FileKindRow& row : kFileKinds) {
    if (!HasEntry(row.listHeader)) return false;
    for (const DocKind doc : row.readers)
      if (!HasEntry(doc)) return false;
  }
  return true;
}());

// Linear scan in which the first matching row wins; a kind missing from the table gives nullptr.
const FileKindRow* RowOf(FileKind kind) {
  for (const FileKindRow& row : kFileKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

}  // namespace

std::u16string_view FileKindName(FileKind kind) {
  const FileKindRow* row = RowOf(kind);
  return row ? row->name : std::u16string_view();
}

FileKind FileKindNamed(std::u16string_view name) {
  for (const FileKindRow& row : kFileKinds)
    if (!name.empty() && row.name == name) return row.kind;
  return FileKind::kOther;
}

FileKind FileKindOf(std::u16string_view extLower) {
  for (const FileKindRow& row : kFileKinds) {
    // Exact extensions are tried across all rows before any prefix, so an exact match in a later
    // row beats a prefix match in an earlier one.
    for (std::u16string_view ext : row.exts)
      if (!ext.empty() && ext == extLower) return row.kind;
  }
  for (const FileKindRow& row : kFileKinds)
    if (!row.extPrefix.empty() && extLower.starts_with(row.extPrefix)) return row.kind;
  return FileKind::kOther;
}

TextForm TextFormOf(FileKind kind) {
  const FileKindRow* row = RowOf(kind);
  return row ? row->text : TextForm::kNone;
}

bool IsTextKind(FileKind kind) { return TextFormOf(kind) != TextForm::kNone; }

DocReaders ReadersOf(FileKind kind) {
  const FileKindRow* row = RowOf(kind);
  return row ? row->readers : DocReaders{};
}

DocKind DocumentOf(FileKind kind) {
  const DocReaders readers = ReadersOf(kind);
  // A kind with several readers, or none, has no single document.
  return readers.count == 1 ? readers.kinds[0] : DocKind::kNone;
}

DocKind ListHeaderDocument(std::u16string_view extLower) {
  const FileKindRow* row = RowOf(FileKindOf(extLower));
  // A row's listsHeader, when set, can refuse particular extensions of its kind.
  if (!row || (row->listsHeader && !row->listsHeader(extLower))) return DocKind::kNone;
  return row->listHeader;
}

bool CheckBytes(DocKind kind, ByteSpan bytes) {
  return WithDocEntry(kind, false, [bytes](auto entry) { return decltype(entry)::Doc::FileCheckBytes(bytes); });
}

bool ReadWhole(DocKind kind, ByteSpan bytes, TDocumentSet& docs) {
  return WithDocument(docs, kind, false, [bytes](auto& doc) { return doc.FileInBytes(bytes); });
}

HeaderRead ReadHeader(DocKind kind, std::u16string_view path, TDocumentSet& docs) {
  return WithDocument(docs, kind, HeaderRead{}, [path](auto& doc) {
    HeaderRead r;
    // The header is read only when the check passes, so read is false whenever checked is false.
    r.checked = doc.FileCheck(path);
    r.read = r.checked && doc.FileHeaderIn(path);
    return r;
  });
}

FileKind FileKindOfPath(std::u16string_view name) {
  // The usual short ASCII extension is lowered in place, without building a string.
  std::size_t dot = name.size();
  // The search runs back from the end and stops at a path delimiter, so in "a.b/c" the folder's
  // dot is not taken as an extension; the extension keeps its dot.
  for (std::size_t k = name.size(); k-- > 0;) {
    if (IsPathDelim(name[k])) break;
    if (name[k] == u'.') {
      dot = k;
      break;
    }
  }
  // With no extension the lookup matches no exact extension and no non-empty prefix, giving
  // kOther.
  if (dot == name.size()) return FileKindOf(std::u16string_view());
  const std::u16string_view ext = name.substr(dot);
  char16_t lower[16];
  // Extensions longer than 16 units, or holding non-ASCII characters, go through FileExtLower
  // instead.
  if (ext.size() > std::size(lower)) return FileKindOf(FileExtLower(name));
  for (std::size_t k = 0; k < ext.size(); ++k) {
    const char16_t c = ext[k];
    if (c >= 0x80) return FileKindOf(FileExtLower(name));
    // Example: ".JWW" becomes ".jww".
    lower[k] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c | 0x20) : c;
  }
  return FileKindOf(std::u16string_view(lower, ext.size()));
}

DocKind CheckedReader(FileKind kind, ByteSpan bytes) {
  // Readers are tried in table order, and the first whose check accepts the bytes wins.
  for (const DocKind doc : ReadersOf(kind))
    if (CheckBytes(doc, bytes)) return doc;
  return DocKind::kNone;
}

bool ReadCheckedFile(FileKind kind, ReadableFile& file, FileBuffer& buffer, DocKind& doc, int* error) {
  doc = DocKind::kNone;
  const auto accept = [&](ByteSpan head) {
    doc = CheckedReader(kind, head);
    return doc != DocKind::kNone;
  };
  // Only kFailed counts as failure; a refused head leaves doc as kNone and still answers true.
  return buffer.ReadIfAccepted(file, kMaxCheckBytes, accept, error) != FileBuffer::HeadRead::kFailed;
}

DocKind ReadDocument(FileKind kind, ByteSpan bytes, TDocumentSet& docs) {
  const DocKind doc = CheckedReader(kind, bytes);
  // ReadWhole's own answer is ignored; the checked kind is returned whenever a check passed.
  if (doc != DocKind::kNone) ReadWhole(doc, bytes, docs);
  return doc;
}

void FreeReaders(FileKind kind, TDocumentSet& docs) {
  for (const DocKind doc : ReadersOf(kind)) docs.Free(doc);
}

void EmptyReaders(FileKind kind, TDocumentSet& docs, std::size_t fileSize) {
  for (const DocKind doc : ReadersOf(kind)) docs.Empty(doc, fileSize);
}

}  // namespace glyphgrab
