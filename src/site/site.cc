/*
 * Turns a loaded league into files in one folder. SiteFiles names what WriteSite writes, and the
 * command plans its checks from that list, so a file added to one must be added to the other.
 */
#include "site/site.h"

#include <algorithm>
#include <charconv>

#include "data/paths.h"
#include "data/text_file.h"
#include "site/assets.h"
#include "site/page_parts.h"
#include "site/pages.h"

namespace qvr::site {

namespace {

// Commit is reached only when the whole text was written, since an exception from Write leaves the
// function first.
void WriteFile(const std::string& folder, const std::string& name, std::string_view contents) {
  TextFile file(JoinPath(folder, name));
  file.Write(contents);
  file.Commit();
}

}  // namespace

std::vector<std::string> SiteFiles(size_t teams) {
  std::vector<std::string> names = {kStyleFile, kScriptFile};
  for (size_t t = 0; t < teams; ++t) names.push_back(TeamFile(t));
  names.insert(names.end(), {kPoolFile, kChangesFile, kIndexFile});
  return names;
}

bool IsSiteFileName(std::string_view name) {
  for (const std::string_view fixed : {kStyleFile, kScriptFile, kPoolFile, kChangesFile, kIndexFile}) {
    if (name == fixed) return true;
  }
  constexpr std::string_view kPrefix = "team-", kSuffix = ".html";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  // The prefix ends in a hyphen and the suffix begins with a dot, so they cannot overlap and the
  // length cannot wrap below zero. "team-12.html" leaves "12", and "team-.html" leaves nothing and
  // is turned down.
  const std::string_view number = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  // TeamFile counts from 1 without padding, so "team-0.html" and "team-03.html" are not names of
  // the site.
  return !number.empty() && number[0] != '0' &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

size_t WriteSite(const SiteLeague& league, const std::string& folder) {
  WriteFile(folder, kStyleFile, StyleSheet());
  WriteFile(folder, kScriptFile, SortScript());
  for (size_t t = 0; t < league.teams.size(); ++t) WriteFile(folder, TeamFile(t), TeamPage(league, t));
  TextFile pool(JoinPath(folder, kPoolFile));
  WritePoolPage(league, [&](std::string_view piece) { pool.Write(piece); });
  pool.Commit();
  WriteFile(folder, kChangesFile, ChangesPage(league));
  WriteFile(folder, kIndexFile, IndexPage(league));
  return SiteFiles(league.teams.size()).size();
}

}  // namespace qvr::site
