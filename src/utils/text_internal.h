#pragma once
// Helpers of the text rules shared with their tests only.

#include <QString>

namespace keelgate::text {

// The full lower-casing, character by character, whatever the text holds: what `lower`
// gives for every text (it takes a quicker way through ASCII text).
QString lower_full(const QString& s);

}  // namespace keelgate::text
