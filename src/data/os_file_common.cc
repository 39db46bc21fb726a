// The parts of the file seam that are the same on every system, written over the few calls
// each system's half gives them (os_file_native.h).
#include <utility>
#include <vector>

#include "data/os_file.h"
#include "data/os_file_native.h"

namespace qvr::os {

// --- What tests can do to the system calls -----------------------------------------------------

namespace {

FaultHook& Hook() {
  static FaultHook hook;
  return hook;
}

}  // namespace

void SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

// Every system call asks the hook first, right where it is made: a call that is taken out of
// the code is gone from what the tests see too.
int InjectedFault(Call call, const std::string& path) {
  const FaultHook& hook = Hook();
  return hook ? hook(call, path) : 0;
}

// --- Open files --------------------------------------------------------------------------------

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}

File& File::operator=(File&& other) noexcept {
  std::swap(handle_, other.handle_);
  return *this;
}

void File::WriteAll(std::string_view bytes, const std::string& path) {
  for (size_t done = 0; done < bytes.size();) done += Write(bytes.data() + done, bytes.size() - done, path);
}

// --- Files by name -----------------------------------------------------------------------------

bool IsTemporaryName(std::string_view name) {
  constexpr std::string_view kPrefix = ".qvr";
  if (name.size() != kPrefix.size() + 12 || !name.starts_with(kPrefix)) return false;
  for (const char c : name.substr(kPrefix.size())) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

void CopyToNewFile(const std::string& from, const std::string& to, bool durable) {
  uint64_t size = 0;
  File source = OpenForReading(from, size);
  File copy = CreateNewFile(to);
  try {
    std::vector<char> buffer(1 << 20);
    for (;;) {
      const size_t got = source.Read(buffer.data(), buffer.size(), from);
      if (got == 0) break;
      copy.WriteAll(std::string_view(buffer.data(), got), to);
    }
    if (durable) copy.Sync(to);
    copy.Close(to);
  } catch (...) {
    copy = File();
    RemoveQuietly(to);
    throw;
  }
}

void CreateFolders(const std::string& path) {
  const size_t root = RootLength(path);
  for (size_t end = root; end <= path.size(); ++end) {
    if (end != path.size() && !IsSeparator(path[end])) continue;
    if (end == root || IsSeparator(path[end - 1])) continue;
    const std::string folder = path.substr(0, end);
    if (native::IsThere(folder)) continue;
    if (const int fault = InjectedFault(Call::MakeFolder, folder)) throw FileErrorFromSystem(fault, path);
    // Made in between by another program: as good.
    const int error = native::MakeFolder(folder);
    if (error != 0 && error != native::kAlreadyExists) throw FileErrorFromSystem(error, path);
  }
  if (Examine(path).kind != Kind::Folder) throw FileErrorFromSystem(native::kNotAFolder, path);
}

// --- Kept copies ----------------------------------------------------------------------------------

void CloneOrCopy(const std::string& from, const std::string& to) {
  uint64_t size = 0;
  File source = OpenForReading(from, size);
  File copy = CreateNewFile(to);
  try {
    if (!native::Cloned(source, copy, to)) CopyRest(source, from, copy, to);
    copy.Sync(to);
    native::ProtectAndClose(copy, to);
  } catch (...) {
    copy = File();
    RemoveQuietly(to);
    throw;
  }
}

void CopyRest(File& source, const std::string& from, File& copy, const std::string& to) {
  std::vector<char> piece(size_t{1} << 20);
  while (const size_t got = source.Read(piece.data(), piece.size(), from)) copy.WriteAll({piece.data(), got}, to);
}

std::string CreateTemporaryFolderIn(const std::string& parent) {
  for (int attempt = 1;; ++attempt) {
    std::string candidate = native::TemporaryNameIn(parent);
    int error = InjectedFault(Call::MakeFolder, candidate);
    if (error == 0) error = native::MakeFolder(candidate);
    if (error == 0) return candidate;
    if (error != native::kAlreadyExists || attempt == 100) throw FileErrorFromSystem(error, candidate);
  }
}

// --- One command at a time per folder ------------------------------------------------------------

FolderLock::FolderLock(FolderLock&& other) noexcept : handle_(std::exchange(other.handle_, File::kNone)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  std::swap(handle_, other.handle_);
  return *this;
}

}  // namespace qvr::os
