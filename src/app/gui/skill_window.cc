/*
 * Builds a small fixed-size tool window with thirteen skill radio buttons, two number boxes and
 * the buttons that start a skill pass. The constructor creates and wires everything; a pass button
 * hands its SkillPass to the run_ callback, and the window itself changes no file. State() gathers
 * the file name, the chosen skill and both texts as typed for the code that does the work. Exit
 * only hides the window, so its contents last until the owner destroys it.
 */
#include "app/gui/skill_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <array>

#include "app/gui/icons.h"
#include "app/gui/window_look.h"

namespace qvr::gui {

namespace {

// Counted from 1, like the button group's ids: the third caption, so radios[2] in the array but
// button(3) in the group.
constexpr int kStrength = 3;

// The order carries meaning: a caption's position plus one is the id that SelectedSkill() returns,
// so "Intensity" is 1 and "Leadership" 13.
constexpr std::array<const char*, 13> kSkillCaptions = {
    "Intensity", "Speed",       "Strength", "Endurance", "Durability", "Discipline", "Skating",
    "Passing",   "Puckcontrol", "Defence",  "Scoring",   "Experience", "Leadership"};

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left, int top) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, top, 49, 25);
  return button;
}

QLineEdit* EditBox(QWidget* parent, const char* name, const char* text, int left, int top) {
  auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, 33, 21);
  return edit;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption, int left, int top) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace

// CustomizeWindowHint drops the default title bar controls, so just the title and the close button
// named here remain.
TfrmSkillMod::TfrmSkillMod(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmSkillMod"));
  setWindowTitle(QStringLiteral("Skills Modification"));
  setWindowIcon(ProgramIcon());
  setFont(PlainFont());
  setFixedSize(191, 240);
  move(423, 272);

  auto* group = new QGroupBox(QStringLiteral("Skills"), this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  group->setGeometry(8, 0, 105, 233);
  skills_ = new QButtonGroup(this);
  std::array<QRadioButton*, 13> radios{};
  for (int tag = 1; tag <= 13; ++tag) {
    auto* radio = new QRadioButton(QString::fromLatin1(kSkillCaptions[tag - 1]), group);
    radio->setObjectName(QStringLiteral("RadioButton%1").arg(tag));
    // One row every 16 pixels below the group's title: tag 1 sits at 16 and tag 13 at 208, ending
    // at 225 inside the box's 233.
    radio->setGeometry(8, 16 * tag, 89, 17);
    skills_->addButton(radio, tag);  // the id is the skill's number
    radios[tag - 1] = radio;
  }
  radios[kStrength - 1]->setChecked(true);

  btnGo_ = Button(this, "btnGo", "Mod Skill", 128, 8);
  btnGo_->setAccessibleDescription(QStringLiteral("Modifies particular skill (marked left) by number below"));
  modAll_ = Button(this, "Button3", "Mod All", 128, 40);
  modAll_->setAccessibleDescription(QStringLiteral("Modifies ALL skills by the modifer below"));
  Label(this, "Label2", "Modify By", 128, 72);
  txtMod_ = EditBox(this, "txtMod", "-1", 136, 88);
  fix_ = Button(this, "Button2", "Fix", 128, 120);
  fix_->setToolTip(QStringLiteral("Fixes all skills so that none are above the below number"));
  fix_->setAccessibleDescription(fix_->toolTip());
  Label(this, "Label1", "Max Value", 128, 152);
  txtMax_ = EditBox(this, "txtMax", "95", 136, 176);
  auto* exit = Button(this, "Button1", "Exit", 128, 208);

  // Each call places its second widget right after its first, so the pairs have to be linked in
  // this order to form one chain.
  QWidget::setTabOrder(btnGo_, exit);
  QWidget::setTabOrder(exit, radios.front());
  for (size_t i = 1; i < radios.size(); ++i) QWidget::setTabOrder(radios[i - 1], radios[i]);
  QWidget::setTabOrder(radios.back(), fix_);
  QWidget::setTabOrder(fix_, txtMax_);
  QWidget::setTabOrder(txtMax_, modAll_);
  QWidget::setTabOrder(modAll_, txtMod_);

  const auto connectPass = [this](QPushButton* button, SkillPass pass) {
    connect(button, &QPushButton::clicked, this, [this, pass] {
      // run_ is tested at the click, not when connecting, so it may be set after construction;
      // until then a press does nothing.
      if (run_) run_(pass);
    });
  };
  connectPass(btnGo_, SkillPass::ModSkill);
  connectPass(modAll_, SkillPass::ModAll);
  connectPass(fix_, SkillPass::Fix);
  // Hidden, not destroyed: the file and the boxes' texts stay for the next time.
  connect(exit, &QPushButton::clicked, this, &QWidget::hide);
}

// From 1 to 13: one button is checked at construction, and an exclusive group does not let a click
// clear it.
int TfrmSkillMod::SelectedSkill() const { return skills_->checkedId(); }

// The text is not checked to be a number here; that is left to whoever reads State().
std::string TfrmSkillMod::ModifyByText() const { return txtMod_->text().toStdString(); }

std::string TfrmSkillMod::MaxValueText() const { return txtMax_->text().toStdString(); }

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
  // Reached just for a value outside the enumerators.
  return nullptr;
}

// Every time the window appears it starts on "Strength": a skill chosen before it was hidden
// is not remembered.
void TfrmSkillMod::showEvent(QShowEvent* event) {
  // A spontaneous show comes from the window system, as when a minimized window is restored; the
  // choice is kept then.
  if (!event->spontaneous()) skills_->button(kStrength)->setChecked(true);
  QWidget::showEvent(event);
}

}  // namespace qvr::gui
