#pragma once

#include <QRect>
#include <QSize>
#include <QStringList>
#include <span>

class QWidget;

namespace ondrel {

// Places are in twips, as the window was designed: 15 twips make one logical
// pixel, so Qt's high-DPI scaling keeps the proportions.
inline constexpr int TwipsPerPixel = 15;

struct Place {
    const char* name;  // the object name of the element
    int left, top, width, height;
};

inline constexpr int ClientWidthTwips = 6870;
inline constexpr int ClientHeightTwips = 4785;

// In stacking order: where two elements of one container overlap, the earlier
// row lies above the later. The four rows after fraSep lie inside it, measured
// from its top-left corner.
//
// Two rows are a pixel (15 twips) off the design, and the rows inside fraSep
// a pixel up to make up for it: the language box ends at 3855, the pixel row
// that fraSep's line would take (3840), which would draw over its bottom edge;
// and the logo's white ground, one pixel above the white band, now has the
// band beside it from its first row.
// clang-format off
inline constexpr Place FormPlaces[] = {
    {"chkAlwaysOnTop", 3500, 3600, 3015, 195},
    {"cboLangCode", 1800, 3540, 1455, 315},
    {"picStatus", 3188, 360, 495, 495},
    {"cmdAbout", 3480, 3120, 1575, 375},
    {"cmdExit", 5160, 3120, 1575, 375},
    {"fraSep", -600, 3855, 7575, 1200},
    {"imgLogo", 5760, 90, 1710, 840},
    {"lblC", 780, 305, 4095, 255},
    {"lblVersion", 780, 545, 2295, 615},
    {"shpBack", 600, 90, 7095, 990},
    {"lblLangCode", 190, 3600, 1575, 255},
    {"lblInfo", 240, 2440, 6375, 615},
    {"lblInfoHeader", 240, 2200, 6375, 255},
    {"lblStatus", 240, 960, 6375, 1095},
};
// clang-format on

QSize ClientSize();
QRect ToPixels(const Place& place);

// The place of a control that its style draws taller than the design: as
// tall as the style needs, centred on the design's row. Others unchanged.
QRect FitToStyle(const QRect& place, const QWidget& element);

// Gives every element of the table its place (fitted to the style), size and
// stacking; elements are found by object name among the form's descendants.
// Returns the names that no widget there has: none, for a form built to its
// table.
QStringList ApplyFormLayout(QWidget& form, std::span<const Place> places = FormPlaces);

}  // namespace ondrel
