#pragma once

#include <QLabel>

namespace ondrel {

// A picture box that can take the keyboard focus and shows when it has it,
// the way the style marks a focused control.
class FocusablePicture final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ondrel
