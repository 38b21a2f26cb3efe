#include "ui/Artwork.h"

#include <QString>

// Outside any namespace, as Qt's macro needs. The pictures live in a static
// library, so nothing would pull their registration in otherwise.
static void RegisterArtwork() { Q_INIT_RESOURCE(resources); }

namespace ondrel {
namespace {

QString Path(const char* name) {
    static const bool registered = (RegisterArtwork(), true);
    (void)registered;
    return QStringLiteral(":/") + QLatin1String(name);
}

}  // namespace

QPixmap StatusPicture(StatusSymbol symbol) {
    switch (symbol) {
    case StatusSymbol::Idle: return QPixmap(Path("status/info.gif"));
    case StatusSymbol::Busy: return QPixmap(Path("status/wait.gif"));
    case StatusSymbol::Success: return QPixmap(Path("status/ok.gif"));
    case StatusSymbol::Error: return QPixmap(Path("status/error.gif"));
    }
    return {};
}

QPixmap LogoPicture() { return QPixmap(Path("logo.png")); }

QIcon WindowIcon() {
    QIcon icon;
    for (const char* name : {"icon/ondrel-16.png", "icon/ondrel-32.png", "icon/ondrel-48.png"})
        icon.addFile(Path(name));
    return icon;
}

}  // namespace ondrel
