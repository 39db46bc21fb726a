// Test helpers for failures: an io_seam hook installed for one scope, so that a chosen step of
// putting bytes on disk fails as a full disk would, and the text a piece of work fails with.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "data/file_error.h"
#include "data/record_file.h"

namespace qvr::test {

struct SeamGuard {
  explicit SeamGuard(io_seam::Hook hook) { io_seam::SetHook(std::move(hook)); }
  ~SeamGuard() { io_seam::SetHook({}); }
  SeamGuard(const SeamGuard&) = delete;
  SeamGuard& operator=(const SeamGuard&) = delete;
};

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
