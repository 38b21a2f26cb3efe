#include "ui/Artwork.h"

#include <QImageReader>
#include <QString>

// Outside any namespace, as Qt's macro needs. The pictures live in a static
// library, so nothing would pull their registration in otherwise.
static void RegisterArtwork() {
    Q_INIT_RESOURCE(resources);
}

namespace ondrel {
namespace {

// Read by the named format only: letting Qt guess from the content would
// load every image plugin there is, at every start.
QPixmap Picture(const char* name, const char* format) {
    static const bool registered = (RegisterArtwork(), true);
    (void)registered;
    QImageReader reader(QStringLiteral(":/") + QLatin1String(name), format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

QPixmap StatusPicture(StatusSymbol symbol) {
    switch (symbol) {
        case StatusSymbol::Idle:
            return Picture("status/info.gif", "gif");
        case StatusSymbol::Busy:
            return Picture("status/wait.gif", "gif");
        case StatusSymbol::Success:
            return Picture("status/ok.gif", "gif");
        case StatusSymbol::Error:
            return Picture("status/error.gif", "gif");
    }
    return {};
}

QPixmap LogoPicture() {
    return Picture("logo.png", "png");
}

QIcon WindowIcon() {
    QIcon icon;
    for (const char* name : {"icon/ondrel-16.png", "icon/ondrel-32.png", "icon/ondrel-48.png"})
        icon.addPixmap(Picture(name, "png"));
    return icon;
}

}  // namespace ondrel
