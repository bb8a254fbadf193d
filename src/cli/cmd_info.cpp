// glyphgrab-cli info: the file list's columns for each named file.
#include <string_view>

#include "browse/file_list_info.h"
#include "cli/cli_util.h"
#include "cli/command_handlers.h"
#include "documents/file_kind.h"
#include "util/codepage.h"
#include "util/paths.h"

namespace glyphgrab::cli {
namespace {

// Tab-separated output cannot carry tabs or line breaks inside a field (a memo of a text
// file keeps none; this guards the format all the same).
std::string Field(std::u16string_view s) {
  // Converted with PathToNative, then tabs and line breaks become spaces so that a field never
  // splits a column or a row.
  std::string u = PathToNative(s);
  for (char& c : u) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return u;
}

std::string Diagnostic(const FileInfoResult& r, std::u16string_view path) {
  // Each read outcome maps to a message; an empty answer means there is nothing to report.
  switch (r.read) {
    case FileInfoRead::kNotFormat:
      return NotFormatReason(path);
    case FileInfoRead::kStopped:
      return "reading stopped at byte " + std::to_string(r.stopPos);
    case FileInfoRead::kCannotRead:
      return IsTextKind(FileKindOfPath(path)) ? "cannot be read as text" : "cannot be read";
    default:
      return {};
  }
}

}  // namespace

int RunInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParsedArgs parsed;
  std::string error;
  // --json is the only flag accepted; everything else must be an operand.
  if (!ParseArgs(args, {"--json"}, {}, parsed, error)) {
    err << "glyphgrab-cli: info: " << error << '\n';
    return kExitError;
  }
  const bool json = parsed.Has("--json");
  const std::vector<std::string>& files = parsed.operands;
  if (files.empty()) {
    err << "glyphgrab-cli: usage: glyphgrab-cli info [--json] FILE...\n";
    return kExitError;
  }

  // One document set serves every named file in turn.
  TDocumentSet docs;
  int status = kExitOk;
  bool first = true;
  // The JSON array is opened before the loop, so files that fail are skipped while the array still
  // closes properly.
  if (json) out << "{\"files\":[";
  for (const std::string& file : files) {
    const std::u16string path = NativeToPath(file);
    FileListRow row;
    FileInfoResult result;
    // A file whose row cannot be made is reported and skipped; the exit status becomes an error,
    // and the remaining files are still processed.
    if (!FileListRowOf(path, docs, row, &result)) {
      err << file << ": " << ErrorReason(result.error) << '\n';
      status = kExitError;
      continue;
    }
    const std::string diagnostic = Diagnostic(result, path);
    if (!diagnostic.empty()) err << file << ": " << diagnostic << '\n';
    // A file not in its format still gets its row but makes the run fail; stopped or unreadable
    // reads only warn.
    if (result.read == FileInfoRead::kNotFormat) status = kExitError;
    if (result.undecodable > 0) err << file << ": " << result.undecodable << " undecodable bytes\n";
    if (!json) {
      out << PlainName(Field(row.name)) << '\t' << Field(row.type) << '\t' << Field(row.memo) << '\t'
          << Field(row.modified) << '\t' << Field(row.size) << '\t' << Field(row.version) << '\n';
      continue;
    }
    // A comma goes before every object except the first.
    out << (first ? "" : ",") << "\n{\"path\":";
    first = false;
    JsonString(out, file);
    const std::pair<const char*, const std::u16string*> fields[] = {
        {"name", &row.name}, {"type", &row.type}, {"memo", &row.memo}, {"modified", &row.modified}};
    for (const auto& [key, value] : fields) {
      out << ",\"" << key << "\":";
      JsonString(out, PathToNative(*value));
    }
    // The size is written unquoted, as number text, while the version is quoted.
    out << ",\"size\":" << StrToUtf8(row.size) << ",\"version\":";
    JsonString(out, StrToUtf8(row.version));
    out << '}';
  }
  if (json) out << "\n]}\n";
  // The status is kExitError if any file failed or was not in its format.
  return status;
}

}  // namespace glyphgrab::cli
