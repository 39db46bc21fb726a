// The league files' single-byte text (ISO-8859-1) as UTF-8: byte for byte for JSON, and for a
// terminal with every byte that is not text shown as an escape, never as a raw control byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qvr::examine {

// The stored bytes of a text field without the zero bytes that pad it at the end.
std::string_view WithoutZeroPadding(std::string_view bytes);

// Each byte becomes the character of the same number, so nothing is lost.
std::string Latin1ToUtf8(std::string_view bytes);

// Appends `bytes` for a terminal: printable characters as UTF-8, a backslash doubled, and
// control bytes (0-31, 127-159) as \xNN. Every character then takes one column.
void AppendDisplayText(std::string& out, std::string_view bytes);
std::string DisplayText(std::string_view bytes);

// A file name for a terminal. Names are the system's own text (UTF-8), not league text: valid
// UTF-8 stays as it is, control characters and bytes that are not UTF-8 become \xNN.
std::string DisplayPath(std::string_view path);

// The columns a text made by DisplayText (or plain ASCII) takes on a terminal.
size_t DisplayWidth(std::string_view displayed);

// Cuts a displayed text to at most `width` columns; a cut text ends in "~". Escapes are
// never cut in half.
std::string FitToWidth(std::string_view displayed, size_t width);

}  // namespace qvr::examine
