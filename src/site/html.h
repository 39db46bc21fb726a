// Text for the site's pages: the league files' single-byte text and the command line's own
// text made safe for HTML in UTF-8 pages, and numbers written alike on every system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qvr::site {

// Appends league text as UTF-8, escaped for HTML text and attribute values alike. The league's
// files are written on Windows, in its code page 1252: ISO-8859-1 with letters and marks in
// 128-159 (0x8A is an S with a caron, 0x9E a z with one). A control byte (0-31, 127) and the
// five bytes that code page leaves unused have no place in a page, so each becomes U+FFFD, the
// character browsers show for something unreadable.
void AppendLeagueText(std::string& out, std::string_view cp1252);
std::string LeagueText(std::string_view cp1252);

// League text as UTF-8 and nothing escaped, for the CSV files; control bytes become U+FFFD.
std::string LeagueUtf8(std::string_view cp1252);
void AppendLeagueUtf8(std::string& out, std::string_view cp1252);

// A fixed-width league field without the blanks (and zero bytes) around its text.
std::string_view TrimmedField(std::string_view field);

// The trimmed text of a fixed-width league field, escaped as above.
std::string TrimmedLeagueText(std::string_view field);

// Appends text the person typed (UTF-8) escaped for HTML; bytes that are not UTF-8 or are
// control characters are shown as \xNN, as every other listing of qvr shows them.
void AppendTypedText(std::string& out, std::string_view utf8);
std::string TypedText(std::string_view utf8);

void AppendNumber(std::string& out, int64_t value);
std::string NumberText(int64_t value);

// `value` with `places` decimals, rounded to the nearest, halves to even: "2.35", "-0.5".
std::string DecimalText(long double value, int places);

// A save percentage as hockey writes it: ".912", or "1.000".
std::string SavePercentageText(double value);

// A large figure grouped by thousands: "3,775,000".
std::string GroupedText(int64_t value);

// A signed figure with its sign: "+3", "0", "-2".
std::string SignedText(int64_t value);

}  // namespace qvr::site
