#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QShortcut>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QFile>
#include <QFontDatabase>
#include <algorithm>
#include <exception>

#include "gui/icons.h"
#include "gui/input_blocker.h"
#include "gui/qt_dialogs.h"
#include "gui/skill_window.h"
#include "gui/window_look.h"

namespace qvr::gui {

namespace {

QRect Rect(const Place& place) { return QRect(place.left, place.top, place.width, place.height); }

// Places are given in the client area; everything right of the tool bar lies in the
// central widget.
QRect InCentral(const Place& clientPlace) { return Rect(clientPlace).translated(-kToolBarWidth, 0); }

// The tool bar's pictures, in the order of Page.
QIcon (*const kPageIcons[])() = {OutputsIcon, RosterIcon, DatabaseIcon, AboutIcon, HistoryIcon, SeasonIcon};

QPushButton* PagePushButton(QGroupBox* page, const ButtonEntry& entry) {
  auto* button = new QPushButton(QString::fromLatin1(entry.caption), page);
  button->setObjectName(QString::fromLatin1(entry.name));
  button->setGeometry(Rect(ButtonPlace(entry)));
  button->setFont(PlainFont());
  // Enter presses the button that has the keyboard, as Space does.
  button->setAutoDefault(true);
  if (entry.hint != nullptr) {
    button->setAccessibleDescription(QString::fromLatin1(entry.hint));
    if (entry.showHint) button->setToolTip(QString::fromLatin1(entry.hint));
  }
  return button;
}

// Rows as tall as their wrapped text: the tree view asks its delegate for a row's height
// without saying how wide the cell is, so this one tells it the column's width.
class WrappingRows : public QStyledItemDelegate {
 public:
  explicit WrappingRows(QTreeView* list) : QStyledItemDelegate(list), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    cell.rect.setWidth(list_->header()->sectionSize(index.column()));
    cell.rect.setHeight(std::max(1, cell.rect.height()));
    // A little air between the rows, which are told apart by nothing else.
    return QStyledItemDelegate::sizeHint(cell, index) + QSize(0, 4);
  }

 private:
  QTreeView* list_;
};

// The window's settings: the leagues it worked on, newest first.
constexpr auto kLeaguesKey = "History/leagues";

std::vector<std::string> KeptLeagues() {
  QSettings settings(QStringLiteral("QVRStuff"), QStringLiteral("qvrstuff"));
  std::vector<std::string> leagues;
  for (const QString& folder : settings.value(QString::fromLatin1(kLeaguesKey)).toStringList())
    if (!folder.isEmpty()) leagues.push_back(QFile::encodeName(folder).toStdString());
  return leagues;
}

QString Native(const std::string& path) { return QDir::toNativeSeparators(QFile::decodeName(path.c_str())); }

// Where the open-file dialog opens first: in the folder the window was started with, else in
// the league worked on last, else in the person's documents.
QString FirstFolder(const QString& startFolder, const std::vector<std::string>& leagues) {
  if (!startFolder.isEmpty()) return startFolder;
  if (!leagues.empty()) return QFile::decodeName(leagues.front().c_str());
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

TMenyForm::TMenyForm(const QString& startFolder, Dialogs* dialogs, const QString& startFile) {
  setObjectName(QStringLiteral("MenyForm"));
  setWindowTitle(QString::fromLatin1(kWindowTitle));
  setWindowIcon(ProgramIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(PlainFont());
  SetBackground(this, Qt::white);
  setFixedSize(kMainWindow.width, kMainWindow.height);
  move(kMainWindow.left, kMainWindow.top);
  // Where the designed place would put part of the window off a small screen, it moves up and
  // left as far as it needs; the frame's size is not known before it is shown: room is left
  // for one.
  if (const QScreen* shown = screen()) {
    constexpr int kFrame = 40;
    const QRect area = shown->availableGeometry();
    move(std::max(area.left(), std::min(kMainWindow.left, area.right() - kMainWindow.width - kFrame)),
         std::max(area.top(), std::min(kMainWindow.top, area.bottom() - kMainWindow.height - kFrame)));
  }

  BuildToolBar();
  auto* central = new QWidget(this);
  setCentralWidget(central);
  pages_ = new QStackedWidget(central);
  pages_->setGeometry(InCentral(kPageArea));
  BuildPages();

  hint_ = new QLabel(QString::fromLatin1(kHintText), central);
  hint_->setObjectName(QStringLiteral("Label1"));
  // A long hint wraps upwards: its last line stays where a short one stands.
  hint_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  hint_->setWordWrap(true);
  hint_->setTextFormat(Qt::PlainText);
  hint_->setGeometry(InCentral(kHintLine));
  SetTextColor(hint_, kMaroon);

  progressBar_ = new QProgressBar(central);
  progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
  progressBar_->setGeometry(InCentral(kProgressBar));
  progressBar_->setTextVisible(false);
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->hide();

  skillWindow_ = new TfrmSkillMod(this);
  std::vector<std::string> leagues = KeptLeagues();
  ownDialogs_ =
      std::make_unique<QtDialogs>(this, progressBar_, hint_, FirstFolder(startFolder, leagues), startFile);
  WindowFace& face = *this;
  controller_ = std::make_unique<Controller>(face, dialogs != nullptr ? *dialogs : *ownDialogs_,
                                             QFile::encodeName(startFolder).toStdString(), std::move(leagues));
  skillWindow_->SetPassRunner([this](SkillPass pass) { controller_->PressSkillPass(pass, skillWindow_->State()); });
  // Ctrl+Z takes back the last change, on every page; in the skill window, a tool window of
  // this one that the shortcut covers too, its last pass.
  auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
  undo->setContext(Qt::WindowShortcut);
  connect(undo, &QShortcut::activated, this, [this] {
    if (QApplication::activeWindow() == skillWindow_) {
      controller_->UndoSkillPass(skillWindow_->State());
    } else {
      controller_->Undo();
    }
  });
  ShowHistory();
  ShowPage(Page::About);
}

TMenyForm::~TMenyForm() = default;

void TMenyForm::BuildToolBar() {
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("ToolBar1"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setOrientation(Qt::Vertical);
  bar->setIconSize(QSize(32, 32));
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar->setFixedWidth(kToolBarWidth);
  // The 51-pixel buttons fill the 53-pixel bar: a one-pixel edge, whatever the style's margin.
  bar->layout()->setContentsMargins(1, 1, 1, 1);
  bar->layout()->setSpacing(1);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  bar->toggleViewAction()->setEnabled(false);
  addToolBar(Qt::LeftToolBarArea, bar);
  for (const PageEntry& entry : Pages()) {
    QAction* action =
        bar->addAction(kPageIcons[static_cast<int>(entry.page)](), QString::fromLatin1(entry.toolCaption));
    const Page page = entry.page;
    // The pages without a mouse: Ctrl and the page's digit, named in the tooltip.
    action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(entry.key)));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(QString::fromStdString(ToolTipOf(entry)));
    connect(action, &QAction::triggered, this, [this, page] { ShowPage(page); });
    QWidget* button = bar->widgetForAction(action);
    button->setObjectName(QString::fromLatin1(entry.toolName));
    button->setFixedSize(51, 52);
  }
}

void TMenyForm::BuildPages() {
  for (const PageEntry& entry : Pages()) {
    auto* page = new QGroupBox(QString::fromLatin1(entry.groupCaption));
    page->setObjectName(QString::fromLatin1(entry.groupName));
    SetPageCaptionLook(page);
    pages_->addWidget(page);
  }
  BuildAboutPage(PageBox(Page::About));
  BuildHistoryPage(PageBox(Page::History));
  BuildSeasonPage(PageBox(Page::Season));
  for (const ButtonEntry& entry : PushButtons()) {
    QPushButton* button = PagePushButton(PageBox(entry.page), entry);
    const ButtonEntry* pressed = &entry;
    connect(button, &QPushButton::clicked, this, [this, pressed] { controller_->Press(*pressed); });
  }
}

void TMenyForm::BuildAboutPage(QGroupBox* page) {
  auto* version = new QLabel(QStringLiteral("QVRStuff version"), page);
  version->setObjectName(QStringLiteral("lblVersionText"));
  auto* number = new QLabel(QStringLiteral(QVR_VERSION), page);
  number->setObjectName(QStringLiteral("lblVersion"));
  for (QLabel* label : {version, number}) {
    label->setFont(BoldFont());
    SetTextColor(label, kMaroon);
    label->adjustSize();
  }
  version->move(16, 24);
  number->move(version->geometry().right() + 5, 24);

  auto* readme = new QLabel(QStringLiteral("Please read the readme.txt for help"), page);
  readme->setObjectName(QStringLiteral("lblReadme"));
  readme->setFont(PlainFont());
  SetTextColor(readme, Qt::black);
  readme->adjustSize();
  readme->move(16, 144);
}

void TMenyForm::closeEvent(QCloseEvent* event) {
  skillWindow_->hide();
  QMainWindow::closeEvent(event);
}

void TMenyForm::ShowPage(Page page) {
  // The year is read afresh each time its page is shown: qvr, or another window, may have
  // made a step since.
  if (page == Page::Season) ShowSeason();
  pages_->setCurrentIndex(static_cast<int>(page));
}

Page TMenyForm::CurrentPage() const { return static_cast<Page>(pages_->currentIndex()); }

QGroupBox* TMenyForm::PageBox(Page page) const {
  return static_cast<QGroupBox*>(pages_->widget(static_cast<int>(page)));
}

void TMenyForm::BuildHistoryPage(QGroupBox* page) {
  auto* caption = new QLabel(QString::fromLatin1(kHistoryLeague.caption), page);
  caption->setObjectName(QString::fromLatin1(kHistoryLeague.name));
  caption->setGeometry(Rect(kHistoryLeague.place));
  caption->setFont(PlainFont());
  league_ = new QComboBox(page);
  league_->setObjectName(QString::fromLatin1(kHistoryFolderName));
  league_->setGeometry(Rect(kHistoryLeagueBox));
  league_->setFont(PlainFont());
  league_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  caption->setBuddy(league_);
  connect(league_, &QComboBox::activated, this, [this](int index) {
    controller_->ChooseLeague(QFile::encodeName(league_->itemData(index).toString()).toStdString());
  });
  auto* browse = new QToolButton(page);
  browse->setText(QString::fromLatin1(kHistoryBrowseButton.caption));
  browse->setObjectName(QString::fromLatin1(kHistoryBrowseButton.name));
  browse->setGeometry(Rect(kHistoryBrowseButton.place));
  browse->setFont(PlainFont());
  browse->setFocusPolicy(Qt::StrongFocus);
  browse->setToolTip(QString::fromLatin1(kHistoryBrowseHint));
  browse->setAccessibleName(QString::fromLatin1(kHistoryBrowseHint));
  connect(browse, &QToolButton::clicked, this, [this] { ChooseLeagueFolder(); });

  history_ = new QTreeWidget(page);
  history_->setObjectName(QString::fromLatin1(kHistoryListName));
  history_->setGeometry(Rect(kHistoryList));
  history_->setFont(PlainFont());
  QStringList columns;
  for (const char* column : kHistoryColumns) columns << QString::fromLatin1(column);
  history_->setHeaderLabels(columns);
  history_->setRootIsDecorated(false);
  history_->setUniformRowHeights(true);
  history_->setAllColumnsShowFocus(true);
  history_->setIndentation(12);
  // Sized by FitHistoryColumns whenever the list is filled, not by the person.
  history_->header()->setStretchLastSection(false);
  history_->header()->setSectionResizeMode(QHeaderView::Fixed);
  history_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(history_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    const int number = item != nullptr ? item->data(0, Qt::UserRole).toInt() : 0;
    if (fillingHistory_) {
      controller_->ChooseChange(number);
    } else {
      controller_->PickChange(number);
    }
  });
  // Enter or a double click on a change shows what it did.
  connect(history_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    if (item != nullptr && item->data(0, Qt::UserRole).toInt() != 0)
      controller_->Press(*FindButton("btnWhatChanged"));
  });
  keepJournal_ = new QCheckBox(QString::fromLatin1(kKeepJournal.caption), page);
  keepJournal_->setObjectName(QString::fromLatin1(kKeepJournal.name));
  keepJournal_->setGeometry(Rect(kKeepJournal.place));
  keepJournal_->setFont(PlainFont());
  keepJournal_->setChecked(true);
  connect(keepJournal_, &QCheckBox::toggled, this, [this](bool keep) { controller_->KeepJournal(keep); });
}

void TMenyForm::BuildSeasonPage(QGroupBox* page) {
  seasonLeague_ = new QLabel(page);
  seasonLeague_->setObjectName(QString::fromLatin1(kSeasonLeague.name));
  seasonLeague_->setGeometry(Rect(kSeasonLeague.place));
  seasonLeague_->setFont(PlainFont());
  seasonLeague_->setTextFormat(Qt::PlainText);

  season_ = new QTreeWidget(page);
  season_->setObjectName(QString::fromLatin1(kSeasonListName));
  season_->setGeometry(Rect(kSeasonList));
  season_->setFont(PlainFont());
  QStringList columns;
  for (const char* column : kSeasonColumns) columns << QString::fromLatin1(column);
  season_->setHeaderLabels(columns);
  season_->setRootIsDecorated(false);
  season_->setAllColumnsShowFocus(true);
  season_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Each row fits the list's width: a long step or state goes on as many lines as it needs,
  // rather than out of sight to the right.
  season_->setWordWrap(true);
  season_->setTextElideMode(Qt::ElideNone);
  season_->setUniformRowHeights(false);
  season_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  season_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  season_->header()->setStretchLastSection(false);
  season_->header()->setSectionsMovable(false);
  season_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  season_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  season_->setItemDelegate(new WrappingRows(season_));
  // A column of another width wraps its texts anew: the rows' heights are asked for again.
  connect(season_->header(), &QHeaderView::sectionResized, season_, [this] { season_->doItemsLayout(); });
  // The state's column holds "done, change 123 at" over its date and time; the margin is the
  // cell's padding on both sides.
  const QFontMetrics metrics = season_->fontMetrics();
  season_->header()->resizeSection(1, std::max(metrics.horizontalAdvance(QStringLiteral("done, change 123 at")),
                                               metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00"))) +
                                          16);
  seasonLeague_->setBuddy(season_);
  // A step the person moves to is said whole on the hint line.
  connect(season_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!fillingSeason_ && item != nullptr) controller_->PickStep(season_->indexOfTopLevelItem(item));
  });
}

void TMenyForm::ChooseLeagueFolder() {
  const std::string shown = controller_->HistoryFolder();
  const QString folder = QFileDialog::getExistingDirectory(
      this, QString::fromLatin1(kHistoryBrowseHint), shown.empty() ? QString() : QFile::decodeName(shown.c_str()));
  if (!folder.isEmpty()) controller_->ChooseLeague(QFile::encodeName(QDir::cleanPath(folder)).toStdString());
}

void TMenyForm::KeepLeagues(const std::vector<std::string>& leagues) {
  QStringList folders;
  for (const std::string& folder : leagues) folders << QFile::decodeName(folder.c_str());
  QSettings settings(QStringLiteral("QVRStuff"), QStringLiteral("qvrstuff"));
  settings.setValue(QString::fromLatin1(kLeaguesKey), folders);
}

void TMenyForm::BlockInput(bool blocked) {
  if (blocked) {
    blocker_ = std::make_unique<InputBlocker>(std::vector<QPointer<QWidget>>{this, skillWindow_});
  } else {
    blocker_.reset();
  }
}

void TMenyForm::ShowHint(const std::string& text) {
  // Wrapped onto as many lines as the line's room holds; only a hint longer than that is also
  // shown whole as the line's tooltip.
  const QString whole = QString::fromStdString(text);
  hint_->setText(whole);
  hint_->setToolTip(hint_->heightForWidth(hint_->width()) > hint_->height() ? whole : QString());
}

// An owned tool window opens beside its owner, where it hides none of the owner's buttons.
void TMenyForm::PlaceSkillWindow() {
  const QRect owner = frameGeometry();
  const QSize frame = skillWindow_->size() + (frameGeometry().size() - geometry().size());
  const QScreen* shown = screen();
  const QRect area = shown != nullptr ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
  const Place place = BesideOwner({owner.left(), owner.top(), owner.width(), owner.height()}, frame.width(),
                                  frame.height(), {area.left(), area.top(), area.width(), area.height()});
  skillWindow_->move(place.left, place.top);
}

void TMenyForm::ShowSkillWindow(const std::string& file) {
  skillWindow_->SetFileName(file);
  if (!skillWindow_->isVisible()) PlaceSkillWindow();
  skillWindow_->show();  // one already open stays as it is, with the new file
}

void TMenyForm::ShowHistory() {
  const std::string shown = controller_->HistoryFolder();
  league_->clear();
  for (const std::string& folder : controller_->Leagues()) {
    league_->addItem(QString::fromStdString(LeagueChoiceText(folder)), Native(folder));
    league_->setItemData(league_->count() - 1, Native(folder), Qt::ToolTipRole);
  }
  league_->setCurrentIndex(-1);
  for (int i = 0; i < league_->count(); ++i)
    if (QFile::encodeName(league_->itemData(i).toString()).toStdString() == shown) league_->setCurrentIndex(i);
  league_->setPlaceholderText(QStringLiteral("Choose the league..."));
  league_->setToolTip(shown.empty() ? QString() : Native(shown));
  // The Season page shows the year of this league: drawn again when the league changed.
  if (shown != seasonShown_ && CurrentPage() == Page::Season) ShowSeason();

  const int chosen = controller_->ChosenChange();
  fillingHistory_ = true;
  history_->clear();
  QTreeWidgetItem* heading = nullptr;
  QTreeWidgetItem* current = nullptr;
  for (const HistoryListRow& row : HistoryListRows(controller_->HistoryRows(), shown)) {
    const QStringList texts = {row.number == 0 ? QString() : QString::number(row.number),
                               QString::fromStdString(row.time), QString::fromStdString(row.state),
                               QString::fromStdString(row.change), QString::fromStdString(row.files)};
    QTreeWidgetItem* item = row.inRun && heading != nullptr ? new QTreeWidgetItem(heading, texts)
                                                            : new QTreeWidgetItem(history_, texts);
    item->setData(0, Qt::UserRole, row.number);
    const QString tip = QString::fromStdString(HistoryRowTip(row));
    for (int column = 0; column < history_->columnCount(); ++column) item->setToolTip(column, tip);
    if (row.number == 0) {
      // A script run's heading stands for no change of its own: its changes are below it.
      item->setFlags(Qt::ItemIsEnabled);
      item->setFirstColumnSpanned(true);
      item->setText(0, QString::fromStdString(row.change));
      heading = item;
    } else if (!row.inRun) {
      heading = nullptr;
    }
    if (row.number != 0 && row.number == chosen) current = item;
    if (row.number != 0 && current == nullptr && chosen == 0) current = item;
  }
  history_->expandAll();
  history_->setRootIsDecorated(false);
  if (history_->topLevelItemCount() == 0) {
    auto* none = new QTreeWidgetItem(history_, {QString::fromLatin1(shown.empty() ? kNoLeagueChosen : kNoChangesText)});
    none->setFirstColumnSpanned(true);
    none->setFlags(Qt::NoItemFlags);
  } else {
    if (current == nullptr) current = history_->topLevelItem(0)->childCount() > 0 ? history_->topLevelItem(0)->child(0)
                                                                                  : history_->topLevelItem(0);
    history_->setCurrentItem(current);
  }
  fillingHistory_ = false;
  FitHistoryColumns();
}

void TMenyForm::FitHistoryColumns() {
  QHeaderView* header = history_->header();
  const int last = header->count() - 1;
  int others = 0;
  for (int column = 0; column < last; ++column) {
    history_->resizeColumnToContents(column);
    others += header->sectionSize(column);
  }
  history_->resizeColumnToContents(last);
  history_->doItemsLayout();
  header->resizeSection(last, std::max(header->sectionSize(last), history_->viewport()->width() - others));
}

void TMenyForm::ShowText(const std::string& title, const std::string& text) {
  QDialog view(this);
  view.setObjectName(QStringLiteral("WhatChangedView"));
  view.setWindowTitle(QString::fromStdString(title));
  auto* layout = new QVBoxLayout(&view);
  auto* shown = new QPlainTextEdit(QString::fromStdString(text), &view);
  shown->setObjectName(QStringLiteral("txtWhatChanged"));
  shown->setReadOnly(true);
  shown->setLineWrapMode(QPlainTextEdit::NoWrap);
  shown->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(shown);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, &view);
  connect(close, &QDialogButtonBox::rejected, &view, &QDialog::reject);
  layout->addWidget(close);
  view.resize(560, 420);
  view.exec();
}

void TMenyForm::Close() { close(); }

void TMenyForm::ShowSeason() {
  const SeasonView view = controller_->SeasonOf();
  seasonShown_ = controller_->HistoryFolder();
  const QString line = QString::fromStdString(view.league);
  // The line is one line high: what does not fit is left out in its middle, where the
  // league's path is, and the whole line is its tooltip.
  const QString shown =
      seasonLeague_->fontMetrics().elidedText(line, Qt::ElideMiddle, seasonLeague_->contentsRect().width());
  seasonLeague_->setText(shown);
  seasonLeague_->setToolTip(shown == line ? QString() : line);
  seasonLeague_->setAccessibleName(line);

  fillingSeason_ = true;
  season_->clear();
  QTreeWidgetItem* next = nullptr;
  for (const SeasonRow& row : view.rows) {
    auto* item = new QTreeWidgetItem(season_, {QString::fromStdString(row.step), QString::fromStdString(row.state)});
    item->setToolTip(0, QString::fromStdString(row.step));
    item->setToolTip(1, QString::fromStdString(row.state));
    if (row.next) {
      // The step Do next makes stands out, and the list opens on it.
      QFont bold = season_->font();
      bold.setBold(true);
      item->setFont(0, bold);
      item->setFont(1, bold);
      next = item;
    }
  }
  if (next != nullptr) {
    season_->setCurrentItem(next);
    season_->scrollToItem(next);
  } else if (season_->topLevelItemCount() > 0) {
    season_->setCurrentItem(season_->topLevelItem(0));
  }
  fillingSeason_ = false;
}

WindowFace::ProgramResult TMenyForm::RunQvr(const std::vector<std::string>& args) {
  QProcess qvr;
  QStringList arguments;
  for (const std::string& arg : args) arguments << QFile::decodeName(arg.c_str());
  qvr.setProcessChannelMode(QProcess::MergedChannels);
  // Nothing to read: a question the step leaves open ends it, rather than waiting for an answer.
  qvr.setStandardInputFile(QProcess::nullDevice());
  qvr.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qvr"), arguments);
  if (!qvr.waitForStarted(-1)) return {-1, qvr.errorString().toStdString()};
  // The window goes on painting while qvr works; the controller has it take no input.
  QEventLoop waiting;
  connect(&qvr, &QProcess::finished, &waiting, &QEventLoop::quit);
  if (qvr.state() != QProcess::NotRunning) waiting.exec(QEventLoop::ExcludeUserInputEvents);
  ProgramResult result{qvr.exitCode(), qvr.readAll().toStdString()};
  if (qvr.exitStatus() == QProcess::CrashExit) {
    result.status = 1;
    result.output += "qvr stopped before its end: " + qvr.errorString().toStdString() + "\n";
  }
  return result;
}

std::optional<std::string> TMenyForm::EditText(const std::string& title, const std::string& text) {
  QDialog editor(this);
  editor.setObjectName(QStringLiteral("RecipeEditor"));
  editor.setWindowTitle(QString::fromStdString(title));
  auto* layout = new QVBoxLayout(&editor);
  auto* edited = new QPlainTextEdit(QString::fromStdString(text), &editor);
  edited->setObjectName(QStringLiteral("txtRecipe"));
  edited->setLineWrapMode(QPlainTextEdit::NoWrap);
  edited->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Tab goes on to Save and Cancel: a recipe's words are parted by spaces.
  edited->setTabChangesFocus(true);
  layout->addWidget(edited);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, &editor);
  connect(buttons, &QDialogButtonBox::accepted, &editor, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &editor, &QDialog::reject);
  layout->addWidget(buttons);
  editor.resize(640, 480);
  edited->setFocus();
  if (editor.exec() != QDialog::Accepted) return std::nullopt;
  return edited->toPlainText().toStdString();
}

}  // namespace qvr::gui
