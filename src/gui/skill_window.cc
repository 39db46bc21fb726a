/*
 * Builds a fixed-size tool window that gathers a skill choice and two typed values, and hands
 * button clicks to a callback. Three pass buttons call run_ with their own SkillPass; the work
 * itself is not done here. State bundles the current file name, the checked radio's id and both
 * boxes' texts as they stand when it is called. SetFileName sets that file name and redraws the
 * line naming the roster. An event filter on both boxes shares Ctrl+Z with the main window.
 */
#include "gui/skill_window.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <array>

#include "gui/icons.h"
#include "gui/window_look.h"

namespace qvr::gui {

namespace {

// Skill numbers start at 1: this is a button group id, and the array index is one less.
constexpr int kStrength = kStrengthSkill;

// Reads one character per byte as Latin-1, so a UTF-8 caption with accents would come out garbled.
QString Text(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left, int top) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, top, kSkillButtonWidth, kSkillButtonHeight);
  return button;
}

// The hint always reaches assistive tools; the tooltip appears only where the entry asks for it.
QPushButton* MakePassButton(QWidget* parent, const SkillPassEntry& entry) {
  QPushButton* button = Button(parent, entry.name, entry.caption, entry.left, entry.top);
  button->setAccessibleDescription(QString::fromLatin1(entry.hint));
  if (entry.showHint) button->setToolTip(QString::fromLatin1(entry.hint));
  return button;
}

// The control's caption becomes the box's starting text.
QLineEdit* EditBox(QWidget* parent, const SkillControl& control) {
  auto* edit = new QLineEdit(Text(control.caption), parent);
  edit->setObjectName(QString::fromLatin1(control.name));
  edit->setGeometry(control.place.left, control.place.top, control.place.width, control.place.height);
  return edit;
}

// Only the left and top of the place count; the size follows the caption.
QLabel* Label(QWidget* parent, const SkillControl& control) {
  auto* label = new QLabel(Text(control.caption), parent);
  label->setObjectName(QString::fromLatin1(control.name));
  label->move(control.place.left, control.place.top);
  label->adjustSize();
  return label;
}

}  // namespace

TfrmSkillMod::TfrmSkillMod(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmSkillMod"));
  setWindowTitle(QString::fromLatin1(kSkillWindowTitle));
  setWindowIcon(ProgramIcon());
  setFont(PlainFont());
  setFixedSize(kSkillWindow.width, kSkillRosterLine.top + kSkillRosterLine.height + 4);
  move(kSkillWindow.left, kSkillWindow.top);

  auto* group = new QGroupBox(QString::fromLatin1(kSkillGroupCaption), this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  group->setGeometry(kSkillGroup.left, kSkillGroup.top, kSkillGroup.width, kSkillGroup.height);
  skills_ = new QButtonGroup(this);
  std::array<QRadioButton*, kSkillCount> radios{};
  // Tag 1 takes kSkillCaptions[0] and lands in radios[0], but keeps id 1 in the group.
  for (int tag = 1; tag <= kSkillCount; ++tag) {
    auto* radio = new QRadioButton(Text(kSkillCaptions[tag - 1]), group);
    radio->setObjectName(QStringLiteral("RadioButton%1").arg(tag));
    const Place place = SkillRadioPlace(tag);
    radio->setGeometry(place.left, place.top, place.width, place.height);
    skills_->addButton(radio, tag);  // the id is the skill's number
    radios[tag - 1] = radio;
  }
  // The group is exclusive, so once one radio is checked there is always a selection to read.
  radios[kStrength - 1]->setChecked(true);

  btnGo_ = MakePassButton(this, SkillPassOf(SkillPass::ModSkill));
  modAll_ = MakePassButton(this, SkillPassOf(SkillPass::ModAll));
  Label(this, kModifyByLabel);
  txtMod_ = EditBox(this, kModifyByBox);
  fix_ = MakePassButton(this, SkillPassOf(SkillPass::Fix));
  Label(this, kMaxValueLabel);
  txtMax_ = EditBox(this, kMaxValueBox);
  // Button reads the caption up to its terminating null, so the text behind data() must have one.
  auto* exit = Button(this, kSkillExit.name, kSkillExit.caption.data(), kSkillExit.place.left, kSkillExit.place.top);
  roster_ = new QLabel(this);
  roster_->setObjectName(QString::fromLatin1(kSkillRosterName));
  roster_->setGeometry(kSkillRosterLine.left, kSkillRosterLine.top, kSkillRosterLine.width, kSkillRosterLine.height);
  roster_->setTextFormat(Qt::PlainText);

  // Each call places its second widget right after its first, so the calls must stay in chain
  // order.
  QWidget::setTabOrder(btnGo_, exit);
  QWidget::setTabOrder(exit, radios.front());
  for (size_t i = 1; i < radios.size(); ++i) QWidget::setTabOrder(radios[i - 1], radios[i]);
  QWidget::setTabOrder(radios.back(), fix_);
  QWidget::setTabOrder(fix_, txtMax_);
  QWidget::setTabOrder(txtMax_, modAll_);
  QWidget::setTabOrder(modAll_, txtMod_);

  const auto connectPass = [this](QPushButton* button, SkillPass pass) {
    connect(button, &QPushButton::clicked, this, [this, pass] {
      // run_ is looked at on each click, not when connecting; while it is empty the click does
      // nothing.
      if (run_) run_(pass);
    });
  };
  connectPass(btnGo_, SkillPass::ModSkill);
  connectPass(modAll_, SkillPass::ModAll);
  connectPass(fix_, SkillPass::Fix);
  // Hidden, not destroyed: the file and the boxes' texts stay for the next time.
  connect(exit, &QPushButton::clicked, this, &QWidget::hide);

  // Ctrl+Z is the main window's, whose shortcut covers this tool window too.
  for (QLineEdit* edit : {txtMod_, txtMax_}) edit->installEventFilter(this);
}

void TfrmSkillMod::SetFileName(const std::string& path) {
  fileName_ = path;
  const QString roster = QDir::toNativeSeparators(QFile::decodeName(RosterOf(path).c_str()));
  // Shortened once, to the label's present width, which holds because the window cannot be
  // resized. The tooltip keeps the full path.
  roster_->setText(QFontMetrics(roster_->font())
                       .elidedText(QString::fromStdString(SkillRosterText(path)), Qt::ElideMiddle, roster_->width()));
  roster_->setToolTip(roster);
}

// Ctrl+Z in an edit box takes back its typing while it has any; then it takes back a pass.
bool TfrmSkillMod::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    // Swallowing the event stops the edit from claiming the key, so it goes on to the main
    // window's shortcut. With typing left to undo, the edit gets the event and claims it.
    if (edit != nullptr && !edit->isUndoAvailable()) return true;
  }
  return QWidget::eventFilter(watched, event);
}

int TfrmSkillMod::SelectedSkill() const { return skills_->checkedId(); }

// Passed on as typed, without a check: it may be empty or not a number.
std::string TfrmSkillMod::ModifyByText() const { return txtMod_->text().toStdString(); }

std::string TfrmSkillMod::MaxValueText() const { return txtMax_->text().toStdString(); }

// The values are matched by position, so their order must follow SkillWindow's fields.
SkillWindow TfrmSkillMod::State() const { return {fileName_, SelectedSkill(), ModifyByText(), MaxValueText()}; }

QPushButton* TfrmSkillMod::PassButton(SkillPass pass) const {
  switch (pass) {
    case SkillPass::ModSkill:
      return btnGo_;
    case SkillPass::ModAll:
      return modAll_;
    case SkillPass::Fix:
      return fix_;
  }
  // Reached only by a value outside the three passes.
  return nullptr;
}

// Every time the window appears it starts on "Strength": a skill chosen before it was hidden
// is not remembered.
void TfrmSkillMod::showEvent(QShowEvent* event) {
  // Spontaneous shows come from the window system, such as restoring a minimised window, and leave
  // the chosen skill alone.
  if (!event->spontaneous()) skills_->button(kStrength)->setChecked(true);
  QWidget::showEvent(event);
}

}  // namespace qvr::gui
