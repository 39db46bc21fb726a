/*
 * Keeps a league's season under a label, adds winners to a season kept already, and lists the kept
 * ones. KeepSeasonFlow, with a ready request, and KeepSeasonButton, which asks for the label, both
 * end in Keep. Keep gets its plan from KeepSeasonPlan, refuses when there is none, and otherwise
 * stores either the winners alone or the whole season inside RunWork.
 */
#include "app/season_buttons.h"

#include "app/questions.h"
#include "data/file_error.h"
#include "data/paths.h"
#include "seasons/kept_seasons.h"
#include "seasons/season_label.h"
#include "seasons/season_winners.h"

namespace qvr {

namespace {

// What keeping the season of `roster` reads and makes: the league's files, and their copies
// under the label. The league's folder is locked meanwhile, as for every command on it.
FilePlan KeepPlan(const std::string& roster, const seasons::SeasonFiles& files, const std::string& label,
                  const std::string& winners) {
  FilePlan plan;
  plan.chosen.push_back({roster, FileType::Roster});
  // FilesKept reads these back by position: roster, teams, then the database if there is one, with
  // the winners last.
  plan.reads = {files.roster, files.teams};
  if (files.database) plan.reads.push_back(*files.database);
  const std::string folder = seasons::SeasonFolderOf(FolderOfPath(roster), label);
  // Copies keep their own file names. This runs before the winners join reads, as their copy gets
  // the fixed name kWinnersFile instead.
  for (const std::string& file : plan.reads) plan.creates.push_back(JoinPath(folder, FileNameOfPath(file)));
  plan.creates.push_back(JoinPath(folder, seasons::kRulesFile));
  if (!winners.empty()) {
    plan.reads.push_back(winners);
    plan.creates.push_back(JoinPath(folder, seasons::kWinnersFile));
  }
  // A kept season is the league's memory, never written again: no change of the league.
  plan.kept = FilePlan::Kept::Not;
  return plan;
}

// The league's files as the plan of keeping them reads them.
seasons::SeasonFiles FilesKept(const FilePlan& plan, bool withWinners) {
  seasons::SeasonFiles files{plan.reads[0], plan.reads[1], std::nullopt};
  // With winners, four reads mean a database at index 2, while three mean that index 2 is the
  // winners file; without winners, three already include the database.
  if (plan.reads.size() > (withWinners ? 3u : 2u)) files.database = plan.reads[2];
  return files;
}

// Only the winners, for a season kept already: the file read, the season's copy of it made.
FilePlan WinnersPlan(const std::string& roster, const KeepRequest& request) {
  FilePlan plan;
  plan.chosen.push_back({roster, FileType::Roster});
  // A single read, so FilesKept must not be used on this plan.
  plan.reads = {request.winners};
  plan.creates.push_back(JoinPath(seasons::SeasonFolderOf(FolderOfPath(roster), request.label), seasons::kWinnersFile));
  plan.kept = FilePlan::Kept::Not;
  return plan;
}

bool OnlyWinners(const std::string& roster, const KeepRequest& request) {
  // Asking to replace wins over this: the whole season is then kept again, winners included.
  return !request.winners.empty() && !request.replace && seasons::IsKept(FolderOfPath(roster), request.label);
}

std::string KeptText(const std::string& label, const std::string& folder, const seasons::SeasonFiles& files) {
  std::string text = seasons::SeasonNamed(label) + " is kept in " + folder + ": " + FileNameOfPath(files.roster) + ", " +
                     FileNameOfPath(files.teams);
  if (files.database) text += ", " + FileNameOfPath(*files.database);
  return text + ".";
}

Outcome Keep(Session& session, Dialogs& dialogs, const std::string& roster, const KeepRequest& request) {
  const std::string league = FolderOfPath(roster);
  const std::optional<FilePlan> plan = KeepSeasonPlan(roster, request);
  if (!plan) {
    dialogs.ErrorBox(ErrorBoxText(seasons::KeptAlreadyText(request.label)),
                     seasons::SeasonFolderOf(league, request.label));
    return Outcome::Refused;
  }
  // Must come out as it did in KeepSeasonPlan, since the plan fits only one of the two kinds of
  // work; so it is tested before RunWork changes the season's folder.
  if (OnlyWinners(roster, request)) {
    return RunWork(session, dialogs, *plan, [&](FileKeeper&) {
      seasons::KeepWinners(league, request.label, request.winners);
      dialogs.Message(seasons::SeasonNamed(request.label) + "'s winners are kept in " +
                      JoinPath(seasons::SeasonFolderOf(league, request.label), seasons::kWinnersFile) + ".");
    });
  }
  return RunWork(session, dialogs, *plan, [&](FileKeeper&) {
    // Taken from the plan instead of searched for again, so the files copied are the ones
    // declared.
    const seasons::SeasonFiles files = FilesKept(*plan, !request.winners.empty());
    seasons::KeepSeason(league, files, request.label, request.replace, request.rules, request.winners);
    dialogs.Message(KeptText(request.label, seasons::SeasonFolderOf(league, request.label), files));
  });
}

}  // namespace

std::optional<FilePlan> KeepSeasonPlan(const std::string& roster, const KeepRequest& request) {
  // Tested first: a kept season with winners to add would otherwise be turned down by the next
  // line.
  if (OnlyWinners(roster, request)) return WinnersPlan(roster, request);
  if (!request.replace && seasons::IsKept(FolderOfPath(roster), request.label)) return std::nullopt;
  return KeepPlan(roster, seasons::FilesOfSeason(roster), request.label, request.winners);
}

Outcome KeepSeasonFlow(Session& session, Dialogs& dialogs, const KeepRequest& request) {
  const auto roster = ChooseFile(session, dialogs, FileType::Roster);
  if (!roster) return Outcome::Cancelled;
  // Nothing is asked about replacing: Keep refuses a season already kept unless the request says
  // replace or brings winners.
  return Keep(session, dialogs, *roster, request);
}

Outcome KeepSeasonButton(Session& session, Dialogs& dialogs) {
  const auto roster = ChooseFile(session, dialogs, FileType::Roster);
  if (!roster) return Outcome::Cancelled;
  const auto label = dialogs.Input(kSeasonLabel);
  // An empty label counts as cancelling and does not reach LabelProblem.
  if (!label || label->empty()) {
    dialogs.Message(questions::kCancelled);
    return Outcome::Done;
  }
  if (const auto problem = seasons::LabelProblem(*label)) {
    dialogs.Message(*problem);
    return Outcome::Done;
  }
  // Replacing starts as false and is set only by a Yes below, so the button does not replace a
  // season it finds kept without asking.
  KeepRequest request{*label, false};
  if (seasons::IsKept(FolderOfPath(*roster), *label)) {
    if (dialogs.Ask(kReplaceSeason) != Answer::Yes) {
      dialogs.Message(questions::kCancelled);
      return Outcome::Done;
    }
    request.replace = true;
  }
  return Keep(session, dialogs, *roster, request);
}

Outcome ListSeasonsFlow(Session& session, Dialogs& dialogs) {
  const auto file = ChooseFile(session, dialogs, FileType::Roster);
  if (!file) return Outcome::Cancelled;
  const std::string league = FolderOfPath(*file);
  return RunWork(session, dialogs, ListSeasonsPlan(*file), [&](FileKeeper&) {
    const std::vector<seasons::KeptSeason> kept = seasons::KeptSeasons(league);
    if (kept.empty()) dialogs.Message("No season is kept in " + seasons::SeasonsFolderOf(league) + ".");
    for (const seasons::KeptSeason& season : kept) {
      std::string line = season.label + ":";
      for (const std::string* name : {&season.files.roster, &season.files.teams}) {
        // Either name may be empty and is then passed over; label 2026 with only a.ros gives
        // "2026: a.ros".
        if (!name->empty()) line += " " + FileNameOfPath(*name);
      }
      if (season.files.database) line += " " + FileNameOfPath(*season.files.database);
      dialogs.Message(line);
    }
  });
}

FilePlan ListSeasonsPlan(const std::string& file) { return {.reads = {file}}; }

}  // namespace qvr
