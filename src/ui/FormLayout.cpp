#include "ui/FormLayout.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>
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

QRect FitToStyle(const QRect& place, const QWidget& element) {
    // Labels keep their size and cut what does not fit; a control that the
    // style draws taller (a check box's square) grows about its row's middle.
    if (qobject_cast<const QLabel*>(&element) || !element.sizeHint().isValid()) return place;
    const int height = std::max(place.height(), element.sizeHint().height());
    const int top = place.top() - (height - place.height() + 1) / 2;
    return {place.left(), top, place.width(), height};
}

void ApplyFormLayout(QWidget& form) {
    for (const Place& place : FormPlaces) {
        if (QWidget* element = form.findChild<QWidget*>(QLatin1String(place.name)))
            element->setGeometry(FitToStyle(ToPixels(place), *element));
    }
    // The last raised lies on top, so raise from the bottom row up.
    for (auto row = std::rbegin(FormPlaces); row != std::rend(FormPlaces); ++row) {
        if (QWidget* element = form.findChild<QWidget*>(QLatin1String(row->name))) element->raise();
    }
}

}  // namespace ondrel
