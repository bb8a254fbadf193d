/*
 * Lists a folder through a directory stream opened on a file descriptor, so each entry's status is
 * asked with fstatat relative to that descriptor rather than through a rebuilt path. The DirPtr
 * owns the stream and closes it when a listing returns. Every listing skips "." and "..", keeps
 * the entries its contract wants and sorts them into NTFS order at the end. FillFromStat turns one
 * status into a row's size, date and time.
 */
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "util/folder_listing.h"
#include "util/paths.h"
#include "util/stat_stamp_posix.h"

namespace glyphgrab {

namespace {

// Size, date and time of a listing row from the file's status.
void FillFromStat(const struct stat& st, TFileField& row) {
  row.size = static_cast<std::int64_t>(st.st_size);
  std::tm local {};
  const std::time_t mtime = st.st_mtime;
  // When localtime_r fails the row keeps its empty date and time; tm_year counts from 1900 and
  // tm_mon from 0, hence the shifts.
  if (::localtime_r(&mtime, &local)) {
    detail::SetRowTime(row, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec);
  }
}

// Deleter of DirPtr: closedir also closes the descriptor that fdopendir took over.
struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};
using DirPtr = std::unique_ptr<DIR, DirCloser>;

// The folder at `path` opened for reading its entries; null, with `error` set, when it
// cannot be.
DirPtr OpenFolder(std::u16string_view path, int* error) {
  const int fd = OpenNative(PathToNative(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DirPtr dir(fd < 0 ? nullptr : ::fdopendir(fd));
  if (!dir) {
    // errno is read before close so that close cannot overwrite the reason; the descriptor is
    // closed here only because no stream took it over.
    if (error) *error = errno;
    if (fd >= 0) ::close(fd);
  }
  return dir;
}

bool IsDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

bool ListFolderFiles(std::u16string_view folder, std::u16string_view mask, FolderListing& out,
                     int* error) {
  out.clear();
  const DirPtr dir = OpenFolder(AddTrailingDelim(folder), error);
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view nativeName(entry->d_name);
    if (IsDotOrDotDot(nativeName)) continue;
    std::u16string name = NativeToPath(nativeName);
    // The mask is tested before the status query, so names that do not match cost no fstatat.
    if (!MaskMatches(mask, name)) continue;
    struct stat st {};
    // Flags 0 follow symbolic links, so a link to a plain file is listed with its target's size
    // and time; an entry whose status fails, or that is not a plain file, is skipped without
    // failing the listing.
    if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;

    TFileField row;
    FillFromStat(st, row);
    row.name = std::move(name);
    out.push_back(std::move(row));
  }
  // Linux gives no meaningful order; NTFS's is the one users know.
  detail::SortAsNtfs(out);
  return true;
}

bool ListFolderFileNames(std::u16string_view folder, std::vector<std::u16string>& out, int* error) {
  out.clear();
  const DirPtr dir = OpenFolder(AddTrailingDelim(folder), error);
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view nativeName(entry->d_name);
    if (IsDotOrDotDot(nativeName)) continue;
    // DT_REG is taken on the folder's word with no status query; only links and unknown kinds are
    // asked.
    bool plain = entry->d_type == DT_REG;
    // A link may lead to a plain file; some file systems say nothing of the kind.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      plain = ::fstatat(::dirfd(dir.get()), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }
    if (plain) out.push_back(NativeToPath(nativeName));
  }
  detail::SortAsNtfs(out);
  return true;
}

bool ListFolderFileStamps(std::u16string_view folder, std::vector<std::u16string>& names,
                          std::vector<FileStamp>& stamps, int* error) {
  names.clear();
  stamps.clear();
  const DirPtr dir = OpenFolder(AddTrailingDelim(folder), error);
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view nativeName(entry->d_name);
    if (IsDotOrDotDot(nativeName)) continue;
    if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
    struct stat st {};
    const bool known = ::fstatat(::dirfd(dir.get()), entry->d_name, &st, 0) == 0;
    const bool plain = known && S_ISREG(st.st_mode);
    // Listed as ListFolderFileNames lists it; a file gone or changed in kind since the
    // folder named it has no stamp.
    if (!plain && entry->d_type != DT_REG) continue;
    names.push_back(NativeToPath(nativeName));
    stamps.push_back(plain ? StampOfStat(st) : FileStamp{-1, 0});
  }
  // Names and stamps are sorted together so that stamps[k] stays with names[k].
  detail::SortAsNtfs(names, stamps);
  return true;
}

bool FileFieldOf(std::u16string_view path, TFileField& out) {
  out = TFileField{};
  struct stat st {};
  if (path.empty() || StatNative(PathToNative(path), st, true) != 0 || !S_ISREG(st.st_mode)) return false;
  FillFromStat(st, out);
  out.name = FileBaseName(path);
  return true;
}

int FolderReadError(std::u16string_view path, bool& missing) {
  missing = true;
  struct stat st {};
  // A failed status leaves missing true, so a path that cannot be reached counts as missing just
  // like an absent one.
  if (StatNative(PathToNative(path), st, true) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  missing = false;
  const int fd = OpenNative(PathToNative(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

bool ListSubFolders(std::u16string_view folder, std::vector<std::u16string>& names,
                    const StopRequested& stop, SubFolderNotes* notes) {
  names.clear();
  if (notes) *notes = {};
  const DirPtr dir = OpenFolder(folder, notes ? &notes->error : nullptr);
  // A folder that cannot be opened yields no names and still counts as complete; the reason is
  // only in notes->error.
  if (!dir) return true;
  bool first = true;
  while (const dirent* entry = ::readdir(dir.get())) {
    // Asked before every entry after the first, "." and ".." included; a stop keeps the names
    // found so far.
    if (!first && Stopped(stop)) return false;
    first = false;
    const std::string_view name(entry->d_name);
    if (name.empty() || name[0] == '.') continue;  // hidden, "." and ".."
    bool isDir = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      // AT_SYMLINK_NOFOLLOW keeps a link from being taken for a folder when the system names no
      // kind.
      isDir = ::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
              S_ISDIR(st.st_mode);
    }
    if (isDir) {
      names.push_back(NativeToPath(name));
    } else if (notes && (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)) {
      struct stat st {};
      // Here the link is followed (flags 0) to learn whether it leads to a folder; only then is it
      // reported.
      if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode))
        notes->links.push_back(NativeToPath(name));
    }
  }
  return true;
}

}  // namespace glyphgrab
