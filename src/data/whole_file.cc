#include "data/whole_file.h"

#include <algorithm>

#include "data/os_file.h"

namespace qvr {

namespace {

// Reads into the bytes' final place: the size seen at opening straight into it, then on to the
// end, which may have moved since, but never past the limit, whatever the file grows to.
template <class Bytes>
std::optional<Bytes> ReadInto(const std::string& path, uint64_t limit) {
  uint64_t size = 0;
  os::File file = os::OpenForReading(path, size);
  if (size > limit) return std::nullopt;
  Bytes bytes(static_cast<size_t>(size), 0);
  size_t filled = 0;
  while (filled < bytes.size()) {
    const size_t got = file.Read(reinterpret_cast<char*>(bytes.data()) + filled, bytes.size() - filled, path);
    if (got == 0) break;  // shorter than it was
    filled += got;
  }
  bytes.resize(filled);
  if (filled < size) return bytes;
  char chunk[1 << 16];
  while (const size_t got = file.Read(chunk, sizeof chunk, path)) {
    if (bytes.size() + got > limit) return std::nullopt;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, uint64_t limit) {
  return ReadInto<std::string>(path, limit);
}

std::vector<uint8_t> ReadWholeFileBytes(const std::string& path) {
  return *ReadInto<std::vector<uint8_t>>(path, std::numeric_limits<uint64_t>::max());
}

}  // namespace qvr
