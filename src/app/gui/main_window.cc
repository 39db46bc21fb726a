/*
 * Builds the main window and runs the work behind its buttons. The constructor makes the tool bar,
 * the stacked pages, the hint line, the progress bar and the skill window, then settles which
 * Dialogs the flows talk to. A tool bar action only switches the page, while a button with a flow,
 * Modify Skills and the passes of the skill window go through RunButton. RunButton lets one piece
 * of work run at a time, blocks input to both windows meanwhile and reports unexpected exceptions.
 * The flows share session_ and dialogs_.
 */
#include "app/gui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <exception>

#include "app/gui/icons.h"
#include "app/gui/input_blocker.h"
#include "app/gui/qt_dialogs.h"
#include "app/gui/skill_window.h"
#include "app/gui/window_look.h"

namespace qvr::gui {

namespace {

QRect Rect(const Place& place) { return QRect(place.left, place.top, place.width, place.height); }

// Places are given in the client area; everything right of the tool bar lies in the
// central widget.
QRect InCentral(const Place& clientPlace) { return Rect(clientPlace).translated(-kToolBarWidth, 0); }

// The tool bar's pictures, in the order of Page.
QIcon (*const kPageIcons[])() = {OutputsIcon, RosterIcon, DatabaseIcon, AboutIcon};

// The page becomes the button's Qt parent and deletes it.
QPushButton* PagePushButton(QGroupBox* page, const ButtonEntry& entry) {
  auto* button = new QPushButton(QString::fromLatin1(entry.caption), page);
  button->setObjectName(QString::fromLatin1(entry.name));
  // Row 0 marks the button that sits at kExitPlace; the others count rows and columns from 1, so
  // row 2, column 3 reads kButtonRowTop[1] and kButtonColumnLeft[2].
  if (entry.row == 0) {
    button->setGeometry(Rect(kExitPlace));
  } else {
    button->setGeometry(kButtonColumnLeft[entry.column - 1], kButtonRowTop[entry.row - 1], kPageButtonWidth,
                        kPageButtonHeight);
  }
  button->setFont(PlainFont());
  // Enter presses the button that has the keyboard, as Space does.
  button->setAutoDefault(true);
  // Assistive tools get the hint even where no tooltip is to show it.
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
  // With CustomizeWindowHint only the title bar parts named here are asked for, so there are no
  // minimize and maximize buttons on a window of fixed size.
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
  // The runner reads dialogs_ when a pass is run, not now, so it may be set before dialogs_ has
  // its value.
  skillWindow_->SetPassRunner([this](SkillPass pass) {
    RunButton([this, pass] { return SkillPassOf(pass).flow(session_, *dialogs_, skillWindow_->State()); });
  });
  // Made after progressBar_ and hint_, whose pointers it is given.
  ownDialogs_ = std::make_unique<QtDialogs>(this, progressBar_, hint_, startFolder, startFile);
  // Dialogs passed in by the caller are not owned here and must outlive the window.
  dialogs_ = dialogs != nullptr ? dialogs : ownDialogs_.get();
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
    // The connection outlives this loop, so it captures a copy of the page and not the entry.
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
  // QStackedWidget numbers its pages in the order they are added, and ShowPage, CurrentPage and
  // PageBox use the value of Page as that number. Pages() must therefore list the pages in the
  // order of the enum, or buttons would land on the wrong page.
  for (const PageEntry& entry : Pages()) {
    auto* page = new QGroupBox(QString::fromLatin1(entry.groupCaption));
    page->setObjectName(QString::fromLatin1(entry.groupName));
    SetPageCaptionLook(page);
    pages_->addWidget(page);
  }
  BuildAboutPage(PageBox(Page::About));
  for (const ButtonEntry& entry : PushButtons()) {
    QPushButton* button = PagePushButton(PageBox(entry.page), entry);
    switch (entry.role) {
      case ButtonRole::Flow: {
        const ButtonFlow flow = entry.flow;
        connect(button, &QPushButton::clicked, this,
                [this, flow] { RunButton([this, flow] { return flow(session_, *dialogs_); }); });
        break;
      }
      case ButtonRole::SkillWindow:
        connect(button, &QPushButton::clicked, this, &TMenyForm::ModifySkills);
        break;
      case ButtonRole::Exit:
        connect(button, &QPushButton::clicked, this, &QWidget::close);
        break;
    }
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
  // Relies on the adjustSize and move above. right() is the last pixel inside the label, so a
  // label 100 wide at 16 ends at 115 and the number starts at 120, leaving a gap of 4 pixels.
  number->move(version->geometry().right() + 5, 24);

  auto* readme = new QLabel(QStringLiteral("Please read the readme.txt for help"), page);
  readme->setObjectName(QStringLiteral("lblReadme"));
  readme->setFont(PlainFont());
  SetTextColor(readme, Qt::black);
  readme->adjustSize();
  readme->move(16, 144);
}

void TMenyForm::ModifySkills() {
  RunButton([this] {
    // The flow works on a copy, and only its file name is taken over, and only on Done; after any
    // other outcome the skill window keeps the file it had.
    SkillWindow state = skillWindow_->State();
    const Outcome outcome = ModifySkillsButton(session_, *dialogs_, state);
    if (outcome == Outcome::Done) {
      skillWindow_->SetFileName(state.FileName);
      skillWindow_->show();  // one already open stays as it is, with the new file
    }
    return outcome;
  });
}

// The Exit button comes through here as well, since it calls QWidget::close.
void TMenyForm::closeEvent(QCloseEvent* event) {
  skillWindow_->hide();
  QMainWindow::closeEvent(event);
}

void TMenyForm::ShowPage(Page page) { pages_->setCurrentIndex(static_cast<int>(page)); }

Page TMenyForm::CurrentPage() const { return static_cast<Page>(pages_->currentIndex()); }

QGroupBox* TMenyForm::PageBox(Page page) const {
  return static_cast<QGroupBox*>(pages_->widget(static_cast<int>(page)));
}

// The outcome is not used here: the flows tell the user about failures through the dialogs.
void TMenyForm::RunButton(const std::function<Outcome()>& work) {
  // Work can open dialogs that run an event loop of their own, so a second start may arrive before
  // the first has returned; it is ignored, not queued.
  if (running_) return;
  running_ = true;
  {
    // Lives until the end of this block, so an error box opened in the handler below is still
    // covered; the box is a window of its own and can be answered.
    InputBlocker blocker({this, skillWindow_});
    // Qt does not support exceptions that leave a slot, so they have to stop here. RunWork already
    // handles a FileError or std::bad_alloc thrown by its work.
    try {
      work();
    } catch (const std::exception& error) {
      // A fault of the program, not of the league's files: say so and keep the window.
      dialogs_->ErrorBox(std::string("The work stopped on an unexpected error: ") + error.what(), {});
    }
  }
  // A wait for another command may have been told there.
  hint_->setText(QString::fromLatin1(kHintText));
  // Cleared after the blocker's destructor has processed the waiting events, so that none of them
  // can start new work in the middle of the clean-up.
  running_ = false;
}

}  // namespace qvr::gui
