#include "DialogKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace ondrel {

DialogKeys::DialogKeys(QWidget* window, QAbstractButton* defaultButton, QAbstractButton* cancelButton)
    : QObject(window), window_(window), default_(defaultButton), cancel_(cancelButton) {
    qApp->installEventFilter(this);
}

QAbstractButton* DialogKeys::ButtonFor(const QKeyEvent& key) const {
    if (key.type() != QEvent::KeyPress || (key.modifiers() & ~Qt::KeypadModifier)) return nullptr;
    if (key.key() == Qt::Key_Escape) return cancel_;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(window_->focusWidget());
        return focused ? focused : default_.data();
    }
    return nullptr;
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    // Popups (the language box's list) and other windows keep their keys.
    if (static_cast<QWidget*>(watched)->window() != window_) return false;
    QAbstractButton* button = ButtonFor(*static_cast<QKeyEvent*>(event));
    if (!button) return false;
    button->click();
    return true;
}

}  // namespace ondrel
