#pragma once

#include <QIcon>
#include <QPixmap>

#include "processing/StatusDisplay.h"

namespace ondrel {

// The pictures compiled into the program. The status symbols are GIFs, read
// through Qt's GIF plugin; a null pixmap means the plugin is missing.
QPixmap StatusPicture(StatusSymbol symbol);
QPixmap LogoPicture();
QIcon WindowIcon();

}  // namespace ondrel
