#include "FormLayout.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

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

QStringList ApplyFormLayout(QWidget& form, std::span<const Place> places) {
    QStringList unknown;
    std::vector<QWidget*> placed;
    for (const Place& place : places) {
        QWidget* element = form.findChild<QWidget*>(QLatin1String(place.name));
        if (!element) {
            unknown.append(QLatin1String(place.name));
            continue;
        }
        element->setGeometry(FitToStyle(ToPixels(place), *element));
        placed.push_back(element);
    }
    // The last raised lies on top, so raise from the bottom row up.
    for (auto element = placed.rbegin(); element != placed.rend(); ++element) (*element)->raise();
    return unknown;
}

}  // namespace ondrel
