#include "site/free_agents.h"

#include <string_view>
#include <unordered_map>

#include "seasons/careers.h"

namespace qvr::site {

namespace {

std::string_view StoredName(const TRosPlayer& p) { return {p.Name, sizeof p.Name}; }

}  // namespace

void FollowFreeAgents(SiteLeague& league) {
  FreeAgents& pool = *league.database;
  pool.careerOf.assign(pool.players.size(), FreeAgents::kNone);
  pool.agentOfCareer.assign(league.careers.size(), FreeAgents::kNone);
  // The careers of each name, by the record of his last season; only names of careers are
  // looked up in the pool, which may hold 100,000 others.
  std::unordered_map<std::string_view, std::vector<uint32_t>> careers;
  careers.reserve(league.careers.size());
  for (size_t c = 0; c < league.careers.size(); ++c) {
    const seasons::CareerLine& last = league.careers[c].back();
    // A player on a team now is nobody's free agent: an unassigned player of his name is
    // another, or the database's stale copy of him, which a signing marks as used.
    if (last.season == league.NowIndex()) continue;
    careers[StoredName(league.Season(last.season).roster[last.record])].push_back(static_cast<uint32_t>(c));
  }
  std::unordered_map<std::string_view, std::vector<uint32_t>> agents;
  for (size_t i = 0; i < pool.players.size(); ++i) {
    const std::string_view name = StoredName(pool.players[i]);
    if (careers.contains(name)) agents[name].push_back(static_cast<uint32_t>(i));
  }
  for (const auto& [name, named] : agents) {
    const std::vector<uint32_t>& ofName = careers.at(name);
    std::vector<std::vector<seasons::Likeness>> likeness(named.size());
    for (size_t i = 0; i < named.size(); ++i) {
      for (const uint32_t c : ofName) {
        const seasons::CareerLine& last = league.careers[c].back();
        likeness[i].push_back(seasons::LikenessOf(league.Season(last.season).roster[last.record],
                                                  pool.players[named[i]], league.NowIndex() - last.season));
      }
    }
    std::vector<size_t> paired(named.size(), seasons::kNoCareer);
    seasons::PairNamesakes(likeness, paired);
    for (size_t i = 0; i < named.size(); ++i) {
      size_t alike = 0;
      for (const seasons::Likeness l : likeness[i]) alike += l != seasons::Likeness::Other ? 1 : 0;
      if (paired[i] == seasons::kNoCareer) {
        pool.unsure += alike > 0 ? 1 : 0;
        continue;
      }
      pool.byPosition += alike > 1 ? 1 : 0;
      pool.careerOf[named[i]] = ofName[paired[i]];
      pool.agentOfCareer[ofName[paired[i]]] = named[i];
    }
  }
}

}  // namespace qvr::site
