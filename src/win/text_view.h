// A text in a box of its own, in a fixed-pitch font, that the person can size: to be read, with
// a Close button, or to be changed, with Save and Cancel; Escape closes either as Cancel.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace qvr::win {

// Shows `text` titled `title`, owned by `owner`, until the person closes it.
void ShowTextView(HWND owner, const std::string& title, const std::string& text);

// Shows `text` titled `title` to be changed, owned by `owner`: what it holds when the person
// saves, or nothing when he cancels. Its lines end as `text`'s did: a text whose lines end in
// LF alone gets them back so; one with CR LF keeps what the person typed.
std::optional<std::string> EditTextBox(HWND owner, const std::string& title, const std::string& text);

// The text as a multi-line edit box shows it, each line ended by CR LF; and back, with the
// line ends of `original`.
std::wstring WithWindowsLineEnds(const std::string& text);
std::string WithLineEndsOf(const std::string& original, const std::wstring& shown);

}  // namespace qvr::win
