#include "win/main_window.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <iterator>

#include "resources/windows/version.h"
#include "win/resource_ids.h"
#include "win/run_program.h"
#include "win/text_view.h"

namespace qvr::win {

namespace {

constexpr wchar_t kClass[] = L"QVRStuffMain";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;  // fixed size, no min/max
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

// Command numbers: the tool bar's are 100 + Page, Ctrl+Z's 150, the push buttons' 300 + their
// place in the button list; the History page's check box has its own.
constexpr int kToolBase = 100;
constexpr int kUndoKey = 150;
constexpr int kSkillUndoKey = 151;
constexpr int kButtonBase = 300;
constexpr int kSettingId = 251;
constexpr int kToolButtonWidth = 51;
constexpr int kToolButtonHeight = 52;
constexpr int kPictureSize = 32;

// The tool bar's pictures, in the order of Page.
constexpr int kPictures[] = {QVR_IDI_OUTPUTS, QVR_IDI_ROSTER, QVR_IDI_DATABASE, QVR_IDI_ABOUT, QVR_IDI_HISTORY,
                             QVR_IDI_SEASON};

constexpr Place kVersionText{16, 24, 0, 0};
constexpr Place kReadmeText{16, 144, 0, 0};

// The window's settings: the leagues it worked on, newest first, as a list of folders.
constexpr wchar_t kSettingsKey[] = L"Software\\QVRStuff\\qvrstuff";
constexpr wchar_t kLeaguesValue[] = L"Leagues";

std::vector<std::string> KeptLeagues() {
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, kLeaguesValue, RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &size) !=
      ERROR_SUCCESS)
    return {};
  std::vector<wchar_t> data(size / sizeof(wchar_t) + 2, L'\0');
  size = static_cast<DWORD>((data.size() - 2) * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, kLeaguesValue, RRF_RT_REG_MULTI_SZ, nullptr, data.data(), &size) !=
      ERROR_SUCCESS)
    return {};
  std::vector<std::string> leagues;
  for (const wchar_t* folder = data.data(); *folder != L'\0'; folder += wcslen(folder) + 1)
    leagues.push_back(Utf8(folder));
  return leagues;
}

void KeepInSettings(const std::vector<std::string>& leagues) {
  std::wstring folders;
  for (const std::string& folder : leagues) {
    folders += Wide(folder);
    folders += L'\0';
  }
  folders += L'\0';
  RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, kLeaguesValue, REG_MULTI_SZ, folders.data(),
                  static_cast<DWORD>(folders.size() * sizeof(wchar_t)));
}

// Where the open-file dialog opens first: in the folder the window was started with, else in
// the league worked on last, else in the person's documents.
std::string FirstFolder(const std::string& startFolder, const std::vector<std::string>& leagues) {
  if (!startFolder.empty()) return startFolder;
  if (!leagues.empty()) return leagues.front();
  return DocumentsFolder();
}

void Register() {
  static const bool registered = [] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = TMenyForm::Procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    type.hIcon = static_cast<HICON>(LoadImageW(type.hInstance, MAKEINTRESOURCEW(QVR_IDI_PROGRAM), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    type.hIconSm = static_cast<HICON>(LoadImageW(type.hInstance, MAKEINTRESOURCEW(QVR_IDI_PROGRAM), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    type.lpszClassName = kClass;
    return RegisterClassExW(&type) != 0;
  }();
  (void)registered;
}

RECT OuterRect(int dpi) {
  RECT r{0, 0, Scaled(kMainWindow.width, dpi), Scaled(kMainWindow.height, dpi)};
  AdjustWindowRectExForDpi(&r, kStyle, FALSE, kExStyle, static_cast<UINT>(dpi));
  return r;
}

// Input that reached the windows while a button's work ran.
void DropInput() {
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  while (PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  while (PeekMessageW(&message, nullptr, WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK, PM_REMOVE)) {
  }
}

}  // namespace

TMenyForm::TMenyForm(const std::string& startFolder, const std::string& startFile, Dialogs* dialogs, bool endsProgram)
    : endsProgram_(endsProgram) {
  Register();
  white_ = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  const RECT r = OuterRect(static_cast<int>(GetDpiForSystem()));
  // The designed place is where the window's frame starts on the screen.
  window_ = CreateWindowExW(kExStyle, kClass, Wide(kWindowTitle).c_str(), kStyle, kMainWindow.left, kMainWindow.top,
                            r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  const int dpi = DpiOf(window_);
  fonts_ = std::make_unique<Fonts>(dpi);
  BuildToolBar();
  BuildPages();
  // A hint longer than its line wraps upwards; only one longer than its room is shown whole in
  // the line's tooltip too.
  hint_ = controls_.Make(window_, "Label1", L"STATIC", Wide(kHintText),
                         WS_VISIBLE | SS_CENTER | SS_NOPREFIX | SS_NOTIFY, kHintLine, -1);
  AddTip(tooltip_, hint_, L"");
  progressBar_ = controls_.Make(window_, "ProgressBar1", PROGRESS_CLASSW, L"", 0, kProgressBar, -1);
  SendMessageW(progressBar_, PBM_SETRANGE32, 0, 100);

  skillWindow_ = std::make_unique<TfrmSkillMod>(window_);
  std::vector<std::string> leagues = KeptLeagues();
  ownDialogs_ = std::make_unique<WinDialogs>(window_, progressBar_, hint_, FirstFolder(startFolder, leagues), startFile);
  WindowFace& face = *this;
  controller_ = std::make_unique<Controller>(face, dialogs != nullptr ? *dialogs : *ownDialogs_, startFolder,
                                             std::move(leagues));
  SendMessageW(history_->Setting(), BM_SETCHECK, controller_->KeepsJournal() ? BST_CHECKED : BST_UNCHECKED, 0);
  skillWindow_->SetPassRunner([this](SkillPass pass) {
    Forward(skillWindow_->Handle(), [this, pass] { controller_->PressSkillPass(pass, skillWindow_->State()); });
  });
  MakeKeys();
  Rescale(dpi, nullptr);
  KeepOnScreen();
  ShowHistory();
  ShowPage(Page::About);
}

TMenyForm::~TMenyForm() {
  if (window_ != nullptr) DestroyWindow(window_);
  if (keys_ != nullptr) DestroyAcceleratorTable(keys_);
  if (skillKeys_ != nullptr) DestroyAcceleratorTable(skillKeys_);
  if (images_ != nullptr) ImageList_Destroy(images_);
}

// Ctrl and a page's digit show the page; Ctrl+Z takes back the last change, on every page.
void TMenyForm::MakeKeys() {
  ACCEL keys[kPageCount + 1] = {};
  for (const PageEntry& entry : Pages()) {
    const auto i = static_cast<size_t>(entry.page);
    keys[i] = {FVIRTKEY | FCONTROL, static_cast<WORD>(entry.key), static_cast<WORD>(kToolBase + static_cast<int>(i))};
  }
  keys[kPageCount] = {FVIRTKEY | FCONTROL, 'Z', kUndoKey};
  keys_ = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
  // In the skill window Ctrl+Z takes back its last pass.
  ACCEL skillKeys[] = {{FVIRTKEY | FCONTROL, 'Z', kSkillUndoKey}};
  skillKeys_ = CreateAcceleratorTableW(skillKeys, static_cast<int>(std::size(skillKeys)));
}

void TMenyForm::BuildToolBar() {
  toolBar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_WRAPABLE | CCS_NORESIZE |
                                 CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_VERT,
                             0, 0, 0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowTextW(toolBar_, L"ToolBar1");
  SendMessageW(toolBar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
}

void TMenyForm::BuildPages() {
  for (const PageEntry& entry : Pages()) {
    HWND page = MakeGroup(controls_, window_, entry.groupName, entry.groupCaption, kPageArea, false);
    controls_.SetBold(page);
    pages_[static_cast<int>(entry.page)] = page;
  }
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                             0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 300);
  BuildAboutPage(PageBox(Page::About));
  // The History page's list and check box come before its push buttons in the tab order.
  history_ = std::make_unique<HistoryPage>(controls_, PageBox(Page::History), tooltip_);
  SetWindowLongPtrW(history_->Setting(), GWLP_ID, kSettingId);
  // So are the Season page's line and list.
  season_ = std::make_unique<SeasonPage>(controls_, PageBox(Page::Season), tooltip_);
  // Made in reading order, page by page: the order Tab goes in.
  const auto buttons = PushButtons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    const ButtonEntry& entry = buttons[i];
    HWND button = controls_.Make(PageBox(entry.page), entry.name, L"BUTTON", Wide(entry.caption),
                                 WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, ButtonPlace(entry),
                                 kButtonBase + static_cast<int>(i));
    if (entry.hint != nullptr && entry.showHint) AddTip(tooltip_, button, Wide(entry.hint));
  }
}

void TMenyForm::BuildAboutPage(HWND page) {
  // Each label is as large as its text, the version number just after its words.
  const auto label = [&](const char* name, std::string_view text, Place place, bool bold, HWND follows) {
    HWND control = controls_.Make(page, name, L"STATIC", Wide(text), WS_VISIBLE | SS_NOPREFIX, place, -1);
    if (bold) controls_.SetBold(control);
    controls_.FitToText(control, follows);
    return control;
  };
  HWND version = label("lblVersionText", "QVRStuff version", kVersionText, true, nullptr);
  label("lblVersion", QVR_VERSION_TEXT, kVersionText, true, version);
  label("lblReadme", "Please read the readme.txt for help", kReadmeText, false, nullptr);
}

HWND TMenyForm::PageBox(Page page) const { return pages_[static_cast<int>(page)]; }

void TMenyForm::ShowPage(Page page) {
  HWND focus = GetFocus();
  for (const PageEntry& entry : Pages()) {
    HWND box = PageBox(entry.page);
    if (entry.page != page) ShowWindow(box, SW_HIDE);
  }
  // The year is read when its page shows: a league that has no recipe gets one then.
  if (page == Page::Season) season_->Show(controller_->SeasonOf());
  ShowWindow(PageBox(page), SW_SHOWNA);
  // The focus does not stay behind on a page that is hidden.
  if (focus != nullptr && focus != window_ && IsChild(window_, focus) && !IsWindowVisible(focus)) {
    HWND first = GetNextDlgTabItem(PageBox(page), nullptr, FALSE);
    SetFocus(first != nullptr ? first : window_);
  }
}

Page TMenyForm::CurrentPage() const {
  for (const PageEntry& entry : Pages())
    if (IsWindowVisible(PageBox(entry.page))) return entry.page;
  return Page::About;
}

bool TMenyForm::TakeKeys(MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || window_ == nullptr) return false;
  if (message.hwnd == window_ || IsChild(window_, message.hwnd)) {
    if (TranslateAcceleratorW(window_, keys_, &message)) return true;
    return IsDialogMessageW(window_, &message) != FALSE;
  }
  HWND skills = skillWindow_->Handle();
  if (skills != nullptr && (message.hwnd == skills || IsChild(skills, message.hwnd))) {
    // An edit box with typing to take back takes Ctrl+Z for that first.
    const bool editUndoes = SendMessageW(message.hwnd, EM_CANUNDO, 0, 0) != FALSE;
    if (!editUndoes && TranslateAcceleratorW(window_, skillKeys_, &message)) return true;
    return IsDialogMessageW(skills, &message) != FALSE;
  }
  return false;
}

int TMenyForm::RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (TakeKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

void TMenyForm::Rescale(int dpi, const RECT* suggested) {
  dpi_ = dpi;
  fonts_ = std::make_unique<Fonts>(dpi);
  const RECT r = suggested != nullptr ? *suggested : OuterRect(dpi);
  SetWindowPos(window_, nullptr, suggested != nullptr ? r.left : 0, suggested != nullptr ? r.top : 0,
               r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | (suggested != nullptr ? 0 : SWP_NOMOVE));
  controls_.Lay(dpi, fonts_->plain(), fonts_->bold());
  history_->Refit();
  season_->Refit(fonts_->bold());
  FitHint();

  // The tool bar, its pictures at the monitor's scale.
  SetFont(toolBar_, fonts_->plain());
  const int picture = Scaled(kPictureSize, dpi);
  HIMAGELIST images = ImageList_Create(picture, picture, ILC_COLOR32 | ILC_MASK, static_cast<int>(kPageCount), 0);
  for (const int id : kPictures) {
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, picture, picture, 0));
    ImageList_AddIcon(images, icon);
    DestroyIcon(icon);
  }
  while (SendMessageW(toolBar_, TB_BUTTONCOUNT, 0, 0) > 0) SendMessageW(toolBar_, TB_DELETEBUTTON, 0, 0);
  SendMessageW(toolBar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  if (images_ != nullptr) ImageList_Destroy(images_);
  images_ = images;
  SendMessageW(toolBar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(picture, picture));
  const SIZE button = ToolButtonSize(dpi);
  SetWindowPos(toolBar_, nullptr, 0, 0, std::max<int>(Scaled(kToolBarWidth, dpi), button.cx + Scaled(2, dpi)),
               Scaled(kMainWindow.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(toolBar_, TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
  SendMessageW(toolBar_, TB_SETBUTTONWIDTH, 0, MAKELPARAM(button.cx, button.cx));
  std::wstring captions[kPageCount];
  TBBUTTON buttons[kPageCount] = {};
  for (const PageEntry& entry : Pages()) {
    const auto i = static_cast<size_t>(entry.page);
    captions[i] = Wide(entry.toolCaption);
    buttons[i].iBitmap = static_cast<int>(i);
    buttons[i].idCommand = kToolBase + static_cast<int>(i);
    buttons[i].fsState = TBSTATE_ENABLED | TBSTATE_WRAP;
    buttons[i].fsStyle = BTNS_BUTTON;
    buttons[i].iString = reinterpret_cast<INT_PTR>(captions[i].c_str());
  }
  SendMessageW(toolBar_, TB_ADDBUTTONSW, std::size(buttons), reinterpret_cast<LPARAM>(buttons));
}

// A window whose designed place would put part of it below or right of its monitor's work area
// (a small screen at a large scale) moves up and left as far as it needs, as Windows keeps a
// window it places in view.
void TMenyForm::KeepOnScreen() {
  RECT frame;
  GetWindowRect(window_, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const LONG left = std::max(work.left, std::min(frame.left, work.right - (frame.right - frame.left)));
  const LONG top = std::max(work.top, std::min(frame.top, work.bottom - (frame.bottom - frame.top)));
  if (left != frame.left || top != frame.top)
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE TMenyForm::ToolButtonSize(int dpi) const {
  // The bar draws a caption below the picture, inside the button less an edge on either side,
  // and cuts one that is wider short with "...": the buttons are as designed, or as large as
  // the widest caption needs in the font the bar has.
  const int edge = GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(dpi));
  SIZE size{Scaled(kToolButtonWidth, dpi), Scaled(kToolButtonHeight, dpi)};
  for (const PageEntry& entry : Pages()) {
    const SIZE text = TextExtent(toolBar_, fonts_->plain(), Wide(entry.toolCaption));
    size.cx = std::max<LONG>(size.cx, text.cx + 2 * edge + Scaled(2, dpi));
    size.cy = std::max<LONG>(size.cy, Scaled(kPictureSize, dpi) + text.cy + Scaled(7, dpi));
  }
  return size;
}

LRESULT TMenyForm::Colour(HDC dc, HWND control) {
  COLORREF text = RGB(0, 0, 0);
  for (const PageEntry& entry : Pages())
    if (control == PageBox(entry.page)) text = kNavy;
  if (control == hint_ || control == Control("lblVersionText") || control == Control("lblVersion")) text = kMaroon;
  SetTextColor(dc, text);
  SetBkColor(dc, kWhite);
  return reinterpret_cast<LRESULT>(white_);
}

void TMenyForm::Forward(HWND front, const std::function<void()>& press) {
  front_ = front;
  press();
  front_ = nullptr;
}

void TMenyForm::PressWhatChanged() {
  Forward(window_, [this] { controller_->Press(*FindButton("btnWhatChanged")); });
}

void TMenyForm::ChooseLeagueFolder() {
  if (const auto folder = ChooseFolder(window_, controller_->HistoryFolder(), kHistoryBrowseHint))
    controller_->ChooseLeague(*folder);
}

void TMenyForm::Pressed(int id) {
  // Input that slipped through while a press runs is not taken.
  if (controller_->Running()) return;
  if (id == kSkillUndoKey) {
    Forward(skillWindow_->Handle(), [this] { controller_->UndoSkillPass(skillWindow_->State()); });
    return;
  }
  if (id == HistoryPage::kBrowseId) {
    ChooseLeagueFolder();
    return;
  }
  if (id >= kToolBase && id < kToolBase + static_cast<int>(kPageCount)) {
    ShowPage(static_cast<Page>(id - kToolBase));
    return;
  }
  if (id == kUndoKey) {
    Forward(window_, [this] { controller_->Undo(); });
    return;
  }
  if (id == kSettingId) {
    controller_->KeepJournal(history_->KeepsJournal());
    return;
  }
  const auto buttons = PushButtons();
  const int index = id - kButtonBase;
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  const ButtonEntry& entry = buttons[static_cast<size_t>(index)];
  Forward(window_, [this, &entry] { controller_->Press(entry); });
}

// --- What the controller asks of the window ---------------------------------------------------

// The windows take no input while the work runs; its boxes belong to the window in front, so
// that one opened from the skill window, which stays on top, is not hidden behind it.
void TMenyForm::BlockInput(bool blocked) {
  HWND skills = skillWindow_->Handle();
  HWND front = front_ != nullptr ? front_ : window_;
  if (blocked) {
    focusBefore_ = GetFocus();
    skillShown_ = false;
    EnableWindow(window_, FALSE);
    EnableWindow(skills, FALSE);
    ownDialogs_->SetOwner(front);
    return;
  }
  // Input that arrived meanwhile is dropped rather than run now that the work has ended.
  DropInput();
  EnableWindow(window_, TRUE);
  EnableWindow(skills, TRUE);
  ownDialogs_->SetOwner(window_);
  // Back where the person was, unless the window was closed meanwhile; a skill window the
  // work showed comes to the front.
  if (IsWindowVisible(front)) {
    SetActiveWindow(front);
    if (focusBefore_ != nullptr && IsWindowVisible(focusBefore_)) SetFocus(focusBefore_);
  }
  if (skillShown_) SetActiveWindow(skills);
}

void TMenyForm::ShowHint(const std::string& text) {
  SetWindowTextW(hint_, Wide(text).c_str());
  FitHint();
}

void TMenyForm::FitHint() {
  const RECT room = ScaledRect(kHintLine, dpi_);
  const std::wstring text = Wide(TextOf(hint_));
  RECT needed{0, 0, room.right - room.left, 0};
  HDC dc = GetDC(hint_);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hint_, WM_GETFONT, 0, 0)));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(hint_, dc);
  const int height = std::min<int>(needed.bottom, room.bottom - room.top);
  SetWindowPos(hint_, nullptr, room.left, room.bottom - height, room.right - room.left, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetTip(tooltip_, hint_, needed.bottom > room.bottom - room.top ? text : std::wstring());
  InvalidateRect(window_, &room, TRUE);
}

void TMenyForm::KeepLeagues(const std::vector<std::string>& leagues) { KeepInSettings(leagues); }

void TMenyForm::ShowSkillWindow(const std::string& file) {
  skillWindow_->SetFileName(file);
  skillWindow_->Show();  // one already open stays as it is, with the new file
  skillShown_ = true;
}

void TMenyForm::ShowHistory() {
  const int chosen = history_->Show(controller_->HistoryFolder(), controller_->Leagues(), controller_->HistoryRows(),
                                    controller_->ChosenChange());
  controller_->ChooseChange(chosen);
  // The Season page follows the History page's league.
  ShowSeason();
}

// Only the page shown is drawn; a hidden one is drawn when it shows.
void TMenyForm::ShowSeason() {
  if ((GetWindowLongW(PageBox(Page::Season), GWL_STYLE) & WS_VISIBLE) != 0) season_->Show(controller_->SeasonOf());
}

WindowFace::ProgramResult TMenyForm::RunQvr(const std::vector<std::string>& args) {
  return RunProgram(BesideThisProgram(L"qvr.exe"), args);
}

std::optional<std::string> TMenyForm::EditText(const std::string& title, const std::string& text) {
  return EditTextBox(front_ != nullptr ? front_ : window_, title, text);
}

void TMenyForm::ShowText(const std::string& title, const std::string& text) { ShowTextView(window_, title, text); }

void TMenyForm::Close() { SendMessageW(window_, WM_CLOSE, 0, 0); }

// --- Messages ---------------------------------------------------------------------------------

LRESULT CALLBACK TMenyForm::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ForwardToOwner(window, message, wParam, lParam, &TMenyForm::window_, &TMenyForm::Handle);
}

// The tool bar's tooltips and the History page's list. True when the notice was answered.
bool TMenyForm::Notified(const NMHDR& header, LPARAM lParam) {
  const auto tip = [](int id) -> std::wstring {
    for (const PageEntry& entry : Pages())
      if (id == kToolBase + static_cast<int>(entry.page)) return Wide(ToolTipOf(entry));
    return {};
  };
  if (header.code == TBN_GETINFOTIPW && header.hwndFrom == toolBar_) {
    auto* info = reinterpret_cast<NMTBGETINFOTIPW*>(lParam);
    const std::wstring text = tip(info->iItem);
    if (!text.empty() && info->cchTextMax > 0) lstrcpynW(info->pszText, text.c_str(), info->cchTextMax);
    return true;
  }
  if (header.code == TTN_GETDISPINFOW && header.hwndFrom != tooltip_) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    const std::wstring text = tip(static_cast<int>(header.idFrom));
    if (text.empty()) return false;
    lstrcpynW(info->szText, text.c_str(), static_cast<int>(std::size(info->szText)));
    return true;
  }
  if (header.hwndFrom != history_->List()) return false;
  switch (header.code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      const bool selection =
          (change->uChanged & LVIF_STATE) != 0 && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) != 0;
      if (selection && !history_->Filling()) controller_->PickChange(history_->Chosen());
      return true;
    }
    case NM_DBLCLK:
      // A double click on a change shows what it did, as Enter does.
      if (reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem >= 0 && history_->Chosen() != 0) PressWhatChanged();
      return true;
    case LVN_GETINFOTIPW: {
      auto* info = reinterpret_cast<NMLVGETINFOTIPW*>(lParam);
      const std::wstring files = history_->RowTip(info->iItem);
      if (!files.empty() && info->cchTextMax > 0) lstrcpynW(info->pszText, files.c_str(), info->cchTextMax);
      return true;
    }
    default:
      return false;
  }
}

LRESULT TMenyForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Enter presses the focused button, and on the History page's list shows what the
      // chosen change did; Escape has nothing to cancel here.
      if (id == IDOK) {
        if (GetFocus() == history_->List()) {
          if (!controller_->Running()) PressWhatChanged();
        } else {
          Press(FocusedPushButton(window_));
        }
        return 0;
      }
      if (id == IDCANCEL) return 0;
      if (id == HistoryPage::kLeagueId) {
        if (HIWORD(wParam) == CBN_SELCHANGE && !controller_->Running()) controller_->ChooseLeague(history_->LeagueChosen());
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == 1 /* a key of the table */) Pressed(id);
      return 0;
    }
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (season_ != nullptr && season_->Notified(*reinterpret_cast<const NMHDR*>(lParam), lParam, result)) return result;
      if (season_ != nullptr && reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == season_->List() &&
          reinterpret_cast<const NMHDR*>(lParam)->code == LVN_ITEMCHANGED) {
        // A step the person moves to is said whole on the hint line.
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uChanged & LVIF_STATE) != 0 && (change->uNewState & LVIS_SELECTED) != 0 &&
            (change->uOldState & LVIS_SELECTED) == 0)
          controller_->PickStep(change->iItem);
        return 0;
      }
      if (Notified(*reinterpret_cast<const NMHDR*>(lParam), lParam)) return 0;
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return Colour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ACTIVATE:
    case WM_SETFOCUS:
      if (KeepFocus(window_, message, wParam, lastFocus_)) return 0;
      break;
    case WM_CLOSE:
      if (controller_->Running()) return 0;
      // Closing the main window ends the program: the skill window goes with it.
      ShowWindow(skillWindow_->Handle(), SW_HIDE);
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      if (endsProgram_) PostQuitMessage(0);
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
