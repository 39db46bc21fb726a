#include "data/whole_file.h"

#include <algorithm>

#include "data/os_file.h"

namespace qvr {

std::optional<std::string> ReadWholeFile(const std::string& path, uint64_t limit) {
  uint64_t size = 0;
  os::File file = os::OpenForReading(path, size);
  if (size > limit) return std::nullopt;
  std::string bytes;
  bytes.reserve(static_cast<size_t>(size));
  // Read to the end rather than to the size seen, which may change under us; but never past
  // the limit, whatever the file grows to.
  char chunk[1 << 16];
  while (const size_t got = file.Read(chunk, sizeof chunk, path)) {
    if (bytes.size() + got > limit) return std::nullopt;
    bytes.append(chunk, got);
  }
  return bytes;
}

}  // namespace qvr
