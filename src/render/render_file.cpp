#include "render/render_file.h"

#include <memory>

#include "documents/file_kind.h"
#include "util/file_bytes.h"
#include "util/paths.h"

namespace glyphgrab {
namespace {

using Outcome = RenderFileResult::Outcome;

}  // namespace

RenderFileResult RenderFile(std::u16string_view path) {
  RenderFileResult out;
  const FileKind kind = FileKindOfPath(path);
  if (ReadersOf(kind).count == 0) return out;
  ReadableFile file(path);
  FileBuffer bytes;
  DocKind doc = DocKind::kNone;
  if (!file.ok() || !ReadCheckedFile(kind, file, bytes, doc, &out.error)) {
    if (!file.ok()) out.error = file.error();
    out.outcome = Outcome::kCannotRead;
    return out;
  }
  if (doc == DocKind::kNone) {
    out.outcome = Outcome::kNotFormat;
    return out;
  }
  auto docs = std::make_unique<TDocumentSet>();
  ReadWhole(doc, bytes.bytes(), *docs);
  out.model = RenderDocument(*docs, doc);
  const TReadInfo& info = ReadInfoOf(*docs, doc);
  out.outcome = info.complete() ? Outcome::kRead : Outcome::kStopped;
  out.stopPos = info.stopPos;
  return out;
}

RenderModel RenderDocument(const TDocumentSet& docs, DocKind doc) {
  return WithDocument(docs, doc, RenderModel{}, [](const auto& d) { return RenderDocument(d); });
}

}  // namespace glyphgrab
