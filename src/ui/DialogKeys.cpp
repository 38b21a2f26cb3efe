/*
 * An event filter on the application sees a key press before its receiver does, chooses a button
 * and clicks it. The key is swallowed only when there was a button to click.
 */
#include "ui/DialogKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace ondrel {

DialogKeys::DialogKeys(QWidget* window, QAbstractButton* defaultButton, QAbstractButton* cancelButton)
    : QObject(window), window_(window), default_(defaultButton), cancel_(cancelButton) {
    qApp->installEventFilter(this);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // Popups (the language box's list) and other windows keep their keys.
    if (receiver->window() != window_) return false;

    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's own Enter carries the keypad flag, so that one is masked out; with Shift, Ctrl
    // or Alt the key passes on.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    QAbstractButton* button = nullptr;
    if (key->key() == Qt::Key_Escape) {
        button = cancel_;
    } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(window_->focusWidget());
        // Focus on anything but a push button casts to null.
        button = focused ? focused : default_.data();
    }
    if (!button) return false;
    button->click();
    return true;
}

}  // namespace ondrel
