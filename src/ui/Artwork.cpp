#include "Artwork.h"

#include <QImageReader>
#include <QString>
#include <cmath>

// Outside any namespace, as Qt's macro needs. The pictures live in a static
// library, so nothing would pull their registration in otherwise.
static void RegisterArtwork() {
    Q_INIT_RESOURCE(resources);
}

namespace ondrel {
namespace {

// The ratios resources/make_artwork.py draws for, by file name suffix.
struct Drawing {
    qreal ratio;
    const char* suffix;
};
constexpr Drawing Drawings[] = {{1, ""}, {1.5, "@1.5x"}, {2, "@2x"}};

// Read by the named format only: letting Qt guess from the content would
// load every image plugin there is, at every start.
QImage Read(const QString& name, const char* format) {
    static const bool registered = (RegisterArtwork(), true);
    (void)registered;
    QImageReader reader(QStringLiteral(":/") + name, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

bool Near(qreal a, qreal b) {
    return std::abs(a - b) < 1e-3;
}

// stem "status/ok", extension "gif": :/status/ok.gif, :/status/ok@2x.gif...
QPixmap Picture(const char* stem, const char* extension, qreal ratio) {
    if (!(ratio > 0)) ratio = 1;
    const Drawing* drawing = &Drawings[std::size(Drawings) - 1];
    for (const Drawing& candidate : Drawings)
        if (candidate.ratio >= ratio || Near(candidate.ratio, ratio)) {
            drawing = &candidate;
            break;
        }
    QImage image = Read(
        QLatin1String(stem) + QLatin1String(drawing->suffix) + u'.' + QLatin1String(extension), extension);
    if (image.isNull()) return {};
    if (Near(drawing->ratio, ratio)) {
        image.setDevicePixelRatio(drawing->ratio);
        return QPixmap::fromImage(image);
    }
    // Every drawing is the 1x size times its ratio, in whole pixels.
    const QSizeF logical = QSizeF(image.size()) / drawing->ratio;
    image = image.scaled((logical * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

}  // namespace

QPixmap StatusPicture(StatusSymbol symbol, qreal devicePixelRatio) {
    switch (symbol) {
        case StatusSymbol::Idle:
            return Picture("status/info", "gif", devicePixelRatio);
        case StatusSymbol::Busy:
            return Picture("status/wait", "gif", devicePixelRatio);
        case StatusSymbol::Success:
            return Picture("status/ok", "gif", devicePixelRatio);
        case StatusSymbol::Error:
            return Picture("status/error", "gif", devicePixelRatio);
    }
    return {};
}

QPixmap LogoPicture(qreal devicePixelRatio) {
    return Picture("logo", "png", devicePixelRatio);
}

QIcon WindowIcon() {
    QIcon icon;
    for (const char* name : {"icon/ondrel-16.png", "icon/ondrel-32.png", "icon/ondrel-48.png"})
        icon.addPixmap(QPixmap::fromImage(Read(QLatin1String(name), "png")));
    return icon;
}

}  // namespace ondrel
