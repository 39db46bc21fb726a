/*
 * Decides which labels can name a season's folder, how a label reads in messages and in what order
 * seasons come. LabelProblem returns the first objection as a full sentence, or nullopt for a
 * usable label. KeptSeasons relies on it to tell a season's folder from one set aside, then sorts
 * with SeasonBefore, which compares labels by alternating runs of digits and other characters.
 */
#include "seasons/season_label.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace qvr::seasons {

namespace {

// The length of the UTF-8 sequence that starts at `at`, or 0 when it is not one.
size_t SequenceAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The lead byte's top bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A
  // continuation byte (0x80 to 0xBF) matches no case and gives 0.
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // 0xC0 and 0xC1 could only spell ASCII in two bytes, which UTF-8 forbids; the size test keeps
  // the loop below inside the text.
  if (length == 0 || at + length > text.size() || (length == 2 && lead < 0xC2)) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) >> 6) != 0x2) return 0;
  }
  return length;
}

bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = SequenceAt(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, alone or before an extension.
bool NamesADevice(std::string_view label) {
  std::string stem;
  // Only what precedes the first dot counts: "con .txt" gives "CON ", which matches once its blank
  // is dropped.
  for (const char c : label.substr(0, label.find('.'))) stem += Upper(c);
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
    if (stem == device) return true;
  }
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two runs of digits compared as the numbers they write, however long.
int CompareNumbers(std::string_view a, std::string_view b) {
  while (a.size() > 1 && a[0] == '0') a.remove_prefix(1);
  while (b.size() > 1 && b[0] == '0') b.remove_prefix(1);
  // Without leading zeros the longer run is the larger number, so nothing is converted and no
  // length can overflow: 007 becomes 7, shorter than 10.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

size_t RunEnd(std::string_view text, size_t at) {
  // Reads a character at once, so `at` must lie inside the text.
  const bool digits = IsDigit(text[at]);
  while (at < text.size() && IsDigit(text[at]) == digits) ++at;
  return at;
}

}  // namespace

std::optional<std::string> LabelProblem(std::string_view label) {
  const std::string quoted = "\"" + std::string(label) + "\"";
  if (label.empty()) return std::string("A season needs a label, such as 2026.");
  if (label.size() > kMostLabelBytes)
    return "The label " + quoted + " is too long: a season's label has at most " + std::to_string(kMostLabelBytes) +
           " bytes.";
  if (!IsUtf8(label)) return std::string("A season's label must be text in UTF-8.");
  for (const char c : label) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return std::string("A season's label cannot hold control characters.");
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
      return "The label " + quoted + " holds " + std::string(1, c) +
             ", which cannot be in the name of a folder; use letters, digits, blanks, - or _.";
  }
  // The empty label has been refused above, so front and back exist. Refusing a leading dot also
  // keeps labels distinct from the ".replaced-" folders of kept_seasons.cc.
  if (label.front() == '.' || label.front() == ' ' || label.back() == '.' || label.back() == ' ')
    return "The label " + quoted + " starts or ends with a dot or a blank, which a folder's name cannot.";
  if (NamesADevice(label)) return "The label " + quoted + " is a name that Windows keeps for a device.";
  return std::nullopt;
}

std::string SeasonNamed(std::string_view label) {
  constexpr std::string_view kSeason = "season ";
  // The length test comes first because std::equal reads that many characters of the label.
  const bool named = label.size() > kSeason.size() &&
                     std::equal(kSeason.begin(), kSeason.end(), label.begin(), [](char a, char b) {
                       return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
                     });
  return named ? std::string(label) : "Season " + std::string(label);
}

bool SeasonBefore(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const size_t endA = RunEnd(a, i), endB = RunEnd(b, j);
    const std::string_view runA = a.substr(i, endA - i), runB = b.substr(j, endB - j);
    int order = 0;
    // "Season 9" comes before "Season 10": the text runs tie, then 9 is less than 10.
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      order = CompareNumbers(runA, runB);
    } else {
      for (size_t k = 0; order == 0 && k < std::min(runA.size(), runB.size()); ++k) {
        const char x = Upper(runA[k]), y = Upper(runB[k]);
        if (x != y) order = static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
      }
      // A run that is the beginning of the other comes first.
      if (order == 0 && runA.size() != runB.size()) order = runA.size() < runB.size() ? -1 : 1;
    }
    if (order != 0) return order < 0;
    i = endA;
    j = endB;
  }
  if ((i < a.size()) != (j < b.size())) return j < b.size();
  // Labels that tie in every run, such as "07" and "7", fall back to byte order, so two different
  // labels never count as equal.
  return a < b;
}

}  // namespace qvr::seasons
