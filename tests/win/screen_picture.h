// Pictures of windows as the screen shows them, saved as PNG files for a person to look at.
#pragma once

#include <windows.h>

#include <string>

namespace qvr::win::test {

// Saves what the screen shows inside `window`'s frame as a PNG file; false when it could not.
// `size` is the picture's size in pixels; `drawn`, where given, whether any pixel of it is
// other than black (a window not painted yet shows as black).
bool SaveWindowPicture(HWND window, const std::wstring& path, SIZE& size, bool* drawn = nullptr);

// The width and height that a PNG file says it has; 0 x 0 when it is not one.
SIZE PictureSize(const std::wstring& path);

}  // namespace qvr::win::test
