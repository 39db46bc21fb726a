/*
 * Reads a breakthrough list of fixed-width names and finds the league player behind each one. The
 * bytes are first cut into names, which succeeds only if the closing lines state the same count as
 * the names before them. The names are then matched in file order against all the roster slots,
 * laid end to end team by team. The result keeps names and players in parallel, with an empty
 * entry where no player fits.
 */
#include "site/breakthroughs.h"

#include <cstring>

#include "data/file_error.h"
#include "data/paths.h"
#include "data/whole_file.h"

namespace qvr::site {

namespace {

// The dashes, the line break and the label are matched as one piece; the count and a final CR LF
// must follow directly.
constexpr std::string_view kClosing = "---------------\r\nAntal BT: ";
// Taken from the roster record itself, so a name in the file and a name in the league compare byte
// for byte over the same width.
constexpr size_t kNameBytes = sizeof(TRosPlayer::Name);
constexpr size_t kLineBytes = kNameBytes + 2;  // the name and CR LF

FileError NotAList(const std::string& path) {
  return FileError(FileNameOfPath(path) + " is not a list of breakthroughs as the development writes it", path);
}

}  // namespace

// Tries each possible number of names until the rest of the file is exactly the closing lines with
// that number. With 3 names the closing starts at byte 72 and must end in "Antal BT: 3" and CR LF.
// If no count fits, the file is refused with a FileError.
std::vector<std::string> BreakthroughNames(std::string_view bytes, const std::string& path) {
  // Names are whole 22-byte fields, so a name line is 24 bytes: the closing lines are found by
  // their place, and nothing in a name is mistaken for them.
  const size_t lines = bytes.size() / kLineBytes;
  // Starts at 0 because an empty list is valid and consists of the closing lines alone. The upper
  // bound keeps count * kLineBytes within the bytes, so substr cannot throw.
  for (size_t count = 0; count <= lines; ++count) {
    const std::string_view rest = bytes.substr(count * kLineBytes);
    if (!rest.starts_with(kClosing) || !rest.ends_with("\r\n")) continue;
    // The subtraction cannot wrap: kClosing ends in a space, so a rest that starts with it and
    // also ends in CR LF is at least two bytes longer.
    const std::string_view number = rest.substr(kClosing.size(), rest.size() - kClosing.size() - 2);
    // Compared as text, so only the plain decimal form is accepted: "03" does not pass for 3.
    if (number != std::to_string(count)) continue;
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) {
      const std::string_view line = bytes.substr(i * kLineBytes, kLineBytes);
      // One name line without its CR LF in the right place refuses the whole file, rather than
      // returning names cut at the wrong bytes.
      if (!line.ends_with("\r\n")) throw NotAList(path);
      // The whole field is kept, with whatever follows the name inside it, because the match below
      // compares every byte.
      names.emplace_back(line.substr(0, kNameBytes));
    }
    return names;
  }
  throw NotAList(path);
}

Breakthroughs ReadBreakthroughs(const std::string& path, const SiteLeague& league) {
  // The names are copied into strings of their own, so they outlive the file's bytes, which are
  // released at the end of this statement.
  Breakthroughs list{FileNameOfPath(path), BreakthroughNames(*ReadWholeFile(path), path), {}};
  std::vector<PlayerRef> slots;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    for (size_t s = 0; s < league.teams[t].slots; ++s) slots.push_back({t, s});
  }
  // A slot can be matched once only, so two players with the same name take two separate entries
  // of the list.
  std::vector<bool> taken(slots.size(), false);
  const auto named = [&](size_t i, const std::string& name) {
    // memcmp reads kNameBytes from the name, which BreakthroughNames guarantees by keeping whole
    // fields. Empty slots are passed over, whatever their name bytes hold.
    return !taken[i] && !IsEmpty(league.At(slots[i])) && std::memcmp(league.At(slots[i]).Name, name.data(), kNameBytes) == 0;
  };
  size_t next = 0;
  for (const std::string& name : list.names) {
    // The search goes on from just after the last match: after a hit in slot 5 it starts at 6.
    // Names listed in roster order are thus found in one pass, and of two equal names the next one
    // along is taken.
    size_t found = next;
    while (found < slots.size() && !named(found, name)) ++found;
    if (found == slots.size()) {
      // Nothing further on fits, so the search starts again from the first slot, which also finds
      // names that are out of roster order.
      found = 0;
      while (found < slots.size() && !named(found, name)) ++found;
    }
    if (found == slots.size()) {
      // The empty entry keeps players[i] in step with names[i]. next stays where it was, so an
      // unknown name does not disturb the search for those after it.
      list.players.push_back(std::nullopt);
      continue;
    }
    taken[found] = true;
    // This may equal slots.size() after a match in the last slot; the forward loop then ends at
    // once and the search from 0 takes over.
    next = found + 1;
    list.players.push_back(slots[found]);
  }
  return list;
}

}  // namespace qvr::site
