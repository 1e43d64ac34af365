// Test support: running a program through a shell script with a time limit, and what it left.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/test_files.h"

namespace px2dspx {

// How a script ended, what it printed and the most memory it held.
struct ShellOutcome {
  bool signalled = false;
  int exitCode = -1;
  std::string out;
  std::string err;
  long peakKiB = 0;
};

// A single-quoted shell word.
inline std::string ShellQuoted(const std::string& text) {
  std::string word = "'";
  for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

// Runs a shell script in which $EXE is the program, killed after the seconds given; its
// standard output and error go to the files, which the outcome holds with the peak memory. A
// forked child starts its peak memory from what this process holds at the moment, where a
// spawned one would inherit this process's own peak.
inline ShellOutcome RunShell(const std::string& exe, const std::string& script, int seconds,
                             const std::filesystem::path& outFile,
                             const std::filesystem::path& errFile) {
  const std::string full = "export EXE=" + ShellQuoted(exe) + "; " + script;
  const std::string command = "exec timeout -s KILL " + std::to_string(seconds) + " sh -c " +
                              ShellQuoted(full) + " > " + ShellQuoted(outFile.string()) + " 2> " +
                              ShellQuoted(errFile.string());
  ShellOutcome outcome;
  const pid_t pid = ::fork();
  if (pid < 0) return outcome;
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  outcome.signalled = !WIFEXITED(status) || WEXITSTATUS(status) > 128;
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = ReadAll(outFile);
  outcome.err = ReadAll(errFile);
  outcome.peakKiB = usage.ru_maxrss;
  return outcome;
}

}  // namespace px2dspx
