// Runs the Windows window's tests on this thread, the one its windows and their boxes belong
// to, with the common controls and COM set up as qvrstuff.exe sets them up, and none of the
// leagues a window keeps in its settings.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objbase.h>

int main(int argc, char** argv) {
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES |
                                                                        ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  testing::InitGoogleTest(&argc, argv);
  // The window's settings are the tests' own while they run, and left as none after them.
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QVRStuff");
  const int status = RUN_ALL_TESTS();
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QVRStuff");
  CoUninitialize();
  return status;
}
