// The skill modification window: a tool window kept on top, not modal, with its thirteen
// tagged skills, boxes and buttons in place, hidden by Exit or its close button, and back
// on "Strength" every time it is shown.
#include "gui/skill_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "gui/main_window.h"
#include "gui_fixtures.h"
#include "gui_suites.h"

namespace qvr::gui::test {

namespace {

using Strings = std::vector<std::string>;

// In the order of the tags, which start at 1: tag 3 is kSkills[2], "Strength".
const char* const kSkills[] = {"Intensity",  "Speed",      "Strength",  "Endurance",   "Durability",
                               "Discipline", "Skating",    "Passing",   "Puckcontrol", "Defence",
                               "Scoring",    "Experience", "Leadership"};

// Tags run from 1 to 13; for any other there is no such button and the result is null.
QRadioButton* Skill(const TfrmSkillMod& window, int tag) {
  return window.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(tag));
}

// Measured from the window's corner, so the expected places hold whatever container a control sits
// in.
QPoint InWindow(const QWidget* widget) { return widget->mapTo(widget->window(), QPoint(0, 0)); }

// Skill k of a roster record is the byte at offset 31 + k.
int SkillOf(const std::vector<char>& roster, int slot, int skill) {
  // Skill 8 of slot 1 is byte 86 + 31 + 8 = 125. The cast to uint8_t keeps values above 127 from
  // turning negative where char is signed.
  return static_cast<uint8_t>(roster[static_cast<size_t>(slot * 86 + 31 + skill)]);
}

// Dialogs that make a pass again when the window asks, as the person who tunes one skill
// after another answers: every pass after the first on a roster is a repeat of the season's
// skills step.
struct PassDialogs : qvr::gui::test::HookedDialogs {
  int madeAgain = 0;  // how often the window asked
  bool MakeAgain(const Repeat&) override {
    ++madeAgain;
    return true;
  }
};

// A window whose skill window has been handed `drs` by "Modify Skills".
struct Handed {
  PassDialogs dialogs;
  TMenyForm main{QString(), &dialogs};
  TfrmSkillMod& window = *main.SkillForm();

  // The file must be lined up before the press, as the press opens the dialog that takes it.
  explicit Handed(const std::string& drs) {
    main.show();
    dialogs.files = {drs};
    Press(main, "ToolButton3", "Button9");
  }
  // Does what a person does for one pass: marks a skill, fills both boxes, then presses `button`.
  // Both boxes are filled even for a pass that uses only one of them.
  void Pass(const char* button, int skill, const char* modifyBy, const char* maxValue) {
    QTest::mouseClick(Skill(window, skill), Qt::LeftButton);
    window.findChild<QLineEdit*>("txtMod")->setText(QString::fromLatin1(modifyBy));
    window.findChild<QLineEdit*>("txtMax")->setText(QString::fromLatin1(maxValue));
    QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
  }
};

}  // namespace

class SkillWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void isAnOnTopToolWindowThatIsNotModal() {
    TMenyForm main;
    TfrmSkillMod& window = *main.SkillForm();
    QCOMPARE(window.windowTitle(), QStringLiteral("Skills Modification"));
    QCOMPARE(window.windowType(), Qt::Tool);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!window.isModal());
    // As designed, and a line taller for the roster it changes.
    QCOMPARE(window.size(), QSize(191, 260));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!window.isVisible());  // made at start, hidden
  }

  void skillsCarryTheirTagsOneBelowTheOther() {
    TMenyForm main;
    const TfrmSkillMod& window = *main.SkillForm();
    const auto* group = window.findChild<QButtonGroup*>();
    for (int tag = 1; tag <= 13; ++tag) {
      const QRadioButton* radio = Skill(window, tag);
      QVERIFY(radio != nullptr);
      QCOMPARE(radio->text(), QString::fromLatin1(kSkills[tag - 1]));
      // The button's id in the group is its tag, so the marked button gives the skill's number
      // directly. The const_cast is there only because id() takes a pointer to non-const.
      QCOMPARE(group->id(const_cast<QRadioButton*>(radio)), tag);
      QCOMPARE(radio->parentWidget()->objectName(), QStringLiteral("GroupBox1"));
      // The places are inside GroupBox1: tag 1 stands at y = 16 and tag 13 at y = 208, within the
      // box's height of 233.
      QCOMPARE(radio->pos(), QPoint(8, 16 * tag));
    }
    // The loop finds the thirteen by name; the count shows that the group holds no further button.
    QCOMPARE(group->buttons().size(), 13);
    QVERIFY(group->exclusive());
    const auto* box = window.findChild<QWidget*>("GroupBox1");
    QCOMPARE(box->geometry(), QRect(8, 0, 105, 233));
    // Strength is marked even before the window is first shown.
    QCOMPARE(window.SelectedSkill(), 3);
  }

  void buttonsAndBoxesHaveTheirCaptionsPlacesAndDefaults() {
    TMenyForm main;
    const TfrmSkillMod& window = *main.SkillForm();
    const struct {
      const char* name;
      const char* caption;
      QPoint place;
      const char* tooltip;
    } buttons[] = {
        {"btnGo", "Mod Skill", {128, 8}, ""},
        {"Button3", "Mod All", {128, 40}, ""},
        {"Button2", "Fix", {128, 120}, "Fixes all skills so that none are above the below number"},
        {"Button1", "Exit", {128, 208}, ""},
    };
    for (const auto& expected : buttons) {
      const auto* button = window.findChild<QPushButton*>(expected.name);
      QVERIFY2(button != nullptr, expected.name);
      QCOMPARE(button->text(), QString::fromLatin1(expected.caption));
      QCOMPARE(InWindow(button), expected.place);
      QCOMPARE(button->size(), QSize(49, 25));
      QCOMPARE(button->toolTip(), QString::fromLatin1(expected.tooltip));
    }
    // These two have no tooltip, as the table above checks; their explanation is found only in the
    // accessible description.
    QCOMPARE(window.findChild<QPushButton*>("btnGo")->accessibleDescription(),
             QStringLiteral("Modifies particular skill (marked left) by number below"));
    QCOMPARE(window.findChild<QPushButton*>("Button3")->accessibleDescription(),
             QStringLiteral("Modifies ALL skills by the modifer below"));

    const struct {
      const char* label;
      const char* labelText;
      QPoint labelPlace;
      const char* edit;
      const char* text;
      QPoint editPlace;
    } boxes[] = {
        {"Label2", "Modify By", {128, 72}, "txtMod", "-1", {136, 88}},
        {"Label1", "Max Value", {128, 152}, "txtMax", "95", {136, 176}},
    };
    for (const auto& expected : boxes) {
      const auto* label = window.findChild<QLabel*>(expected.label);
      QCOMPARE(label->text(), QString::fromLatin1(expected.labelText));
      QCOMPARE(InWindow(label), expected.labelPlace);
      const auto* edit = window.findChild<QLineEdit*>(expected.edit);
      QCOMPARE(edit->text(), QString::fromLatin1(expected.text));
      QCOMPARE(InWindow(edit), expected.editPlace);
      QCOMPARE(edit->width(), 33);
    }
    // The window hands out both texts unread, as strings; nothing here turns them into numbers.
    QCOMPARE(window.ModifyByText(), std::string("-1"));
    QCOMPARE(window.MaxValueText(), std::string("95"));
  }

  void tabGoesThroughTheControlsInTheDesignedOrder() {
    TMenyForm main;
    TfrmSkillMod& window = *main.SkillForm();
    QStringList order;
    QWidget* const start = window.findChild<QPushButton*>("btnGo");
    QWidget* widget = start;
    // The focus chain is a ring, so the walk ends when it is back at btnGo. Controls that Tab
    // passes over, such as labels, are left out. 19 names are expected; the limit of 40 ends a
    // walk that does not come round.
    do {
      if (widget->focusPolicy() & Qt::TabFocus) order << widget->objectName();
      widget = widget->nextInFocusChain();
    } while (widget != start && order.size() < 40);
    QStringList expected = {"btnGo", "Button1"};
    for (int tag = 1; tag <= 13; ++tag) expected << QStringLiteral("RadioButton%1").arg(tag);
    expected << "Button2"
             << "txtMax"
             << "Button3"
             << "txtMod";
    QCOMPARE(order, expected);
  }

  void comesBackOnStrengthEachTimeItIsShown() {
    TMenyForm main;
    TfrmSkillMod& window = *main.SkillForm();
    main.show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(Skill(window, 2), Qt::LeftButton);
    QCOMPARE(window.SelectedSkill(), 2);
    window.show();  // already shown: it stays as it is
    QCOMPARE(window.SelectedSkill(), 2);

    // The path is only stored here: no pass is started, so the file need not exist.
    window.SetFileName("/league/league.drs");
    QTest::mouseClick(window.findChild<QPushButton*>("Button1"), Qt::LeftButton);  // Exit
    QVERIFY(!window.isVisible());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.SelectedSkill(), 3);
    QVERIFY(Skill(window, 3)->isChecked());
    QCOMPARE(window.FileName(), std::string("/league/league.drs"));  // hidden, not forgotten

    // The same check for the other way of hiding, with another skill marked, so that a return to 3
    // can be seen.
    QTest::mouseClick(Skill(window, 12), Qt::LeftButton);
    QCOMPARE(window.SelectedSkill(), 12);
    QVERIFY(window.close());  // the title bar's close button
    QVERIFY(!window.isVisible());
    window.show();
    QCOMPARE(window.SelectedSkill(), 3);
    QVERIFY(main.isVisible());
  }

  void modifySkillsHandsTheChosenFileToTheWindow() {
    qvr::gui::test::HookedDialogs dialogs;
    TMenyForm main(QString(), &dialogs);
    TfrmSkillMod& window = *main.SkillForm();
    main.show();
    // nullopt stands for a file dialog that was cancelled.
    dialogs.files = {std::nullopt};
    Press(main, "ToolButton3", "Button9");
    QVERIFY(!window.isVisible());  // cancelled: not shown
    QCOMPARE(window.FileName(), std::string());

    dialogs.files = {"/league/one.drs"};
    Press(main, "ToolButton3", "Button9");
    QVERIFY(window.isVisible());
    QCOMPARE(window.FileName(), std::string("/league/one.drs"));
    QVERIFY(!window.isModal());
    // Moves the mark away from Strength, so that the next press would show it if handing over a
    // file also reset the window.
    QTest::mouseClick(Skill(window, 2), Qt::LeftButton);

    // Already shown: it stays as it is, with the new file.
    dialogs.files = {"/league/two.drs"};
    Press(main, "ToolButton3", "Button9");
    QCOMPARE(window.FileName(), std::string("/league/two.drs"));
    QCOMPARE(window.SelectedSkill(), 2);
    // Three presses, three requests for a database, the cancelled one included. None of them
    // brought up a question or a message.
    QCOMPARE(dialogs.fileTypes, (std::vector{FileType::Database, FileType::Database, FileType::Database}));
    QVERIFY(dialogs.asked.empty() && dialogs.messages.empty());
  }

  // Each button runs its pass over the roster of the chosen file's base name, with the
  // skill and the boxes' texts as the person left them.
  void passesWorkOnTheRosterOfTheChosenFile() {
    qvr::test::ScratchFolder dir;
    TRosPlayer player = qvr::test::Player("Ola Berg");
    player.Scoring = 99;
    const std::string ros = dir / "league.ros";
    qvr::test::WriteRecords(ros, std::vector{player, qvr::test::EmptySlot()});
    const std::vector<char> start = qvr::test::ReadBytes(ros);
    Handed handed(dir / "league.drs");

    handed.Pass("btnGo", 8, "-1", "95");  // Mod Skill: Passing down by one
    std::vector<char> expected = start;
    expected[39] = static_cast<char>(expected[39] - 1);
    QVERIFY(qvr::test::ReadBytes(ros) == expected);

    handed.Pass("Button3", 5, "2", "95");  // Mod All: every skill up by two
    for (int skill = 1; skill <= 13; ++skill) expected[static_cast<size_t>(31 + skill)] += 2;
    QVERIFY(qvr::test::ReadBytes(ros) == expected);
    QCOMPARE(SkillOf(qvr::test::ReadBytes(ros), 1, 8), SkillOf(start, 1, 8));  // empty slot as it was

    handed.Pass("Button2", 11, "-1", "95");  // Fix: Scoring cut to 95
    expected[42] = 95;
    QVERIFY(qvr::test::ReadBytes(ros) == expected);

    handed.Pass("Button2", 11, "-1", "-5");  // a refused maximum writes nothing
    QVERIFY(qvr::test::ReadBytes(ros) == expected);
    QCOMPARE(handed.dialogs.messages, Strings{"The maximum value cannot be below 0."});
    QVERIFY(handed.dialogs.errors.empty());
    // Each pass after the first was asked about as made again this season; the refused one not.
    QCOMPARE(handed.dialogs.madeAgain, 2);
  }

  // Ctrl+Z, with the keyboard in the skill window, takes back its last pass; the window names
  // the roster its passes change, and opens beside the main window, hiding none of it.
  void ctrlZInTheWindowTakesBackItsLastPass() {
    qvr::test::ScratchFolder dir;
    const std::string ros = dir / "league.ros";
    qvr::test::WriteRecords(ros, std::vector{qvr::test::Player("Ola Berg"), qvr::test::EmptySlot()});
    const std::vector<char> start = qvr::test::ReadBytes(ros);
    Handed handed(dir / "league.drs");
    QCOMPARE(handed.window.findChild<QLabel*>(kSkillRosterName)->text(), QStringLiteral("Changes league.ros"));
    QVERIFY(!handed.window.frameGeometry().intersects(handed.main.frameGeometry()));

    handed.Pass("btnGo", 8, "-1", "95");
    handed.Pass("Button3", 5, "2", "95");
    const std::vector<char> afterFirst = [&] {
      std::vector<char> bytes = start;
      bytes[39] = static_cast<char>(bytes[39] - 1);
      return bytes;
    }();
    QVERIFY(qvr::test::ReadBytes(ros) != afterFirst);
    handed.dialogs.answers = {Answer::Yes};
    auto* modAll = handed.window.findChild<QPushButton*>("Button3");
    QCOMPARE(QApplication::focusWidget(), modAll);  // the keyboard is in the skill window
    QTest::keyClick(modAll, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(handed.dialogs.asked.size(), size_t{1});
    QVERIFY2(QString::fromStdString(handed.dialogs.asked[0]).startsWith("Undo|Take back change 2 (Modify Skills, Mod All: "),
             handed.dialogs.asked[0].c_str());
    QVERIFY(qvr::test::ReadBytes(ros) == afterFirst);

    // In an edit box, Ctrl+Z takes back the typing first, then the pass before.
    auto* box = handed.window.findChild<QLineEdit*>("txtMod");
    box->setFocus();
    QTest::keyClicks(box, "7");
    handed.dialogs.answers = {Answer::Yes};
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(handed.dialogs.asked.size(), size_t{1});
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(handed.dialogs.asked.size(), size_t{2});
    QVERIFY(qvr::test::ReadBytes(ros) == start);
  }

  void aPassOnAMissingRosterShowsTheErrorBox() {
    qvr::test::ScratchFolder dir;
    Handed handed(dir / "league.drs");
    handed.Pass("Button3", 3, "1", "95");
    QCOMPARE(handed.dialogs.errors, Strings{"File not found."});  // the first pass ends Mod All
    // The failed pass must not create the roster it did not find.
    QVERIFY(dir.Files().empty());
  }
};

// Registers the suite before main() starts; the value itself is not used.
static const bool registered = RegisterSuite<SkillWindowTest>("SkillWindowTest");

}  // namespace qvr::gui::test

#include "skill_window_test.moc"
