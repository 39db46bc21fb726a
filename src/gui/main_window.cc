#include "gui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QFile>
#include <QFontDatabase>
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
QIcon (*const kPageIcons[])() = {OutputsIcon, RosterIcon, DatabaseIcon, AboutIcon, HistoryIcon};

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

  BuildToolBar();
  auto* central = new QWidget(this);
  setCentralWidget(central);
  pages_ = new QStackedWidget(central);
  pages_->setGeometry(InCentral(kPageArea));
  BuildPages();

  hint_ = new QLabel(QString::fromLatin1(kHintText), central);
  hint_->setObjectName(QStringLiteral("Label1"));
  hint_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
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
  ownDialogs_ = std::make_unique<QtDialogs>(this, progressBar_, hint_, startFolder, startFile);
  WindowFace& face = *this;
  controller_ = std::make_unique<Controller>(face, dialogs != nullptr ? *dialogs : *ownDialogs_,
                                             QFile::encodeName(startFolder).toStdString());
  skillWindow_->SetPassRunner([this](SkillPass pass) { controller_->PressSkillPass(pass, skillWindow_->State()); });
  // Ctrl+Z takes back the last change, on every page.
  auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
  undo->setContext(Qt::WindowShortcut);
  connect(undo, &QShortcut::activated, this, [this] { controller_->Undo(); });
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

void TMenyForm::ShowPage(Page page) { pages_->setCurrentIndex(static_cast<int>(page)); }

Page TMenyForm::CurrentPage() const { return static_cast<Page>(pages_->currentIndex()); }

QGroupBox* TMenyForm::PageBox(Page page) const {
  return static_cast<QGroupBox*>(pages_->widget(static_cast<int>(page)));
}

void TMenyForm::BuildHistoryPage(QGroupBox* page) {
  historyFolder_ = new QLabel(page);
  historyFolder_->setObjectName(QString::fromLatin1(kHistoryFolderName));
  historyFolder_->setGeometry(Rect(kHistoryFolderLine));
  historyFolder_->setFont(PlainFont());
  historyFolder_->setTextFormat(Qt::PlainText);
  history_ = new QListWidget(page);
  history_->setObjectName(QString::fromLatin1(kHistoryListName));
  history_->setGeometry(Rect(kHistoryList));
  history_->setFont(PlainFont());
  history_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(history_, &QListWidget::currentRowChanged, this, [this](int row) {
    const QListWidgetItem* item = row >= 0 ? history_->item(row) : nullptr;
    controller_->ChooseChange(item != nullptr ? item->data(Qt::UserRole).toInt() : 0);
  });
  // Enter or a double click on a change shows what it did.
  connect(history_, &QListWidget::itemActivated, this, [this] { controller_->Press(*FindButton("btnWhatChanged")); });
  keepJournal_ = new QCheckBox(QString::fromLatin1(kKeepJournal.caption), page);
  keepJournal_->setObjectName(QString::fromLatin1(kKeepJournal.name));
  keepJournal_->setGeometry(Rect(kKeepJournal.place));
  keepJournal_->setFont(PlainFont());
  keepJournal_->setChecked(true);
  connect(keepJournal_, &QCheckBox::toggled, this, [this](bool keep) { controller_->KeepJournal(keep); });
}

void TMenyForm::BlockInput(bool blocked) {
  if (blocked) {
    blocker_ = std::make_unique<InputBlocker>(std::vector<QPointer<QWidget>>{this, skillWindow_});
  } else {
    blocker_.reset();
  }
}

void TMenyForm::ShowHint(const std::string& text) {
  // A long line is cut with "..." and shown whole as the line's tooltip.
  const QString whole = QString::fromStdString(text);
  const QString shown = hint_->fontMetrics().elidedText(whole, Qt::ElideRight, hint_->width());
  hint_->setText(shown);
  hint_->setToolTip(shown != whole ? whole : QString());
}

void TMenyForm::ShowSkillWindow(const std::string& file) {
  skillWindow_->SetFileName(file);
  skillWindow_->show();  // one already open stays as it is, with the new file
}

void TMenyForm::ShowHistory() {
  const int chosen = controller_->ChosenChange();
  historyFolder_->setText(QString::fromStdString(HistoryFolderText(controller_->HistoryFolder())));
  history_->clear();
  for (const HistoryRow& row : controller_->HistoryRows()) {
    std::string text = std::to_string(row.number) + "  " + row.time + "  " + row.command;
    if (!row.state.empty()) text += "  [" + row.state + "]";
    if (!row.files.empty()) text += "\n      " + row.files;
    auto* item = new QListWidgetItem(QString::fromStdString(text), history_);
    item->setData(Qt::UserRole, row.number);
    item->setToolTip(QString::fromStdString(row.files));
    if (row.number == chosen) history_->setCurrentItem(item);
  }
  if (history_->count() == 0) {
    auto* none = new QListWidgetItem(QString::fromLatin1(kNoChangesText), history_);
    none->setFlags(Qt::NoItemFlags);
  } else if (history_->currentRow() < 0) {
    history_->setCurrentRow(0);
  }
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

}  // namespace qvr::gui
