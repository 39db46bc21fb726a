#include "win/win_dialogs.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

#include "app/button_list.h"
#include "win/resource_ids.h"
#include "win/window_look.h"

namespace qvr::win {

namespace {

// Windows' own names use backslashes; a name the program made with a slash is the same name.
std::wstring WindowsName(const std::string& path) {
  std::wstring name = Wide(path);
  for (wchar_t& c : name)
    if (c == L'/') c = L'\\';
  return name;
}

int Box(HWND owner, const std::string& text, std::string_view caption, UINT kind) {
  return MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), kind);
}

struct InputState {
  const InputBox* box;
  std::wstring text;
};

INT_PTR CALLBACK InputProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* state = reinterpret_cast<InputState*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      SetWindowTextW(dialog, Wide(state->box->caption).c_str());
      SetDlgItemTextW(dialog, QVR_IDC_PROMPT, Wide(state->box->prompt).c_str());
      SetDlgItemTextW(dialog, QVR_IDC_TEXT, Wide(state->box->defaultText).c_str());
      // The default text is chosen, so that typing replaces it.
      HWND edit = GetDlgItem(dialog, QVR_IDC_TEXT);
      SendMessageW(edit, EM_SETSEL, 0, -1);
      SetFocus(edit);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          auto* state = reinterpret_cast<InputState*>(GetWindowLongPtrW(dialog, DWLP_USER));
          HWND edit = GetDlgItem(dialog, QVR_IDC_TEXT);
          std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1);
          const int length = GetWindowTextW(edit, text.data(), static_cast<int>(text.size()));
          state->text.assign(text.data(), static_cast<size_t>(length));
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:  // Cancel, Escape and the close box
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<std::string> ChooseFolder(HWND owner, const std::string& start, std::string_view title) {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog))))
    return std::nullopt;
  std::optional<std::string> chosen;
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  dialog->SetTitle(Wide(title).c_str());
  IShellItem* folder = nullptr;
  if (!start.empty() && SUCCEEDED(SHCreateItemFromParsingName(WindowsName(start).c_str(), nullptr, IID_PPV_ARGS(&folder)))) {
    dialog->SetFolder(folder);
    folder->Release();
  }
  IShellItem* result = nullptr;
  if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&result))) {
    PWSTR path = nullptr;
    if (SUCCEEDED(result->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
      chosen = Utf8(path);
      CoTaskMemFree(path);
    }
    result->Release();
  }
  dialog->Release();
  return chosen;
}

std::string DocumentsFolder() {
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path))) folder = Utf8(path);
  CoTaskMemFree(path);
  return folder;
}

WinDialogs::WinDialogs(HWND owner, HWND progressBar, HWND hintLine, std::string startFolder, std::string startFile)
    : owner_(owner),
      progressBar_(progressBar),
      hintLine_(hintLine),
      memory_(std::move(startFolder), std::move(startFile)) {}

std::optional<std::string> WinDialogs::ChooseFile(FileType type, std::string_view title) {
  // Long enough for any name Windows allows.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring folder = WindowsName(memory_.FolderFor(type));
  if (const std::wstring offered = WindowsName(memory_.FileFor(type, title)); offered.size() < file.size())
    std::copy(offered.begin(), offered.end(), file.begin());
  const std::wstring caption = Wide(title);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = kFileTypes;
  dialog.nFilterIndex = static_cast<DWORD>(type);
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.empty() ? nullptr : caption.c_str();  // the system's own title otherwise
  // A typed name is taken as it is: the operation says "File not found." when it is missing.
  // The program keeps its own idea of the current folder (the session's), so the process's
  // stays where it was.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING | OFN_LONGNAMES;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  std::string chosen = Utf8(file.data());
  memory_.Chose(chosen, title);
  return chosen;
}

Answer WinDialogs::Ask(const Question& question) {
  UINT kind = (question.withCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_DEFBUTTON1;
  if (question.questionIcon) kind |= MB_ICONQUESTION;
  switch (Box(owner_, std::string(question.text), question.caption, kind)) {
    case IDYES: return Answer::Yes;
    case IDNO: return Answer::No;
    default: return question.withCancel ? Answer::Cancel : Answer::No;
  }
}

std::optional<std::string> WinDialogs::Input(const InputBox& box) {
  InputState state{&box, {}};
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(QVR_IDD_INPUT), owner_,
                                         InputProc, reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return std::nullopt;
  return Utf8(state.text);
}

void WinDialogs::Message(const std::string& text) { Box(owner_, text, kProgramTitle, MB_OK); }

void WinDialogs::ErrorBox(const std::string& text, const std::string& file) {
  FileErrorBox(text, file, FailureCause(text, file));
}

// The failure's own text first, as it has always stood; under it, why, and the file in full.
void WinDialogs::FileErrorBox(const std::string& text, const std::string& file, const std::string& cause) {
  std::string more = cause;
  if (!file.empty()) more += (more.empty() ? "" : "\n") + Utf8(WindowsName(file));
  Box(owner_, more.empty() ? text : text + "\n\n" + more, kProgramTitle, MB_OK | MB_ICONERROR);
}

void WinDialogs::Refuse(const Refusal& refusal) {
  Box(owner_, RefusalText(refusal, "this button"), kProgramTitle, MB_OK | MB_ICONWARNING);
}

// The window takes no input while it waits; the hint line says why, and is painted at once
// since the message loop does not run meanwhile.
void WinDialogs::Waiting(const std::string& text) {
  if (hintLine_ == nullptr) return;
  SetWindowTextW(hintLine_, Wide(text).c_str());
  UpdateWindow(hintLine_);
}

// The bar's range is 0 to 100 at rest. It is painted as it moves, since the work keeps the
// message loop from running.
void WinDialogs::ShowProgress() {
  SendMessageW(progressBar_, PBM_SETRANGE32, 0, 100);
  SendMessageW(progressBar_, PBM_SETPOS, 0, 0);
  ShowWindow(progressBar_, SW_SHOWNA);
  UpdateWindow(progressBar_);
}

void WinDialogs::SetProgressRange(int maximum) {
  SendMessageW(progressBar_, PBM_SETRANGE32, 0, maximum > 0 ? maximum : 1);
  SendMessageW(progressBar_, PBM_SETPOS, maximum > 0 ? 0 : 1, 0);
  UpdateWindow(progressBar_);
}

void WinDialogs::StepProgress() {
  SendMessageW(progressBar_, PBM_DELTAPOS, 1, 0);
  UpdateWindow(progressBar_);
}

void WinDialogs::HideProgress() {
  ShowWindow(progressBar_, SW_HIDE);
  SendMessageW(progressBar_, PBM_SETRANGE32, 0, 100);
  SendMessageW(progressBar_, PBM_SETPOS, 0, 0);
}

}  // namespace qvr::win
