/*
 * Hides marked widgets from a window's accessible children. LeaveOutOfAccessibleTree sets the mark
 * as a dynamic property; count, access by index and search share one filtered list, so their
 * indices agree, and the lookup by point checks the same mark.
 */
#include "WindowAccessible.h"

#include <QVariant>
#include <QWidget>

namespace ondrel {
namespace {

// Read each time the tree is walked: the interface is made, and kept, as
// soon as the window is first named, before its children exist.
constexpr char LeftOut[] = "ondrel_leftOutOfAccessibleTree";

bool IsLeftOut(const QAccessibleInterface* node) {
    return node && node->object() && node->object()->property(LeftOut).toBool();
}

}  // namespace

WindowAccessible::WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

QList<QAccessibleInterface*> WindowAccessible::Children() const {
    QList<QAccessibleInterface*> kept;
    // The base class is named outright: the overrides here call Children() themselves and would
    // recurse without end.
    for (int i = 0, count = QAccessibleWidget::childCount(); i < count; ++i)
        if (QAccessibleInterface* node = QAccessibleWidget::child(i); node && !IsLeftOut(node))
            kept.append(node);
    return kept;
}

int WindowAccessible::childCount() const {
    return int(Children().size());
}

QAccessibleInterface* WindowAccessible::child(int index) const {
    const QList<QAccessibleInterface*> children = Children();
    return index >= 0 && index < children.size() ? children[index] : nullptr;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // A left-out child gives -1, as a stranger would; the cast only matches the list's element
    // type.
    return int(Children().indexOf(const_cast<QAccessibleInterface*>(child)));
}

QAccessibleInterface* WindowAccessible::childAt(int x, int y) const {
    QAccessibleInterface* node = QAccessibleWidget::childAt(x, y);
    // A null node is not left out and passes through as null.
    return IsLeftOut(node) ? nullptr : node;
}

void LeaveOutOfAccessibleTree(QWidget* child) {
    child->setProperty(LeftOut, true);
}

}  // namespace ondrel
