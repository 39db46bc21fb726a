// The parts of the file seam that are the same on every system.
#include <vector>

#include "data/os_file.h"

#include <vector>

namespace qvr::os {

void File::WriteAll(std::string_view bytes, const std::string& path) {
  for (size_t done = 0; done < bytes.size();) done += Write(bytes.data() + done, bytes.size() - done, path);
}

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

}  // namespace qvr::os

namespace qvr::os {

void CopyRest(File& source, const std::string& from, File& copy, const std::string& to) {
  std::vector<char> piece(size_t{1} << 20);
  while (const size_t got = source.Read(piece.data(), piece.size(), from)) copy.WriteAll({piece.data(), got}, to);
}

}  // namespace qvr::os
