#include "app/file_uses.h"

#include <algorithm>
#include <vector>

#include "data/os_file.h"

namespace qvr {

namespace {

bool Holds(const std::vector<std::string>& paths, const std::string& path) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const auto id = os::IdentityOf(a);
  return id && id == os::IdentityOf(b);
}

// The league file of `chosen`'s base name that the work takes instead of it, by its kind.
std::optional<FileType> InPlaceOf(const std::string& chosen, const std::string& path) {
  for (const FileType kind : {FileType::Roster, FileType::Database}) {
    if (path == LeagueFileOf(chosen, ExtensionOf(kind))) return kind;
  }
  return std::nullopt;
}

// "the roster", "the team file", "the roster of league.drs": a file by what it is to the work.
std::string Said(const FilePlan& plan, const std::string& chosen, const std::string& path) {
  for (const FilePlan::Chosen& file : plan.chosen) {
    if (file.path == path) return "the " + std::string(NounOf(file.kind));
  }
  if (const auto kind = InPlaceOf(chosen, path))
    return "the " + std::string(NounOf(*kind)) + (SameFile(path, chosen) ? "" : " of " + chosen);
  if (const auto kind = KindOfName(path)) return "the " + std::string(NounOf(*kind));
  return "it";
}

}  // namespace

FileUse UseOf(const FilePlan& plan, const std::string& chosen, const std::string& path) {
  using Kind = FileUse::Kind;
  if (Holds(plan.creates, path)) return {Kind::Created, "while writing it"};
  const bool rewritten = Holds(plan.rewrites, path) ||
                         std::any_of(plan.chosen.begin(), plan.chosen.end(),
                                     [&](const FilePlan::Chosen& file) { return file.path == path && file.rewritten; });
  if (rewritten) return {Kind::Rewritten, "while rewriting " + Said(plan, chosen, path)};
  const bool read = Holds(plan.reads, path) || std::any_of(plan.chosen.begin(), plan.chosen.end(),
                                                             [&](const FilePlan::Chosen& file) { return file.path == path; });
  if (read) return {Kind::Read, "while reading " + Said(plan, chosen, path)};
  return {};
}

std::optional<std::string> WorkedOnText(const FilePlan& plan, const std::string& chosen) {
  // Work that reads the chosen file itself as records works on that file.
  if (std::any_of(plan.chosen.begin(), plan.chosen.end(), [&](const FilePlan::Chosen& file) { return file.path == chosen; }))
    return std::nullopt;
  std::vector<std::string> taken = plan.rewrites;
  taken.insert(taken.end(), plan.reads.begin(), plan.reads.end());
  // The first such file is the one worked on; others of the base name (the database that a
  // season keeps beside its roster) only go with it.
  for (const std::string& path : taken) {
    const auto kind = InPlaceOf(chosen, path);
    if (!kind) continue;
    if (SameFile(path, chosen)) return std::nullopt;
    return "worked on " + path + ", the " + std::string(NounOf(*kind)) + " of " + chosen;
  }
  return std::nullopt;
}

}  // namespace qvr
