#pragma once

#include <QAccessibleWidget>
#include <QList>

class QWidget;

namespace ondrel {

// A window as assistive technology sees it: a frame, as a main window is,
// not an unnamed filler; and without the children that another object of
// it speaks for, so that a screen reader meets what they show only once.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    QList<QAccessibleInterface*> Children() const;
};

// Takes a child of the window out of its accessible tree; for a widget whose
// text another object carries as its own.
void LeaveOutOfAccessibleTree(QWidget* child);

}  // namespace ondrel
