#include "seasons/kept_seasons.h"

#include <algorithm>

#include "data/file_error.h"
#include "data/league_memory.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "data/whole_file.h"
#include "seasons/season_label.h"
#include "seasons/season_winners.h"

namespace qvr::seasons {

namespace {

// A season being replaced is set aside under this name until its successor has the label: a
// command killed in between finds it there and gives it its label back.
constexpr std::string_view kSetAside = ".replaced-";

bool Exists(const std::string& path) { return os::Examine(path).kind != os::Kind::Missing; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The file of the kept season's folder whose extension is `extension` in any case.
std::string FileWithExtension(const std::string& folder, const std::vector<std::string>& names,
                              std::string_view extension) {
  for (const std::string& name : names) {
    if (name.size() <= extension.size()) continue;
    std::string end = name.substr(name.size() - extension.size());
    std::transform(end.begin(), end.end(), end.begin(), Lower);
    if (end == extension && !os::IsTemporaryName(name)) return JoinPath(folder, name);
  }
  return {};
}

KeptSeason SeasonIn(const std::string& folder, std::string label) {
  const std::vector<std::string> names = os::FolderEntries(folder);
  KeptSeason season{std::move(label), folder, {}, {}, {}};
  season.files.roster = FileWithExtension(folder, names, ".ros");
  season.files.teams = FileWithExtension(folder, names, ".tms");
  if (std::string database = FileWithExtension(folder, names, ".drs"); !database.empty())
    season.files.database = std::move(database);
  if (std::binary_search(names.begin(), names.end(), std::string(kRulesFile))) season.rules = JoinPath(folder, kRulesFile);
  if (std::binary_search(names.begin(), names.end(), std::string(kWinnersFile)))
    season.winners = JoinPath(folder, kWinnersFile);
  return season;
}

// The rules beside the season's copies, made as they are: read-only and on the disk. They are
// written under a name of ours first, which the season's files never take for a league file.
void KeepText(const std::string& target, const std::string& text) {
  const std::string written = os::TemporaryNameBeside(target);
  {
    os::File file = os::CreateNewFile(written);
    file.WriteAll(text, written);
    file.Close(written);
  }
  os::CloneOrCopy(written, target);
  os::RemoveQuietly(written);
}

void KeepRules(const std::string& folder, const SeasonRules& rules) { KeepText(JoinPath(folder, kRulesFile), RulesText(rules)); }

// The winners, unlike the season's other files, may be given again: a file that may be
// written, as Windows replaces no read-only file, written beside its name and put in place
// whole, on the disk before the name is.
void WriteWinners(const std::string& target, const std::string& text) {
  const std::string written = os::TemporaryNameBeside(target);
  try {
    os::File file = os::CreateNewFile(written);
    file.WriteAll(text, written);
    file.Sync(written);
    file.Close(written);
    os::PutInPlace(written, target, target, /*durable=*/true);
  } catch (...) {
    os::RemoveQuietly(written);
    throw;
  }
}

// What a command killed while it kept a season left: its unfinished copies go, and a season it
// had set aside gets its label back unless its successor has it already.
void ClearLeftovers(const std::string& seasons) {
  for (const std::string& name : os::FolderEntries(seasons)) {
    const std::string path = JoinPath(seasons, name);
    if (os::IsTemporaryName(name) && os::Examine(path).kind == os::Kind::Folder) {
      os::RemoveFolderQuietly(path);
    } else if (name.starts_with(kSetAside)) {
      const std::string label = JoinPath(seasons, name.substr(kSetAside.size()));
      if (Exists(label)) os::RemoveFolderQuietly(path);
      else os::RenameFolder(path, label, /*durable=*/false);
    }
  }
}

}  // namespace

SeasonFiles FilesOfSeason(const std::string& file) {
  SeasonFiles files{LeagueFileOf(file, ".ros"), LeagueFileOf(file, ".tms"), std::nullopt};
  if (const std::string database = LeagueFileOf(file, ".drs"); os::Examine(database).kind == os::Kind::Regular)
    files.database = database;
  return files;
}

std::string SeasonsFolderOf(const std::string& leagueFolder) {
  return JoinPath(MemoryFolderOf(leagueFolder), kSeasonsPart);
}

std::string SeasonFolderOf(const std::string& leagueFolder, const std::string& label) {
  return JoinPath(SeasonsFolderOf(leagueFolder), label);
}

bool IsKept(const std::string& leagueFolder, const std::string& label) {
  const std::string seasons = SeasonsFolderOf(leagueFolder);
  return Exists(JoinPath(seasons, label)) || Exists(JoinPath(seasons, std::string(kSetAside) + label));
}

std::vector<KeptSeason> KeptSeasons(const std::string& leagueFolder) {
  const std::string seasons = SeasonsFolderOf(leagueFolder);
  std::vector<KeptSeason> kept;
  if (os::Examine(seasons).kind != os::Kind::Folder) return kept;
  const std::vector<std::string> names = os::FolderEntries(seasons);
  for (const std::string& name : names) {
    const std::string path = JoinPath(seasons, name);
    if (os::Examine(path).kind != os::Kind::Folder) continue;
    if (!LabelProblem(name)) {
      kept.push_back(SeasonIn(path, name));
    } else if (name.starts_with(kSetAside)) {
      // Set aside by a command that did not live to replace it: still the season of its label.
      const std::string label = name.substr(kSetAside.size());
      if (!LabelProblem(label) && !std::binary_search(names.begin(), names.end(), label))
        kept.push_back(SeasonIn(path, label));
    }
  }
  std::sort(kept.begin(), kept.end(), [](const KeptSeason& a, const KeptSeason& b) { return SeasonBefore(a.label, b.label); });
  return kept;
}

std::string KeptAlreadyText(const std::string& label) { return SeasonNamed(label) + " is kept already"; }

std::string CheckedWinnersText(const std::string& winners) {
  // A season's winners are a few lines; a larger file is no list of them.
  const std::optional<std::string> text = ReadWholeFile(winners, 64 * 1024);
  if (!text) throw FileError("The file is too large to be a season's winners", winners);
  std::string problem;
  ReadWinnersText(*text, problem);
  if (!problem.empty()) throw FileError("The winners cannot be read: " + problem, winners);
  return *text;
}

void KeepWinners(const std::string& leagueFolder, const std::string& label, const std::string& winners) {
  const std::string text = CheckedWinnersText(winners);
  const std::string folder = SeasonFolderOf(leagueFolder, label);
  if (os::Examine(folder).kind != os::Kind::Folder) throw FileError(SeasonNamed(label) + " is not kept", folder);
  WriteWinners(JoinPath(folder, kWinnersFile), text);
}

void KeepSeason(const std::string& leagueFolder, const SeasonFiles& files, const std::string& label, bool replace,
                const SeasonRules& rules, const std::string& winners) {
  if (const auto problem = LabelProblem(label)) throw FileError(*problem, label);
  const std::string seasons = MakeMemoryFolder(leagueFolder, kSeasonsPart);
  ClearLeftovers(seasons);
  const std::string target = JoinPath(seasons, label);
  const bool replacing = Exists(target);
  if (replacing && !replace) throw FileError(KeptAlreadyText(label), target);
  const std::string fresh = os::CreateTemporaryFolderIn(seasons);
  try {
    std::vector<std::string> kept = {files.roster, files.teams};
    if (files.database) kept.push_back(*files.database);
    for (const std::string& file : kept) os::CloneOrCopy(file, JoinPath(fresh, FileNameOfPath(file)));
    KeepRules(fresh, rules);
    if (!winners.empty()) WriteWinners(JoinPath(fresh, kWinnersFile), CheckedWinnersText(winners));
    if (!replacing) {
      os::RenameFolder(fresh, target, /*durable=*/true);
      return;
    }
    // Setting the old season aside need not last by itself: the new one's name, made to last
    // in the same folder, takes it along.
    const std::string aside = JoinPath(seasons, std::string(kSetAside) + label);
    os::RenameFolder(target, aside, /*durable=*/false);
    try {
      os::RenameFolder(fresh, target, /*durable=*/true);
    } catch (...) {
      // The season kept before takes its label back; should even that fail, the next command
      // that keeps or lists a season finds it set aside and does.
      try {
        os::RenameFolder(aside, target, /*durable=*/false);
      } catch (const FileError&) {
      }
      throw;
    }
    os::RemoveFolderQuietly(aside);
  } catch (...) {
    os::RemoveFolderQuietly(fresh);
    throw;
  }
}

}  // namespace qvr::seasons
