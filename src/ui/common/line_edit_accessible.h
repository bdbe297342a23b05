#pragma once
// The accessible interface of a line edit (QLineEdit), which the program's accessible
// factory (ui/common/accessible_factory.h) gives to every line edit in place of Qt's.
//
// It behaves as Qt's own: role "editable text", the same name, description, states,
// actions, text, selection, cursor and editing calls, and in a password or no-echo field
// no text for a client (the value is a row of "*" in password mode, as in Qt's). What
// differs is the lookup of the character, word, sentence or line at, before or after an
// offset (what a screen reader asks when it reads a field by word). Qt 6.4's generic
// lookup, which its line edit interface uses, never returns for a word asked for at
// offset 0 of a text that does not begin with a letter or digit (" vlc", ".net", "(x)",
// " "), nor for a word or sentence asked for at the end of a text: the window freezes.
// Here every lookup takes one pass over the text and answers at every offset:
// - the text is cut into pieces: characters are grapheme clusters ("e" and a combining
//   accent are one); words are cut where the Unicode rules allow a break, a word being a
//   piece that begins with a letter or digit, and the pieces between words (blanks,
//   punctuation) joined into one ("a  b" is "a", "  ", "b"; "(x)" is "(", "x", ")";
//   an ideograph or kana, for which the rules need a dictionary, is a word by itself);
//   sentences are the Unicode sentences;
//   a line is the whole text (a line edit has one line);
// - the piece at an offset is the one that holds the character there; at the text's end
//   it is the last word, sentence or line, and no character;
// - the piece before (after) an offset is the one that ends where the piece at the offset
//   begins (begins where it ends); at the text's end the character before is the last one;
// - no piece: start and end offsets -1 and an empty text (an empty field, an offset
//   outside 0..length, a password or no-echo field). Offset -1 stands for the text's end
//   and -2 for the cursor's position, as in Qt.

class QAccessibleInterface;
class QLineEdit;

namespace keelgate {

QAccessibleInterface* make_line_edit_accessible(QLineEdit* line_edit);

}  // namespace keelgate
