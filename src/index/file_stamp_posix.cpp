/*
 * Gives a plain file's stamp through stat, and flags stamps whose write time lies within two
 * seconds of the current wall-clock time, or later.
 */
#include "index/file_stamp.h"

#include <sys/stat.h>

#include <ctime>

#include "util/paths.h"
#include "util/stat_stamp_posix.h"

namespace glyphgrab {

namespace {
constexpr std::int64_t kNanos = 1000000000;
}  // namespace

bool FileStampOf(std::u16string_view path, FileStamp& out) {
  struct stat st {};
  if (StatNative(PathToNative(path), st, true) != 0 || !S_ISREG(st.st_mode)) return false;
  out = StampOfStat(st);
  return true;
}

bool StampTooRecent(const FileStamp& stamp) {
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t nowNs = static_cast<std::int64_t>(now.tv_sec) * kNanos + now.tv_nsec;
  // The comparison is in nanoseconds. At now = 100 s, any mtime above 98 s counts as too recent.
  return stamp.mtime > nowNs - 2 * kNanos;
}

}  // namespace glyphgrab
