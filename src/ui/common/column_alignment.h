#pragma once
// Keeps a row of column captions over the columns of the cards listed in a scroll area
// below it: the captions' layout gets the cards' own inner margins plus what the list
// takes on each side (the cards' frame, the list's right margin, the scroll bar while it
// shows), so the columns line up with and without a scroll bar.

class QScrollArea;
class QWidget;

namespace keelgate {

// `header` has a box layout whose captions mirror the cards' columns; `card_margin` is the
// cards' inner horizontal margin (inside their frame of `card_frame` pixels) and
// `list_right_margin` what the list leaves free right of the cards. Follows the scroll
// bar from now on; the header owns what it needs for that.
void align_header_with_cards(QWidget* header, QScrollArea* scroll, int card_margin, int card_frame,
                             int list_right_margin);

}  // namespace keelgate
