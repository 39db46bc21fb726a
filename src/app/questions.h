// The fixed questions and input boxes of the buttons, with their exact captions and texts.
#pragma once

#include "app/dialogs.h"

namespace qvr::questions {

inline constexpr Question kUnsuspend{
    QuestionId::Unsuspend, "Unsuspend as well?",
    "Contractless players suspended 99 games. Do you wish to unsuspend \"99-players\" who have a contract? ", false,
    false};
inline constexpr Question kDecreaseCondition{QuestionId::DecreaseCondition, "Decrease Condition?",
                                             "Do you wish to decrease condition on unsigned players to 95? ", false,
                                             false};
inline constexpr Question kChangeAge{
    QuestionId::ChangeAge, "Modify?",
    "Do you wish to increase (Yes) or decrease (no) every player's age by one? Else press cancel.", true, false};
inline constexpr Question kChangeContract{
    QuestionId::ChangeContract, "Modify?",
    "Do you wish to increase (Yes) or decrease (no) every player's contract by one? Else press cancel.", true,
    false};
inline constexpr Question kDevelopAge{QuestionId::DevelopAge, "Age players as well?",
                                      "Rerates done. Do you wish to age the players by one year as well?", false,
                                      false};
inline constexpr Question kDevelopContract{QuestionId::DevelopContract, "Contract decrease?",
                                           "Do you wish to lower the contracts of the players?", false, false};
inline constexpr Question kRerateAge{
    QuestionId::RerateAge, "Age players as well?",
    "Rerates done. Do you wish to age the players in the unassigned list by one year as well?", false, false};
inline constexpr Question kConfirmRewrite{QuestionId::ConfirmRewrite, "Status Progress",
                                          "Will now rewrite the file. OK?", false, true};

inline constexpr InputBox kYear{InputId::Year, "Enter the year for this season.",
                                "Please enter the year that these stats belong to.", "0"};
inline constexpr InputBox kCutoffAge{InputId::CutoffAge, "Enter Cutoff Age.",
                                     "Please enter the age which is considered the oldest possible.", "20"};
inline constexpr InputBox kGamesPerSeason{InputId::GamesPerSeason, "Enter Games in one season.",
                                          "Please enter the amount of games your league simulates per season.", "82"};

inline constexpr const char* kCancelled = "Operation Cancelled";

}  // namespace qvr::questions
