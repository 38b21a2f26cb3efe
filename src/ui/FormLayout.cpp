#include "ui/FormLayout.h"

#include <QWidget>
#include <cmath>
#include <iterator>

namespace ondrel {
namespace {

int Pixels(int twips) {
    return static_cast<int>(std::lround(twips / double(TwipsPerPixel)));
}

}  // namespace

QSize ClientSize() {
    return {Pixels(ClientWidthTwips), Pixels(ClientHeightTwips)};
}

QRect ToPixels(const Place& place) {
    return {Pixels(place.left), Pixels(place.top), Pixels(place.width), Pixels(place.height)};
}

void ApplyFormLayout(QWidget& form) {
    for (const Place& place : FormPlaces) {
        if (QWidget* element = form.findChild<QWidget*>(QLatin1String(place.name)))
            element->setGeometry(ToPixels(place));
    }
    // The last raised lies on top, so raise from the bottom row up.
    for (auto row = std::rbegin(FormPlaces); row != std::rend(FormPlaces); ++row) {
        if (QWidget* element = form.findChild<QWidget*>(QLatin1String(row->name))) element->raise();
    }
}

}  // namespace ondrel
