// Input boxes: one rule decides what an answer means, for the window and the command line.
#include <gtest/gtest.h>

#include "app/flow.h"
#include "app/input.h"
#include "app/questions.h"
#include "fixtures.h"

namespace qvr {
namespace {

using Kind = InputReading::Kind;
using questions::kCutoffAge;
using questions::kGamesPerSeason;
using questions::kMaxValue;
using questions::kModifyBy;
using questions::kYear;

// The limits are tried on both sides: 255 is taken and 256 refused, and 2147483648 is one more
// than an int32_t holds. "2001x" is read up to the x, and "$50" is hexadecimal, 5 * 16 = 80. Taken
// modulo 256, 338 would become 82, the usual number of games, and nobody would notice.
TEST(ReadInput, EachBoxReadsCancelsOrRefusesByItsOwnRule) {
  const std::string tooLarge = "The number is too large.";
  const std::string ageRange = "The cutoff age must be a number from 1 to 255.";
  const std::string gameRange = "The games per season must be a number from 1 to 255.";
  const struct {
    const InputBox& box;
    std::optional<std::string> typed;
    Kind kind;
    int32_t value;
    std::string refusal;
  } cases[] = {
      {kYear, "2001x", Kind::Value, 2001, ""},
      {kYear, std::nullopt, Kind::Cancelled, 0, ""},  // Cancel gives back "0"
      {kYear, "abc", Kind::Cancelled, 0, ""},
      {kYear, "-1999", Kind::Value, -1999, ""},
      {kYear, "2147483648", Kind::Refused, 0, tooLarge},
      {kYear, "-2147483649", Kind::Refused, 0, tooLarge},
      {kCutoffAge, std::nullopt, Kind::Cancelled, 0, ""},  // Cancel ends this box, default or not
      {kCutoffAge, "20", Kind::Value, 20, ""},
      {kCutoffAge, "0", Kind::Cancelled, 0, ""},
      {kCutoffAge, "255", Kind::Value, 255, ""},
      {kCutoffAge, "256", Kind::Refused, 0, ageRange},
      {kCutoffAge, "-3", Kind::Refused, 0, ageRange},
      {kGamesPerSeason, std::nullopt, Kind::Value, 82, ""},  // Cancel gives back "82"
      {kGamesPerSeason, "", Kind::Cancelled, 0, ""},
      {kGamesPerSeason, "$50", Kind::Value, 80, ""},
      {kGamesPerSeason, "338", Kind::Refused, 0, gameRange},  // never taken modulo 256
      {kModifyBy, "0", Kind::Value, 0, ""},                    // 0 is an amount here, not a Cancel
      {kModifyBy, "-1", Kind::Value, -1, ""},
      {kModifyBy, "99999999999", Kind::Refused, 0, tooLarge},
      {kMaxValue, "", Kind::Value, 0, ""},
      {kMaxValue, "-1", Kind::Refused, 0, "The maximum value cannot be below 0."},
  };
  for (const auto& c : cases) {
    const InputReading reading = ReadInput(c.box, c.typed);
    // Names the row in a failure by its box and its answer, as many rows share a box.
    const std::string what = std::string(c.box.caption) + " " + c.typed.value_or("<Cancel>");
    EXPECT_EQ(reading.kind, c.kind) << what;
    // The value must be 0 whenever the answer is cancelled or refused, so a rejected number does
    // not leak out through it.
    EXPECT_EQ(reading.value, c.value) << what;
    EXPECT_EQ(reading.refusal, c.refusal) << what;
  }
}

// The four answers are used up in order. "2002" is returned without a message; "0" cancels the
// year box, "300" is outside the cutoff age's range, and the last one is a real Cancel. That makes
// three messages for four calls.
TEST(AskNumber, ShowsTheBoxAndSaysWhyNothingHappens) {
  test::ScriptedDialogs dialogs;
  dialogs.inputs = {"2002", "0", "300", std::nullopt};
  EXPECT_EQ(AskNumber(dialogs, kYear), 2002);
  EXPECT_EQ(AskNumber(dialogs, kYear), std::nullopt);
  EXPECT_EQ(AskNumber(dialogs, kCutoffAge), std::nullopt);
  EXPECT_EQ(AskNumber(dialogs, kCutoffAge), std::nullopt);
  // Four calls, four boxes: a refused number is not asked for again.
  EXPECT_EQ(dialogs.asked, (std::vector<std::string>{
                               "Enter the year for this season.|Please enter the year that these stats belong to.",
                               "Enter the year for this season.|Please enter the year that these stats belong to.",
                               "Enter Cutoff Age.|Please enter the age which is considered the oldest possible.",
                               "Enter Cutoff Age.|Please enter the age which is considered the oldest possible.",
                           }));
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Operation Cancelled",
                                                        "The cutoff age must be a number from 1 to 255.",
                                                        "Operation Cancelled"}));
}

// For the year and the games these defaults also decide what Cancel means: "0" ends the work,
// while "82" is used as a number. Changing one changes more than the text shown.
TEST(InputBoxes, CarryTheirExactTexts) {
  EXPECT_EQ(kGamesPerSeason.caption, "Enter Games in one season.");
  EXPECT_EQ(kGamesPerSeason.prompt, "Please enter the amount of games your league simulates per season.");
  EXPECT_EQ(kGamesPerSeason.defaultText, "82");
  EXPECT_EQ(kYear.defaultText, "0");
  EXPECT_EQ(kModifyBy.defaultText, "-1");
  EXPECT_EQ(kMaxValue.defaultText, "95");
}

}  // namespace
}  // namespace qvr
