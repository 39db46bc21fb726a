// The parts of the file seam that are the same on every system.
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

}  // namespace qvr::os

namespace qvr::os {

void CopyRest(File& source, const std::string& from, File& copy, const std::string& to) {
  std::vector<char> piece(size_t{1} << 20);
  while (const size_t got = source.Read(piece.data(), piece.size(), from)) copy.WriteAll({piece.data(), got}, to);
}

}  // namespace qvr::os
