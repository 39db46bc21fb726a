// A text shown to be read, not changed, in a box of its own: a read-only edit box in a
// fixed-pitch font that the person can size, with a Close button; Escape closes it too.
#pragma once

#include <windows.h>

#include <string>

namespace qvr::win {

// Shows `text` titled `title`, owned by `owner`, until the person closes it.
void ShowTextView(HWND owner, const std::string& title, const std::string& text);

}  // namespace qvr::win
