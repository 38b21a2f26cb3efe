#pragma once

#include <QString>

#include "Version.h"

class QWidget;

namespace ondrel {

inline constexpr const char* CopyrightLine = "Copyright \u00A9 2026 The Ondrel developers";

QString AboutTitle();
// Built anew each time from the program's identity.
QString AboutText();

// Modal, with the information icon and one OK button.
void ShowAboutBox(QWidget* parent);

}  // namespace ondrel
