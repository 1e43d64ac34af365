// The process's standard output and standard error as streams that are made on first use.
#include "platform/standard_streams.h"

namespace px2dspx {

CFileBuf::int_type CFileBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return std::fflush(file_) == 0 ? traits_type::not_eof(c) : traits_type::eof();
  }
  return std::putc(c, file_);
}

std::streamsize CFileBuf::xsputn(const char* text, std::streamsize count) {
  return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
}

int CFileBuf::sync() { return std::fflush(file_); }

StandardStreams::Pair::Pair() {
  err.setf(std::ios_base::unitbuf);
  err.tie(&out);
}

StandardStreams::Pair& StandardStreams::Make() {
  if (!streams_) streams_.emplace();
  return *streams_;
}

}  // namespace px2dspx
