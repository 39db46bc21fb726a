#include "data/paths.h"

#include "data/os_file.h"

namespace qvr {

namespace {

// Where the file name part begins: after the last folder separator, or after the root (which
// ends in a drive colon for "C:name" on Windows).
size_t NameStart(const std::string& path) {
  const size_t root = os::RootLength(path);
  for (size_t i = path.size(); i > root; --i) {
    if (os::IsSeparator(path[i - 1])) return i;
  }
  return root;
}

}  // namespace

std::string ReplaceExtension(const std::string& path, const std::string& extension) {
  const size_t nameStart = NameStart(path);
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart) return path + extension;
  return path.substr(0, dot) + extension;
}

std::string LeagueFileOf(const std::string& path, const std::string& extension) {
  std::string file = ReplaceExtension(path, extension);
  if (auto other = os::NameInOtherCase(file)) return std::move(*other);
  return file;
}

std::string FolderOfPath(const std::string& path) {
  const size_t root = os::RootLength(path);
  const size_t nameStart = NameStart(path);
  if (nameStart > root) return path.substr(0, nameStart - 1);
  return root > 0 ? path.substr(0, root) : ".";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  if (os::IsSeparator(folder.back()) || folder.size() == os::RootLength(folder)) return folder + name;
  // The separator the folder is written with, so that a path reads the same all along.
  char separator = os::PreferredSeparator();
  for (auto c = folder.rbegin(); c != folder.rend(); ++c) {
    if (os::IsSeparator(*c)) {
      separator = *c;
      break;
    }
  }
  return folder + separator + name;
}

std::string FileNameOfPath(const std::string& path) { return path.substr(NameStart(path)); }

std::optional<LeagueFileKind> KindOfName(const std::string& path) {
  const std::string name = FileNameOfPath(path);
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string extension = name.substr(dot);
  // ASCII case only, whatever the locale.
  for (char& c : extension) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  for (const LeagueFileKind kind : {LeagueFileKind::Roster, LeagueFileKind::Team, LeagueFileKind::Database}) {
    if (extension == ExtensionOf(kind)) return kind;
  }
  return std::nullopt;
}

std::filesystem::path LibraryPath(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace qvr
