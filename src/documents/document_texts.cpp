/*
 * Reads a document's texts in one of two ways and walks them: through the reader's TJwTexts for
 * the kinds it reads, or by a whole read into the reader's document set for every other kind.
 * ReadFile fills the buffer, stopping at the head when a JWW or JWS check refuses it.
 */
#include "documents/document_texts.h"

#include "documents/file_kind.h"

namespace glyphgrab {

bool DocumentTextReader::Walk(DocKind kind, ByteSpan bytes, TextVisitor& visitor) {
  if (TJwTexts::Reads(kind)) {
    texts_.Read(kind, bytes);
    return WalkTexts(texts_, visitor);
  }
  ReadWhole(kind, bytes, docs_);
  const bool whole = WalkTexts(docs_, kind, visitor);
  // The document is emptied after each walk so the same set can be reused for the next file.
  docs_.Empty(kind, bytes.size());
  return whole;
}

bool DocumentTextReader::ReadFile(DocKind kind, std::u16string_view path, FileBuffer& buffer, int& error) {
  ReadableFile file(path);
  if (!file.ok()) {
    error = file.error();
    return false;
  }
  // Kinds that TJwTexts does not read accept any head, so they are always read whole.
  const auto accept = [kind](ByteSpan head) { return !TJwTexts::Reads(kind) || CheckBytes(kind, head); };
  return buffer.ReadIfAccepted(file, kMaxCheckBytes, accept, &error) != FileBuffer::HeadRead::kFailed;
}

}  // namespace glyphgrab
