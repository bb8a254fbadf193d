// The stamp of a file from its status, for the POSIX sources that already hold one.
#pragma once

#include <sys/stat.h>

#include <cstdint>

#include "util/folder_listing.h"

namespace glyphgrab {

inline FileStamp StampOfStat(const struct stat& st) {
  return {static_cast<std::int64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace glyphgrab
