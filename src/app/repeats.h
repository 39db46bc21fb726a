// A step of the season that changes the league again each time it is made (a merge, a
// development, ...): whether it was made already this season on the same files, so that the
// person is asked before it is made twice.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvr {

// An earlier change of the same step on the same files, which still stands.
struct Repeat {
  int change = 0;
  std::string time;     // UTC, as the journal gives it: "2027-01-04T14:02:10Z"
  std::string command;  // the step as qvr names it: "merge"
  std::string caption;  // and as its button does: "Merge DRS"
};

// The qvr command a journal entry's command text was made by ("qvr merge a.ros b.drs" or the
// button's "Merge DRS: a.ros"), when it is one of the steps that change the league again on
// each repeat; nothing otherwise.
std::optional<std::string> RepeatingStepOf(std::string_view doing);

// The time the league in `leagueFolder` last ended a season: the time its newest kept season's
// folder was made, as UTC text comparable with a journal entry's; empty when it keeps none.
std::string LastArchiveTime(const std::string& leagueFolder);
// The same time as the file system keeps it, finer than a second; nothing when it keeps none.
std::optional<std::filesystem::file_time_type> LastArchiveWritten(const std::string& leagueFolder);

// The last change of the league's journal since its last kept season, that still stands, made
// by the same step as `doing` on exactly the files `changes` (paths) names; nothing when there
// is none, when `doing` is no repeating step, or when the journal cannot be read.
std::optional<Repeat> FindRepeat(const std::string& leagueFolder, std::string_view doing,
                                 const std::vector<std::string>& changes);

// "2027-01-04 14:02" in local time; "today at 14:02" with `today` when it is today's date.
std::string LocalTimeText(const std::string& utc, bool today);

// "Merge DRS of these files was already made today at 14:02 (change 12). Do it again?"
std::string RepeatQuestionText(const Repeat& repeat);
// "merge of these files was already made at 2027-01-04 14:02 (change 12); made again"
std::string RepeatNoticeText(const Repeat& repeat);

}  // namespace qvr
