// Test helpers for failures: a fault hook of the file seam installed for one scope, so that a
// chosen system call fails as it would on a full disk or a broken share, and the text a piece
// of work fails with.
#pragma once

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "data/file_error.h"
#include "data/os_file.h"

namespace qvr::test {

// The system's own code for a full disk, as the fault hook answers in it: errno here, a
// Windows error code there.
#ifdef _WIN32
inline constexpr int kDiskFull = 112;  // ERROR_DISK_FULL
#else
inline constexpr int kDiskFull = ENOSPC;
#endif

struct SeamGuard {
  explicit SeamGuard(os::FaultHook hook) { os::SetFaultHook(std::move(hook)); }
  ~SeamGuard() { os::SetFaultHook({}); }
  SeamGuard(const SeamGuard&) = delete;
  SeamGuard& operator=(const SeamGuard&) = delete;
};

// A hook that fails the `nth` call of kind `call` (counting from 1) with `error`.
inline os::FaultHook FailNth(os::Call call, int nth, int error) {
  auto seen = std::make_shared<int>(0);
  return [=](os::Call made, const std::string&) { return made == call && ++*seen == nth ? error : 0; };
}

// A hook that fails every call of kind `call` with `error`.
inline os::FaultHook FailEvery(os::Call call, int error) {
  return [=](os::Call made, const std::string&) { return made == call ? error : 0; };
}

// The sync of a folder after a rename, which makes the rename last through a power cut. Its
// failure changes nothing the program does, so counting calls to fail leaves it out.
inline bool IsFolderSync(os::Call call, const std::string& path) {
  return call == os::Call::Sync && os::Examine(path).kind == os::Kind::Folder;
}

// The FileError text `work` fails with, or "no failure".
inline std::string FailureText(const std::function<void()>& work) {
  try {
    work();
  } catch (const FileError& error) {
    return error.text();
  }
  return "no failure";
}

}  // namespace qvr::test
