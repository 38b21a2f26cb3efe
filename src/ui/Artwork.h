#pragma once

#include <QIcon>
#include <QPixmap>

#include "StatusDisplay.h"

namespace ondrel {

// The pictures compiled into the program. The status symbols are GIFs, read
// through Qt's GIF plugin; a null pixmap means the plugin is missing.
//
// Each is for a screen of devicePixelRatio device pixels a pixel: the
// drawing made for that ratio where there is one (1, 1.5 and 2), else the
// next larger drawing reduced smoothly (above 2, the largest enlarged). The
// pixmap carries that ratio, so that it covers the same pixels of the
// layout at any scale and a painter draws it pixel for pixel.
QPixmap StatusPicture(StatusSymbol symbol, qreal devicePixelRatio = 1);
QPixmap LogoPicture(qreal devicePixelRatio = 1);
QIcon WindowIcon();

}  // namespace ondrel
