// The league's payrolls: each team's salaries added up, its contracts ending this season, its
// players without a contract and its suspensions, with the league's totals.
#include "site/figure_table.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/team_parts.h"

namespace qvr::site {

namespace {

// The cells of each team's row and of the totals row are filled in this order, so a column added
// here needs its cell in both places.
constexpr Column kColumns[] = {
    {"Team", "", false},
    {"Players", ""},
    {"Payroll", "The players' salaries added up"},
    {"Average", "Average salary"},
    {"Ending", "Contracts ending this season: one season left"},
    {"No contract", "Players without a contract"},
    {"Suspended", "Players with games of suspension left"},
    {"Holdouts", "Players suspended 99 games"},
};

}  // namespace

std::string PayrollPage(const SiteLeague& league, CsvFiles* csvs) {
  std::string out;
  BeginPage(out, league, "Payroll", Section::Payroll);
  out += "<h1>Payroll</h1>\n<p class=\"lead\">Each team's salaries added up, and its contracts and suspensions; "
         "a team's own page names the players.</p>\n";
  // The page is ended here too, but without a table no CSV file is added.
  if (league.teams.empty()) {
    out += "<p>The team file lists no teams.</p>\n";
    EndPage(out, league);
    return out;
  }
  FigureTable table(kColumns, "payroll.csv");
  Payroll all;
  size_t holdouts = 0;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    const Payroll payroll = PayrollOf(league, t);
    size_t teamHoldouts = 0;
    // A holdout is a suspended player too and counts in both columns: suspensions of 3, 99 and 5
    // games give 3 suspended and 1 holdout. The count is made here, while the slot numbers still
    // go with team t.
    for (const size_t s : payroll.suspended) teamHoldouts += league.At({t, s}).Suspension == 99 ? 1 : 0;
    table.Row();
    table.Name("<a href=\"" + TeamFile(t) + "#payroll\">" + TeamName(league, t) + "</a>", PlainTeamName(league, t),
               TeamName(league, t));
    table.Number(static_cast<int64_t>(payroll.players));
    table.Figure(GroupedText(payroll.total), NumberText(payroll.total), NumberText(payroll.total));
    // Whole-number division drops the fraction, so 1000 over 3 players gives 333; a team without
    // players must not reach it.
    const int64_t average = payroll.players == 0 ? 0 : payroll.total / static_cast<int64_t>(payroll.players);
    // A dash with an empty plain value tells a team without players from one whose salaries
    // average 0.
    if (payroll.players == 0) table.Figure("\xE2\x80\x93", "");
    else table.Figure(GroupedText(average), NumberText(average), NumberText(average));
    for (const size_t count : {payroll.ending.size(), payroll.unsigned_.size(), payroll.suspended.size(), teamHoldouts})
      table.Number(static_cast<int64_t>(count));
    all.players += payroll.players;
    all.total += payroll.total;
    // Slot numbers repeat from team to team, so the joined lists identify nobody: only their sizes
    // are used, in the totals row.
    all.ending.insert(all.ending.end(), payroll.ending.begin(), payroll.ending.end());
    all.unsigned_.insert(all.unsigned_.end(), payroll.unsigned_.begin(), payroll.unsigned_.end());
    all.suspended.insert(all.suspended.end(), payroll.suspended.begin(), payroll.suspended.end());
    holdouts += teamHoldouts;
  }
  table.Totals();
  table.Text("League", "League");
  table.Number(static_cast<int64_t>(all.players));
  table.Figure(GroupedText(all.total), NumberText(all.total));
  // The league's average comes from its totals, not from the teams' averages: one player at 300
  // and a team of three at 100 each give 600 / 4 = 150, not 200.
  const int64_t average = all.players == 0 ? 0 : all.total / static_cast<int64_t>(all.players);
  table.Figure(all.players == 0 ? "\xE2\x80\x93" : GroupedText(average), all.players == 0 ? "" : NumberText(average));
  for (const size_t count : {all.ending.size(), all.unsigned_.size(), all.suspended.size(), holdouts})
    table.Number(static_cast<int64_t>(count));
  out += table.Html();
  table.AddCsv(csvs);
  EndPage(out, league);
  return out;
}

}  // namespace qvr::site
