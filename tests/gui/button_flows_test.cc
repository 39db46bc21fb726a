// The page buttons run their flows: driven through the window with scripted dialogs on a
// small league, a cancelled dialog does nothing, questions and input boxes come in order,
// "Operation Cancelled" ends the work, a failure shows the error box and nothing after it,
// and a press while a button runs is not taken.
#include <QTest>
#include <cstdio>
#include <map>
#include <set>

#include "gui_fixtures.h"
#include "gui_suites.h"
#include "sample/sample_league.h"

namespace qvr::gui::test {

namespace {

using qvr::test::ReadBytes;
using qvr::test::ScratchFolder;
using Strings = std::vector<std::string>;

constexpr int kTeams = 2;
constexpr int kUnassigned = 12;

// The bytes of every file in a folder, by name.
std::map<std::string, std::vector<char>> Snapshot(const ScratchFolder& dir) {
  std::map<std::string, std::vector<char>> files;
  for (const std::string& name : dir.Files()) files[name] = ReadBytes(dir / name);
  return files;
}

// The captions of the questions and input boxes asked, in order.
Strings Captions(const Strings& asked) {
  Strings captions;
  for (const std::string& entry : asked) captions.push_back(entry.substr(0, entry.find('|')));
  return captions;
}

struct FlowCase {
  const char* label;
  const char* tool;
  const char* button;
  std::vector<std::optional<std::string>> files;  // names in the league's folder; nothing: cancelled
  std::vector<Answer> answers;
  std::vector<std::optional<std::string>> inputs;
  Strings asked;                    // captions
  Strings messages;                 // kUnread: not looked at
  Strings errors;
  std::set<std::string> created;    // files the work writes anew
  std::set<std::string> untouched;  // files that keep every byte
  Strings titles = {};              // of the open-file dialogs, when the button gives them
  const char* removed = nullptr;    // a league file taken away before the button is pressed
  Strings refusals = {};            // why the button would not start, with "DIR" for the folder
};

const Strings kUnread = {"(not looked at)"};

const std::set<std::string> kLeague = {"league.drs", "league.ros", "league.tms"};
const std::set<std::string> kAllButRoster = {"league.drs", "league.tms"};
const std::set<std::string> kAllButDatabase = {"league.ros", "league.tms"};

const FlowCase kCases[] = {
    {"0-hits, dialog cancelled", "ToolButton2", "Button10", {std::nullopt}, {}, {}, {}, {}, {}, {}, kLeague},
    {"0-hits", "ToolButton2", "Button10", {"league.ros"}, {}, {}, {}, {}, {}, {}, kAllButRoster},
    {"Contract & Age, age cancelled, contract up",
     "ToolButton2",
     "Button17",
     {"league.ros"},
     {Answer::Cancel, Answer::Yes},
     {},
     {"Modify?", "Modify?"},
     {},
     {},
     {},
     kAllButRoster},
    {"Contract & Age, both cancelled",
     "ToolButton2",
     "Button17",
     {"league.ros"},
     {Answer::Cancel, Answer::Cancel},
     {},
     {"Modify?", "Modify?"},
     {},
     {},
     {},
     kLeague},
    {"Contract & Age on a missing roster",
     "ToolButton2",
     "Button17",
     {"missing.ros"},
     {Answer::Yes},
     {},
     {"Modify?"},
     {},
     {"File not found."},
     {},
     kLeague},
    {"ROS -> DRS",
     "ToolButton2",
     "Button1",
     {"league.ros"},
     {},
     {},
     {},
     {"New DRS saved as new.drs"},
     {},
     {"new.drs"},
     kLeague},
    {"ROS -> DRS, dialog cancelled", "ToolButton2", "Button1", {std::nullopt}, {}, {}, {}, {}, {}, {}, kLeague},
    {"Holdouts, No to both",
     "ToolButton2",
     "Button5",
     {"league.ros"},
     {Answer::No, Answer::No},
     {},
     {"Unsuspend as well?", "Decrease Condition?"},
     {},
     {},
     {},
     kAllButRoster},
    {"Holdouts on a missing roster",
     "ToolButton2",
     "Button5",
     {"missing.ros"},
     {},
     {},
     {},
     {},
     {"File not found."},
     {},
     kLeague},
    {"Dump Overage, box cancelled",
     "ToolButton2",
     "Button11",
     {"league.ros"},
     {},
     {std::nullopt},
     {"Enter Cutoff Age."},
     {"Operation Cancelled"},
     {},
     {},
     kLeague},
    {"Dump Overage, letters typed",
     "ToolButton2",
     "Button11",
     {"league.ros"},
     {},
     {"old"},
     {"Enter Cutoff Age."},
     {"Operation Cancelled"},
     {},
     {},
     kLeague},
    {"Dump Overage at 20",
     "ToolButton2",
     "Button11",
     {"league.ros"},
     {},
     {"20"},
     {"Enter Cutoff Age."},
     {"New DRS saved as OverAge.drs"},
     {},
     {"OverAge.drs"},
     kAllButRoster},
    {"Remove Used, No to the rewrite",
     "ToolButton3",
     "Button8",
     {"league.drs"},
     {Answer::No},
     {},
     {"Status Progress"},
     {},
     {},
     {},
     kLeague},
    {"0-stats in DRS",
     "ToolButton3",
     "Button6",
     {"league.drs"},
     {Answer::Yes},
     {},
     {"Status Progress"},
     {},
     {},
     {},
     kAllButDatabase},
    {"0-stats in DRS, dialog cancelled", "ToolButton3", "Button6", {std::nullopt}, {}, {}, {}, {}, {}, {}, kLeague},
    {"Merge DRS, second dialog cancelled",
     "ToolButton3",
     "Button3",
     {"league.drs", std::nullopt},
     {},
     {},
     {},
     {},
     {},
     {},
     kLeague,
     {"Select a source file (from-file)", "Select a destination file (to-file)"}},
    {"Merge DRS into itself: refused",
     "ToolButton3",
     "Button3",
     {"league.drs", "league.drs"},
     {},
     {},
     {},
     {},
     {},
     {},
     kLeague,
     {"Select a source file (from-file)", "Select a destination file (to-file)"},
     nullptr,
     {"DIR/league.drs and DIR/league.drs are the same file; this button needs two different files."}},
    {"Remove Used on a roster: refused before anything is read",
     "ToolButton3",
     "Button8",
     {"league.ros"},
     {},
     {},
     {},
     {},
     {},
     {},
     kLeague,
     {},
     nullptr,
     {"DIR/league.ros is a roster; this button works on a player database (.drs)."}},
    {"Merge DRS from a missing file",
     "ToolButton3",
     "Button3",
     {"missing.drs", "league.drs"},
     {},
     {},
     {},
     {},
     {"File not found."},
     {},
     kLeague,
     {"Select a source file (from-file)", "Select a destination file (to-file)"}},
};

}  // namespace

class ButtonFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesButtonsRunTheirFlows() {
    for (const FlowCase& c : kCases) {
      ScratchFolder dir;
      WriteSampleLeague(dir.path(), kTeams, kUnassigned);
      if (c.removed != nullptr) std::remove((dir / c.removed).c_str());
      const auto before = Snapshot(dir);
      HookedDialogs dialogs;
      for (const auto& name : c.files) dialogs.files.push_back(name ? std::optional(dir / *name) : std::nullopt);
      dialogs.answers = {c.answers.begin(), c.answers.end()};
      dialogs.inputs = {c.inputs.begin(), c.inputs.end()};
      TMenyForm window(QString(), &dialogs);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));

      Press(window, c.tool, c.button);

      QVERIFY2(dialogs.files.empty() && dialogs.answers.empty() && dialogs.inputs.empty(), c.label);
      QCOMPARE(Captions(dialogs.asked), c.asked);
      if (c.messages != kUnread) QCOMPARE(dialogs.messages, c.messages);
      QCOMPARE(dialogs.errors, c.errors);
      Strings refusals;
      for (std::string text : c.refusals) {
        for (size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, dir.path());
        refusals.push_back(text);
      }
      QCOMPARE(dialogs.refusals, refusals);
      if (!c.titles.empty()) QCOMPARE(dialogs.titles, c.titles);
      QVERIFY2(!dialogs.progressVisible, c.label);
      const auto after = Snapshot(dir);
      std::set<std::string> created;
      for (const auto& [name, bytes] : after)
        if (!before.count(name)) created.insert(name);
      QVERIFY2(created == c.created, c.label);
      for (const std::string& name : c.untouched) QVERIFY2(after.at(name) == before.at(name), c.label);
      for (const auto& [name, bytes] : before)
        if (kLeague.count(name) && !c.untouched.count(name)) QVERIFY2(after.at(name) != bytes, c.label);
      if (c.files.front()) QCOMPARE(window.session().currentFolder, dir.path());
    }
  }

  void aPressWhileAButtonRunsIsNotTaken() {
    ScratchFolder dir;
    WriteSampleLeague(dir.path(), kTeams, kUnassigned);
    HookedDialogs dialogs;
    dialogs.files = {dir / "league.ros"};
    TMenyForm window(QString(), &dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* zeroHits = window.findChild<QPushButton*>("Button10");
    auto* contractAge = window.findChild<QPushButton*>("Button17");
    QTest::mouseClick(window.findChild<QToolButton*>("ToolButton2"), Qt::LeftButton);
    int presses = 0;
    dialogs.atChooseFile = [&] {
      if (presses++ > 0) return;
      // A click delivered now, one that waits in the queue until the work ends, a page
      // switch, and a press from the program itself.
      QTest::mouseClick(zeroHits, Qt::LeftButton);
      const QPointF centre = contractAge->rect().center();
      const QPointF global = contractAge->mapToGlobal(centre);
      QCoreApplication::postEvent(contractAge, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                               Qt::LeftButton, Qt::NoModifier));
      QCoreApplication::postEvent(contractAge, new QMouseEvent(QEvent::MouseButtonRelease, centre, global,
                                                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
      QTest::mouseClick(window.findChild<QToolButton*>("ToolButton4"), Qt::LeftButton);
      contractAge->click();
    };
    QTest::mouseClick(zeroHits, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(presses, 1);
    QCOMPARE(dialogs.fileTypes.size(), size_t{1});
    QVERIFY(dialogs.asked.empty());
    QCOMPARE(window.CurrentPage(), Page::Roster);

    // Once the work has ended the window takes presses again.
    dialogs.files = {std::nullopt};
    QTest::mouseClick(contractAge, Qt::LeftButton);
    QCOMPARE(presses, 2);
  }
};

static const bool registered = RegisterSuite<ButtonFlowTest>("ButtonFlowTest");

}  // namespace qvr::gui::test

#include "button_flows_test.moc"
