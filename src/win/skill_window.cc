#include "win/skill_window.h"

#include <commctrl.h>

#include "win/resource_ids.h"

namespace qvr::win {

namespace {

constexpr wchar_t kClass[] = L"QVRStuffSkills";
constexpr int kStrength = kStrengthSkill;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

// Control numbers: the radio buttons' are 100 + their tag.
constexpr int kRadioBase = 100;
constexpr int kPassBase = 200;  // + SkillPass
constexpr int kExitId = 210;
constexpr int kModifyById = 211;
constexpr int kMaxValueId = 212;

void Register() {
  static const bool registered = [] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = TfrmSkillMod::Procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.hIcon = LoadIconW(type.hInstance, MAKEINTRESOURCEW(QVR_IDI_PROGRAM));
    type.lpszClassName = kClass;
    return RegisterClassExW(&type) != 0;
  }();
  (void)registered;
}

// As designed, and a line taller for the roster its passes change.
constexpr Place kClient{kSkillWindow.left, kSkillWindow.top, kSkillWindow.width,
                        kSkillRosterLine.top + kSkillRosterLine.height + 4};

RECT OuterRect(int dpi) {
  RECT r = ScaledRect(kClient, dpi);
  AdjustWindowRectExForDpi(&r, kStyle, FALSE, kExStyle, static_cast<UINT>(dpi));
  return r;
}

}  // namespace

TfrmSkillMod::TfrmSkillMod(HWND owner) : owner_(owner) {
  Register();
  const int dpi = DpiOf(owner);
  const RECT r = OuterRect(dpi);
  // The designed place is where the window's frame starts on the screen.
  window_ = CreateWindowExW(kExStyle, kClass, Wide(kSkillWindowTitle).c_str(), kStyle, kSkillWindow.left,
                            kSkillWindow.top, r.right - r.left, r.bottom - r.top, owner, nullptr,
                            GetModuleHandleW(nullptr), this);
  fonts_ = std::make_unique<Fonts>(DpiOf(window_));
  Build();
  controls_.Lay(DpiOf(window_), fonts_->plain(), fonts_->bold());
}

TfrmSkillMod::~TfrmSkillMod() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void TfrmSkillMod::Build() {
  const auto button = [this](const char* name, const char* caption, int left, int top, int id) {
    HWND made = controls_.Make(window_, name, L"BUTTON", Wide(caption),
                               WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
                               {left, top, kSkillButtonWidth, kSkillButtonHeight}, id);
    // The designed width holds "Mod Skill" with no room for the button's own margins.
    controls_.WidenToText(made);
    return made;
  };
  const auto pass = [&](SkillPass which) {
    const SkillPassEntry& entry = SkillPassOf(which);
    return button(entry.name, entry.caption, entry.left, entry.top, kPassBase + static_cast<int>(which));
  };
  const auto edit = [this](const SkillControl& control, int id) {
    return controls_.Make(window_, control.name, L"EDIT", Wide(control.caption),
                          WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, control.place, id, WS_EX_CLIENTEDGE);
  };
  // Made in the designed tab order: Mod Skill, Exit, the skills, Fix, Max Value, Mod All,
  // Modify By.
  pass(SkillPass::ModSkill);
  button(kSkillExit.name, kSkillExit.caption.data(), kSkillExit.place.left, kSkillExit.place.top, kExitId);
  group_ = MakeGroup(controls_, window_, "GroupBox1", kSkillGroupCaption, kSkillGroup, true);
  for (int tag = 1; tag <= kSkillCount; ++tag) {
    const std::string name = "RadioButton" + std::to_string(tag);
    // The first starts the group that the arrow keys move in; Tab goes to the checked one.
    const DWORD style = WS_VISIBLE | BS_AUTORADIOBUTTON | (tag == 1 ? WS_GROUP | WS_TABSTOP : 0);
    controls_.Make(group_, name.c_str(), L"BUTTON", Wide(kSkillCaptions[tag - 1]), style, SkillRadioPlace(tag),
                   kRadioBase + tag);
  }
  CheckSkill(kStrength);
  pass(SkillPass::Fix);
  edit(kMaxValueBox, kMaxValueId);
  pass(SkillPass::ModAll);
  edit(kModifyByBox, kModifyById);
  for (const SkillControl* label : {&kModifyByLabel, &kMaxValueLabel}) {
    HWND control = controls_.Make(window_, label->name, L"STATIC", Wide(label->caption), WS_VISIBLE | SS_NOPREFIX,
                                  label->place, -1);
    controls_.FitToText(control);  // as large as its text
  }
  // A long name is cut in its middle; the tooltip shows the roster in full.
  roster_ = controls_.Make(window_, kSkillRosterName, L"STATIC", L"",
                           WS_VISIBLE | SS_NOPREFIX | SS_PATHELLIPSIS | SS_NOTIFY, kSkillRosterLine, -1);

  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                             0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 300);
  for (const SkillPassEntry& entry : SkillPasses()) {
    if (!entry.showHint) continue;
    std::wstring text = Wide(entry.hint);  // the tooltip keeps a copy
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(PassButton(entry.pass));
    tool.lpszText = text.data();
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  AddTip(tooltip_, roster_, L"");
}

void TfrmSkillMod::SetFileName(const std::string& path) {
  fileName_ = path;
  SetWindowTextW(roster_, Wide(SkillRosterText(path)).c_str());
  std::wstring full = Wide(RosterOf(path));
  for (wchar_t& c : full)
    if (c == L'/') c = L'\\';
  SetTip(tooltip_, roster_, full);
}

HWND TfrmSkillMod::Radio(int skill) const { return GetDlgItem(group_, kRadioBase + skill); }

void TfrmSkillMod::CheckSkill(int skill) {
  for (int tag = 1; tag <= kSkillCount; ++tag)
    SendMessageW(Radio(tag), BM_SETCHECK, tag == skill ? BST_CHECKED : BST_UNCHECKED, 0);
}

int TfrmSkillMod::SelectedSkill() const {
  for (int tag = 1; tag <= kSkillCount; ++tag)
    if (SendMessageW(Radio(tag), BM_GETCHECK, 0, 0) == BST_CHECKED) return tag;
  return kStrength;
}

SkillWindow TfrmSkillMod::State() const {
  return {fileName_, SelectedSkill(), TextOf(controls_.Find(kModifyByBox.name)), TextOf(controls_.Find(kMaxValueBox.name))};
}

HWND TfrmSkillMod::PassButton(SkillPass pass) const { return GetDlgItem(window_, kPassBase + static_cast<int>(pass)); }

void TfrmSkillMod::Show() {
  if (IsWindowVisible(window_)) return;
  // As Windows places an owned window that must not cover its owner: beside it, on the
  // owner's monitor.
  RECT owner{}, own{};
  GetWindowRect(owner_, &owner);
  GetWindowRect(window_, &own);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const Place place = BesideOwner({owner.left, owner.top, owner.right - owner.left, owner.bottom - owner.top},
                                  own.right - own.left, own.bottom - own.top,
                                  {work.left, work.top, work.right - work.left, work.bottom - work.top});
  SetWindowPos(window_, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Each time it appears the keyboard starts on the first control of its tab order.
  lastFocus_ = GetNextDlgTabItem(window_, nullptr, FALSE);
  ShowWindow(window_, SW_SHOW);
  if (GetActiveWindow() == window_) SetFocus(lastFocus_);
}

void TfrmSkillMod::Rescale(int dpi, const RECT* suggested) {
  fonts_ = std::make_unique<Fonts>(dpi);
  const RECT r = suggested != nullptr ? *suggested : OuterRect(dpi);
  if (suggested != nullptr)
    SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  controls_.Lay(dpi, fonts_->plain(), fonts_->bold());
}

LRESULT CALLBACK TfrmSkillMod::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ForwardToOwner(window, message, wParam, lParam, &TfrmSkillMod::window_, &TfrmSkillMod::Handle);
}

LRESULT TfrmSkillMod::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (HIWORD(wParam) != BN_CLICKED) break;
      if (id >= kPassBase && id <= kPassBase + static_cast<int>(SkillPass::Fix)) {
        if (run_) run_(static_cast<SkillPass>(id - kPassBase));
        return 0;
      }
      // Hidden, not destroyed: the file and the boxes' texts stay for the next time.
      if (id == kExitId) ShowWindow(window_, SW_HIDE);
      // Enter presses the focused button.
      if (id == IDOK) Press(FocusedPushButton(window_));
      return 0;
    }
    case WM_SHOWWINDOW:
      // Every time the window appears it starts on "Strength": a skill chosen before it was
      // hidden is not remembered.
      if (wParam != FALSE && lParam == 0) CheckSkill(kStrength);
      break;
    case WM_ACTIVATE:
    case WM_SETFOCUS:
      if (KeepFocus(window_, message, wParam, lastFocus_)) return 0;
      break;
    case WM_CLOSE:
      ShowWindow(window_, SW_HIDE);
      return 0;
    case WM_DPICHANGED:
      Rescale(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace qvr::win
