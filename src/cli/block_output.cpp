/*
 * Implements BlockOutput, a stream buffer that gathers bytes in one buffer and hands each block to
 * the file with a single fwrite, plus the run's stream setup and final close. In block mode the
 * buffer is the put area, so the stream fills it directly and overflow runs only when it is full.
 * In whole-line mode the put area stays empty, Append counts used_ itself, and any write that
 * holds a newline flushes. A failed fwrite clears good_ and keeps its errno; CloseOutput turns
 * that error, or one from fclose, into the exit status.
 */
#include "cli/block_output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/cli.h"

namespace glyphgrab::cli {

BlockOutput::BlockOutput(std::FILE* file, std::size_t capacity, bool wholeLines)
    : file_(file), buffer_(new char[std::max<std::size_t>(capacity, 1)]),
      capacity_(std::max<std::size_t>(capacity, 1)), wholeLines_(wholeLines) {
  // The file's own buffering is switched off, so each Flush reaches the system as one write.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  Reset();
}

BlockOutput::~BlockOutput() { Flush(); }

// For whole lines the put area stays empty, so that every character and every string
// passes through overflow and xsputn, which see the line ends.
void BlockOutput::Reset() {
  if (wholeLines_) {
    setp(nullptr, nullptr);
  } else {
    setp(buffer_.get(), buffer_.get() + capacity_);
  }
}

bool BlockOutput::Flush() {
  const std::size_t n = wholeLines_ ? used_ : static_cast<std::size_t>(pptr() - pbase());
  if (n > 0 && good_ && std::fwrite(buffer_.get(), 1, n, file_) != n) {
    good_ = false;
    // fwrite may fail without setting errno; EIO then keeps error() nonzero once good_ is false.
    error_ = errno != 0 ? errno : EIO;
  }
  // The gathered bytes are dropped even after a failure, so later output is discarded instead of
  // piling up.
  used_ = 0;
  Reset();
  return good_;
}

void BlockOutput::Append(const char* s, std::size_t n) {
  while (n > 0) {
    char* const at = wholeLines_ ? buffer_.get() + used_ : pptr();
    const std::size_t room = capacity_ - static_cast<std::size_t>(at - buffer_.get());
    if (room == 0) {
      // A full buffer is flushed partway through a string, so in whole-line mode a line longer
      // than the capacity goes out in several writes.
      Flush();
      continue;
    }
    const std::size_t k = std::min(room, n);
    std::memcpy(at, s, k);
    if (wholeLines_) {
      used_ += k;
    } else {
      pbump(static_cast<int>(k));
    }
    s += k;
    n -= k;
  }
}

BlockOutput::int_type BlockOutput::overflow(int_type c) {
  // An eof argument only flushes and answers not_eof on success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return Flush() ? traits_type::not_eof(c) : c;
  const char ch = traits_type::to_char_type(c);
  Append(&ch, 1);
  if (wholeLines_ && ch == '\n') Flush();
  return good_ ? c : traits_type::eof();
}

std::streamsize BlockOutput::xsputn(const char* s, std::streamsize n) {
  const auto size = static_cast<std::size_t>(n);
  Append(s, size);
  // The whole string is flushed when a newline is anywhere in it, so "a\nb" is written with its
  // trailing "b".
  if (wholeLines_ && size > 0 && std::memchr(s, '\n', size) != nullptr) Flush();
  return good_ ? n : 0;
}

int BlockOutput::sync() { return Flush() ? 0 : -1; }

int CloseOutput(std::ostream& out, BlockOutput& blocks, std::FILE* file, int status, std::ostream& err) {
  out.flush();
  int writeError = blocks.error();
  // errno is cleared so that a stale value is not taken for fclose's reason.
  errno = 0;
  // The last write may fail only when the file is closed (a network file system).
  if (std::fclose(file) != 0 && writeError == 0) writeError = errno != 0 ? errno : EIO;
  if (writeError != 0) {
    status = kExitError;
    // EPIPE means the reader went away, so no message is printed, but the status is still an
    // error.
    if (writeError != EPIPE) err << "glyphgrab-cli: write error: " << std::strerror(writeError) << '\n';
  }
  err.flush();
  return status;
}

int RunOnStandardStreams(const std::vector<std::string>& args) {
  // The buffers are declared before the streams and so outlive them; CloseOutput's flush leaves
  // nothing in outBlocks for its destructor to write after stdout is closed.
  BlockOutput outBlocks(stdout, kOutBlockSize);
  BlockOutput errLines(stderr, kErrBlockSize, true);
  std::ostream out(&outBlocks), err(&errLines);
  const int status = CliMain(args, out, err);
  return CloseOutput(out, outBlocks, stdout, status, err);
}

}  // namespace glyphgrab::cli
