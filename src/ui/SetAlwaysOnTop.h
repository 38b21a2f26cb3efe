#pragma once

class QWidget;

namespace ondrel {

// Puts a top-level window into the group of windows kept above all others,
// or takes it out, without moving, resizing, hiding or re-showing it.
void SetAlwaysOnTop(QWidget* window, bool onTop);

}  // namespace ondrel
