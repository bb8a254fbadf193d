/*
 * Writes files on Windows in two ways: WriteFileAtomic writes the whole content to a fresh
 * temporary file in the target's folder, flushes it and renames it over the target, while
 * WriteFileTail rewrites in place only the bytes from an offset onward and puts the old bytes back
 * if that fails. Temporary names carry the writer's process id, which RemoveStaleTemporaries
 * parses so that it deletes only the leftovers of processes that have ended. Failures are reported
 * as errno values through an optional out-parameter.
 */
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "util/file_write.h"
#include "util/paths.h"
#include "util/win32/wide_path.h"

namespace glyphgrab {
namespace {

// The path up to and including its last delimiter, or empty when it has none: "C:\d\a.txt" gives
// "C:\d\".
std::u16string Folder(std::u16string_view path) {
  for (std::size_t k = path.size(); k-- > 0;) {
    if (IsPathDelim(path[k])) return std::u16string(path.substr(0, k + 1));
  }
  return {};
}

// ".<base>.tmp-<pid>-"; RemoveStaleTemporaries parses the pid back out of exactly this shape.
std::u16string TemporaryPrefix(std::u16string_view path) {
  const std::string pid = std::to_string(GetCurrentProcessId());
  return u"." + FileBaseName(path) + u".tmp-" + std::u16string(pid.begin(), pid.end()) + u"-";
}

// A new, unique file next to `path`; INVALID_HANDLE_VALUE when none can be created.
HANDLE CreateTemporary(std::u16string_view path, std::u16string& tempName) {
  static std::atomic<unsigned> counter{0};
  const std::string tick = std::to_string(GetTickCount64() % 1000000u);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string n = tick + "-" + std::to_string(counter++);
    tempName = Folder(path) + TemporaryPrefix(path) + std::u16string(n.begin(), n.end());
    // CREATE_NEW fails when the name exists, so two writers never share a temporary; a name looks
    // like ".a.txt.tmp-42-123456-7", the shared counter telling apart the calls of one process.
    HANDLE h = CreateFileW(WidePath(tempName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a name clash is retried; any other failure returns at once with its code still in
    // GetLastError for the caller.
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE h, ByteSpan bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // WriteFile takes a DWORD count, so at most 1 GiB is asked per call, and a short write is
    // continued from where it stopped.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD wrote = 0;
    if (!WriteFile(h, bytes.data() + done, want, &wrote, nullptr)) return false;
    done += wrote;
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(std::u16string_view path, ByteSpan bytes, int* error) {
  int ignored = 0;
  int& err = error ? *error : ignored;
  err = EINVAL;
  if (path.empty()) return false;
  WIN32_FILE_ATTRIBUTE_DATA old{};
  if (GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &old)) {
    // Replacing would undo what the user asked for with a read-only file, or a folder.
    if (old.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      err = EISDIR;
      return false;
    }
    if (old.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
      err = EACCES;
      return false;
    }
  } else if (const std::u16string folder = Folder(path); !folder.empty()) {
    // A target that does not exist may lack its folder too; MakeFolder's result is not checked,
    // and a failure there shows when the temporary cannot be created.
    MakeFolder(folder);
  }
  std::u16string tempName;
  HANDLE h = CreateTemporary(path, tempName);
  if (h == INVALID_HANDLE_VALUE) {
    err = ErrnoFromWin32(GetLastError());
    return false;
  }
  // The data is flushed before the rename so that the name never points at content that is only in
  // cache.
  bool ok = WriteAll(h, bytes) && FlushFileBuffers(h);
  // The code is taken before CloseHandle, which could change the last error.
  if (!ok) err = ErrnoFromWin32(GetLastError());
  CloseHandle(h);
  if (ok && !MoveFileExW(WidePath(tempName).c_str(), WidePath(path).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    err = ErrnoFromWin32(GetLastError());
    ok = false;
  }
  if (!ok) {
    // Whatever step failed, the temporary is removed so that no half-written file stays next to
    // the target.
    DeleteFileW(WidePath(tempName).c_str());
    return false;
  }
  err = 0;
  return true;
}

namespace {

bool WriteAllAt(HANDLE h, ByteSpan bytes, std::uint64_t offset) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  return SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && WriteAll(h, bytes);
}

bool EndFileAt(HANDLE h, std::uint64_t size) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(size);
  return SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h);
}

}  // namespace

bool WriteFileTail(std::u16string_view path, std::uint64_t expectedSize, std::uint64_t offset, ByteSpan tail,
                   ByteSpan oldTail, int* error) {
  int ignored = 0;
  int& err = error ? *error : ignored;
  err = EINVAL;
  // oldTail must be exactly the current bytes from offset to expectedSize, since it alone restores
  // them on failure.
  if (path.empty() || offset > expectedSize || expectedSize - offset != oldTail.size()) return false;
  // A reparse point is opened as itself and refused: WriteFileAtomic decides about it, and
  // refuses a read-only file (which an administrator could open for writing).
  HANDLE h = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    err = ErrnoFromWin32(GetLastError());
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0 ||
      ((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow) != expectedSize) {
    CloseHandle(h);
    // EAGAIN: the file is a link, folder or read-only, or its size is no longer expectedSize, so
    // it changed since the caller read it.
    err = EAGAIN;
    return false;
  }
  const std::uint64_t newSize = offset + tail.size();
  // Example: expectedSize 100, offset 90, a 4-byte tail gives newSize 94, so the file is cut at
  // 94; a 15-byte tail gives 105 and needs no cut.
  const bool ok = WriteAllAt(h, tail, offset) && (newSize >= expectedSize || EndFileAt(h, newSize)) &&
                  FlushFileBuffers(h);
  if (!ok) {
    err = ErrnoFromWin32(GetLastError());
    // The old bytes fit where they were, so putting them back needs no new room.
    WriteAllAt(h, oldTail, offset);
    // Back to expectedSize (100 in the example), whether the failed step had grown or shortened
    // the file.
    EndFileAt(h, expectedSize);
    FlushFileBuffers(h);
  }
  CloseHandle(h);
  if (ok) err = 0;
  return ok;
}

int RemoveStaleTemporaries(std::u16string_view path) {
  const std::u16string folder = Folder(path);
  const std::u16string prefix = u"." + FileBaseName(path) + u".tmp-";
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileW(WidePath((folder.empty() ? u".\\" : folder) + prefix + u"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return 0;
  int removed = 0;
  do {
    const std::u16string name = FromWide(data.cFileName);
    // The system's matching also tries short 8.3 names, so each long name is checked for the
    // prefix again.
    if (name.rfind(prefix, 0) != 0) continue;
    // ".<name>.tmp-<pid>-...": a writer that still runs may be about to rename it.
    const std::string rest(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end());
    char* end = nullptr;
    const unsigned long pid = std::strtoul(rest.c_str(), &end, 10);
    // Digits, then '-', right after the prefix, and a pid other than 0; any other name is left
    // alone.
    if (end == rest.c_str() || *end != '-' || pid == 0) continue;
    if (HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid))) {
      // A zero wait that times out means the process has not ended.
      const bool running = WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
      CloseHandle(p);
      if (running) continue;
    } else if (GetLastError() != ERROR_INVALID_PARAMETER) {
      continue;  // no such process answers ERROR_INVALID_PARAMETER
    }
    // With no folder in the path, the search ran in the current directory and the bare name is
    // deleted there.
    if (DeleteFileW(WidePath(folder + name).c_str())) ++removed;
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return removed;
}

}  // namespace glyphgrab
