#pragma once
// Work that must not delay the first picture of a window: run once the window has
// painted for the first time.

#include <functional>

class QWidget;

namespace keelgate {

// Calls `action` once, from the event loop, right after `window`'s first paint (or after
// two seconds when the window is never painted, as when it starts minimised). Nothing
// happens when the window is gone by then.
void call_after_first_frame(QWidget* window, std::function<void()> action);

}  // namespace keelgate
