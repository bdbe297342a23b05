#pragma once
// Helpers of the ignore rules shared with their tests only.

#include "core/ignore_manager.h"

#include <QString>

#include <functional>

namespace keelgate {

namespace ignore_manager {

QString ignore_file_path();
IgnoreRuleMap load_rules();

// Puts another clock in place of the system's for the rules' "now" (an empty function
// brings the system clock back).
void set_clock(std::function<UtcTime()> clock);

// "YYYY-MM-DDTHH:MM:SS[.ffffff]+00:00" (the fraction only when it is not zero).
QString format_expiry(UtcTime t);

}  // namespace ignore_manager

}  // namespace keelgate
