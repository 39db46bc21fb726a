// The fixed questions and input boxes of the buttons, with their exact captions and texts.
#pragma once

#include "app/dialogs.h"

namespace qvr::questions {

// No Cancel button here, so closing the box in QtDialogs::Ask answers No, while Enter takes the
// default, Yes.
inline constexpr Question kUnsuspend{
    "Unsuspend as well?",
    "Contractless players suspended 99 games. Do you wish to unsuspend \"99-players\" who have a contract? ", false,
    false};
inline constexpr Question kDecreaseCondition{"Decrease Condition?",
                                             "Do you wish to decrease condition on unsigned players to 95? ", false,
                                             false};
// Yes and No both change the ages here, so the box needs a Cancel button as the way out; closing
// it then answers Cancel, not No.
inline constexpr Question kChangeAge{
    "Modify?",
    "Do you wish to increase (Yes) or decrease (no) every player's age by one? Else press cancel.", true, false};
// Has Cancel for the same reason as kChangeAge: No means a decrease, not "leave it alone".
inline constexpr Question kChangeContract{
    "Modify?",
    "Do you wish to increase (Yes) or decrease (no) every player's contract by one? Else press cancel.", true,
    false};
// The text says that the rerates are done, so this may be asked only after they are.
inline constexpr Question kDevelopAge{"Age players as well?",
                                      "Rerates done. Do you wish to age the players by one year as well?", false,
                                      false};
// Offers a decrease only, unlike kChangeContract, so Yes and No are enough.
inline constexpr Question kDevelopContract{"Contract decrease?",
                                           "Do you wish to lower the contracts of the players?", false, false};
inline constexpr Question kRerateAge{
    "Age players as well?",
    "Rerates done. Do you wish to age the players in the unassigned list by one year as well?", false, false};
// The one question here shown with the question icon, which the last value turns on. Closing the
// box answers No.
inline constexpr Question kConfirmRewrite{"Status Progress",
                                          "Will now rewrite the file. OK?", false, true};

// Gives only the caption, the prompt and the default text; the flags, the range and the refusal
// come from the defaults of InputBox, so a change to those reaches this box too.
inline constexpr InputBox kYear{"Enter the year for this season.",
                                "Please enter the year that these stats belong to.", "0"};
// Ages and games are stored in bytes: a value that does not fit one is refused, not wrapped.
inline constexpr InputBox kCutoffAge{"Enter Cutoff Age.",
                                     "Please enter the age which is considered the oldest possible.",
                                     "20",
                                     /*cancelEnds=*/true,
                                     /*zeroCancels=*/true,
                                     1,
                                     255,
                                     "The cutoff age must be a number from 1 to 255."};
// Unlike kCutoffAge, Cancel does not end this one: ReadInput falls back to the default text, 82.
// Typing 0 is what cancels, and 300 is refused with the message below.
inline constexpr InputBox kGamesPerSeason{"Enter Games in one season.",
                                          "Please enter the amount of games your league simulates per season.",
                                          "82",
                                          /*cancelEnds=*/false,
                                          /*zeroCancels=*/true,
                                          1,
                                          255,
                                          "The games per season must be a number from 1 to 255."};
// The two edit boxes of the skill window. 0 is an ordinary amount there: nothing changes.
inline constexpr InputBox kModifyBy{"Modify By", "", "-1", false, /*zeroCancels=*/false};
// With zeroCancels off and a minimum of 0, ReadInput returns 0 as a value, while -1 gets the
// refusal text.
inline constexpr InputBox kMaxValue{"Max Value",
                                    "",
                                    "95",
                                    false,
                                    /*zeroCancels=*/false,
                                    0,
                                    std::numeric_limits<int32_t>::max(),
                                    "The maximum value cannot be below 0."};

// ReadInput gives this text when no number can be had from the entry, before it looks at the
// range, so the box's own refusal is not used then.
inline constexpr const char* kTooLarge = "The number is too large.";

inline constexpr const char* kCancelled = "Operation Cancelled";

}  // namespace qvr::questions
