// The last flush of standard output and what became of the writes, the same on every system.
#include <cerrno>
#include <cstring>

#include "platform/platform.h"

namespace px2dspx {

OutputStatus FinishStandardOutput(std::ostream& out, std::string& reason) {
  // A failed write leaves the stream bad and errno as the failing call set it.
  out.flush();
  if (out) return OutputStatus::Written;
  const int error = errno;
  if (error == EPIPE) return OutputStatus::ReaderGone;
  reason = error != 0 ? std::strerror(error) : "write error";
  return OutputStatus::Failed;
}

}  // namespace px2dspx
