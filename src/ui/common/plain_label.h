#pragma once
// The plain labels of the cards and dialogs: a label that shows its text as plain text,
// whatever it holds (outside text, such as an application's name, never turns into
// markup), with the style sheet's look of its object name; and the room such a label
// takes for a text, for columns sized to their widest text.

#include <QString>

class QLabel;

namespace keelgate {

QLabel* plain_label(const QString& text, const char* object_name);

// Pixels that `text` takes on one line in a label with the look of `object_name`.
int plain_text_width(const QString& text, const char* object_name);

}  // namespace keelgate
