/*
 * Tells whether a repeating step was already made on the same files since the newest season
 * archive, and words the question or notice about it. FindRepeat turns the description of the work
 * into a step name, then walks the league's journal from the newest entry back, doing the same to
 * each entry's command, so that a button press and a typed command match. The Repeat it finds
 * keeps the journal's UTC time, which the two text functions show as local time.
 */
#include "app/repeats.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>

#include "app/button_list.h"
#include "journal/journal.h"
#include "journal/recorder.h"
#include "seasons/kept_seasons.h"

namespace qvr {

namespace {

constexpr std::string_view kRepeatingSteps[] = {"merge",       "develop", "contract-age", "rerate-drs",
                                                "dump-overage", "skills",  "adopt"};

bool IsRepeating(std::string_view command) {
  return std::find(std::begin(kRepeatingSteps), std::end(kRepeatingSteps), command) != std::end(kRepeatingSteps);
}

// A caption without its "&" marks: "&&" shows one "&".
std::string PlainCaption(std::string_view caption) {
  // "R&&D &Now" gives "R&D Now": the extra step past the second mark keeps it from being read as a
  // mark of its own.
  std::string plain;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') plain += '&', ++i;
      continue;
    }
    plain += caption[i];
  }
  return plain;
}

std::string CaptionOf(std::string_view command) {
  for (const ButtonEntry& entry : PushButtons())
    if (entry.command != nullptr && entry.command == command) return PlainCaption(entry.caption);
  return std::string(command);
}

std::optional<std::time_t> ParseUtc(const std::string& text) {
  std::tm utc{};
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                  &utc.tm_min, &utc.tm_sec) != 6)
    return std::nullopt;
  // A tm counts years from 1900 and months from 0, so "2027-01" is stored as 127 and 0.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
#ifdef _WIN32
  // mktime would read the fields as local time and shift the result by the zone's offset.
  return _mkgmtime(&utc);
#else
  return timegm(&utc);
#endif
}

std::tm LocalOf(std::time_t time) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &time);
#else
  localtime_r(&time, &local);
#endif
  return local;
}

}  // namespace

// "qvr develop league.ros" gives "develop", the word after "qvr ". Other text is cut at its first
// ": " and compared with the button captions, then with the skill passes. Nothing means the work
// is no repeating step.
std::optional<std::string> RepeatingStepOf(std::string_view doing) {
  if (doing.starts_with("qvr ")) {
    std::string_view rest = doing.substr(4);
    const std::string_view word = rest.substr(0, rest.find(' '));
    if (IsRepeating(word)) return std::string(word);
    return std::nullopt;
  }
  const std::string_view caption = doing.substr(0, doing.find(": "));
  for (const ButtonEntry& entry : PushButtons())
    if (entry.command != nullptr && IsRepeating(entry.command) && PlainCaption(entry.caption) == caption)
      return std::string(entry.command);
  // A pass of the skill window is the step of the button that opened the window.
  for (const SkillPassEntry& pass : SkillPasses()) {
    if (SkillPassDoing(pass) != caption) continue;
    for (const ButtonEntry& entry : PushButtons())
      if (entry.role == ButtonRole::SkillWindow && entry.command != nullptr && IsRepeating(entry.command))
        return std::string(entry.command);
  }
  return std::nullopt;
}

std::optional<std::filesystem::file_time_type> LastArchiveWritten(const std::string& leagueFolder) {
  std::optional<std::filesystem::file_time_type> last;
  std::error_code error;
  const std::filesystem::path seasons = std::filesystem::u8path(seasons::SeasonsFolderOf(leagueFolder));
  if (!std::filesystem::is_directory(seasons, error)) return last;
  for (const auto& item : std::filesystem::directory_iterator(seasons, error)) {
    if (!item.is_directory(error) || item.is_symlink(error)) continue;
    const auto written = std::filesystem::last_write_time(item.path(), error);
    if (error) continue;
    if (!last || written > *last) last = written;
  }
  return last;
}

// Empty without an archive: no time sorts before an empty text, so FindRepeat then searches the
// whole journal.
std::string LastArchiveTime(const std::string& leagueFolder) {
  const std::optional<std::filesystem::file_time_type> written = LastArchiveWritten(leagueFolder);
  if (!written) return {};
  const auto system = std::chrono::file_clock::to_sys(*written);
  return journal::UtcText(std::chrono::system_clock::to_time_t(system));
}

std::optional<Repeat> FindRepeat(const std::string& leagueFolder, std::string_view doing,
                                 const std::vector<std::string>& changes) {
  const std::optional<std::string> step = RepeatingStepOf(doing);
  if (!step || changes.empty()) return std::nullopt;
  try {
    const journal::LeagueJournal journal(leagueFolder);
    if (!journal.Exists()) return std::nullopt;
    std::set<std::string> names;
    // Names as the journal gives them, in a set, so that order and duplicates in `changes` do not
    // matter.
    for (const std::string& path : changes) names.insert(journal.NameOf(path));
    const std::string since = LastArchiveTime(leagueFolder);
    const std::vector<journal::Entry> entries = journal.Entries();
    const std::vector<bool> takenBack = journal::TakenBack(entries);
    for (size_t i = entries.size(); i-- > 0;) {
      const journal::Entry& entry = entries[i];
      // A change that is incomplete, failed, refused or taken back does not count, so an undone
      // step raises no question.
      if (entry.kind != journal::EntryKind::Change || !entry.complete || entry.failed || takenBack[i] ||
          !entry.refused.empty())
        continue;
      // Times of one layout, year first, sort as text. Entries come newest first here, so one
      // older than the archive ends the search; one of the same second still counts.
      if (entry.time < since) break;
      if (RepeatingStepOf(entry.command) != step) continue;
      std::set<std::string> files;
      for (const journal::FileChange& file : entry.files) files.insert(file.name);
      // The sets must be equal: a change of two files is no repeat for one of them alone.
      if (files == names) return Repeat{entry.number, entry.time, *step, CaptionOf(*step)};
    }
  } catch (...) {
    // A journal that cannot be read asks nothing: the change itself tells what is wrong with it.
  }
  return std::nullopt;
}

std::string LocalTimeText(const std::string& utc, bool today) {
  const std::optional<std::time_t> time = ParseUtc(utc);
  if (!time) return utc;
  const std::tm local = LocalOf(*time);
  const std::tm now = LocalOf(std::time(nullptr));
  char text[32];
  // Year and day are compared in local time, so a change made just before midnight gets its full
  // date minutes later.
  if (today && local.tm_year == now.tm_year && local.tm_yday == now.tm_yday) {
    std::strftime(text, sizeof text, "today at %H:%M", &local);
    return text;
  }
  std::strftime(text, sizeof text, today ? "on %Y-%m-%d at %H:%M" : "%Y-%m-%d %H:%M", &local);
  return text;
}

std::string RepeatQuestionText(const Repeat& repeat) {
  return repeat.caption + " of these files was already made " + LocalTimeText(repeat.time, true) + " (change " +
         std::to_string(repeat.change) + "). Do it again?";
}

std::string RepeatNoticeText(const Repeat& repeat) {
  return repeat.command + " of these files was already made at " + LocalTimeText(repeat.time, false) +
         " (change " + std::to_string(repeat.change) + "); made again";
}

}  // namespace qvr
