// Test support: a page loaded in headless Chromium, and the DOM after its scripts ran (POSIX only).
#pragma once

#ifndef _WIN32
#include <filesystem>
#include <string>

#include "platform/shell_testing.h"

namespace px2dspx {

// How long a browser may take to load a page before the test fails.
inline constexpr int kBrowserSeconds = 60;

// Runs Chromium headless on the URL with a profile in dir and dumps the DOM once the page's
// scripts ran; extraFlags go on its command line. Exit code 127 means Chromium is missing.
inline ShellOutcome DumpDom(const std::filesystem::path& dir, const std::string& url,
                            const std::string& extraFlags = {}) {
  const std::string script =
      "command -v \"$EXE\" >/dev/null || exit 127; exec \"$EXE\" --headless --no-sandbox "
      "--disable-gpu --disable-dev-shm-usage --no-first-run --no-default-browser-check "
      "--disable-extensions " +
      extraFlags + " --user-data-dir=" + ShellQuoted((dir / "profile").string()) + " --dump-dom " +
      ShellQuoted(url);
  return RunShell("chromium", script, kBrowserSeconds, dir / ".stdout", dir / ".stderr");
}

}  // namespace px2dspx
#endif
