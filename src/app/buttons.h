// The buttons of the main window as plain functions: each chooses its file, asks its
// questions and calls its operations in order, talking to the person only through Dialogs.
#pragma once

#include "app/database_buttons.h"
#include "app/flow.h"
#include "app/rating_buttons.h"
#include "app/report_buttons.h"
#include "app/roster_buttons.h"
#include "app/season_buttons.h"
