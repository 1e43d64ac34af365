// The process's standard output and standard error as streams that are made on first use.
#pragma once

#include <cstdio>
#include <optional>
#include <ostream>
#include <streambuf>

namespace px2dspx {

// Output handed on to a C stream as it comes, keeping no buffer of its own, the way the library's
// standard streams hand theirs on: a flush flushes the C stream, so a failed write shows there.
class CFileBuf final : public std::streambuf {
 public:
  explicit CFileBuf(std::FILE* file) : file_(file) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  std::FILE* file_;
};

// Standard output and standard error as a pair of streams, made together when either is first
// asked for: the library's own standard streams are set up in every process that links them,
// also in one that prints nothing. As with those, error is unit-buffered and flushes output
// before it is written to.
class StandardStreams {
 public:
  std::ostream& Out() { return Make().out; }
  std::ostream& Err() { return Make().err; }
  // Whether the streams have been made, so that something may have been written to them.
  bool Made() const { return streams_.has_value(); }

 private:
  struct Pair {
    Pair();
    CFileBuf outBuf{stdout};
    CFileBuf errBuf{stderr};
    std::ostream out{&outBuf};
    std::ostream err{&errBuf};
  };
  Pair& Make();
  std::optional<Pair> streams_;
};

}  // namespace px2dspx
