#include "HeldInput.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "DialogKeys.h"

namespace ondrel {
namespace {

// Input to a native window; access keys, which Qt's shortcut map sends
// straight to their widget, before the window hears of the key.
bool IsHeldKind(const QObject& receiver, const QEvent& event) {
    if (event.type() == QEvent::Shortcut) return true;
    if (!receiver.isWindowType()) return false;
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

// What may send the focus elsewhere, or open a box, by the time it is
// delivered; a move or a release does not.
bool MayMoveFocus(const QEvent& event) {
    switch (event.type()) {
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

// Escape. Alt+F4 is the window manager's: it comes as a close request,
// which is no input.
bool EndsTheProgram(const QEvent& event) {
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Escape && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The key with which a focused button is clicked, as QAbstractButton takes it.
bool IsSpace(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Space || key.key() == Qt::Key_Select) &&
           !(key.modifiers() & ~Qt::KeypadModifier);
}

}  // namespace

HeldInput::HeldInput(QWidget* window, QAbstractButton* endButton, const DialogKeys* keys)
    : QObject(window), window_(window), endButton_(endButton), keys_(keys) {
    QCoreApplication::instance()->installEventFilter(this);
}

HeldInput::~HeldInput() = default;

void HeldInput::Hold() {
    holding_ = true;
}

void HeldInput::Release() {
    holding_ = false;
    focusMayMove_ = false;
    auto held = std::move(held_);
    held_.clear();
    for (auto& [receiver, event] : held)
        if (receiver) QCoreApplication::postEvent(receiver, event.release());
}

bool HeldInput::ClicksEndButton(const QObject& receiver, const QEvent& event) {
    if (event.type() == QEvent::Shortcut) return &receiver == endButton_;
    if (&receiver != window_->windowHandle() || !endButton_->isEnabled()) return false;
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto& press = static_cast<const QMouseEvent&>(event);
            if (press.button() != Qt::LeftButton ||
                window_->childAt(press.position().toPoint()) != endButton_)
                return false;
            passingClick_ = true;
            return true;
        }
        case QEvent::MouseMove:
            return passingClick_ || endButton_->isDown();
        case QEvent::MouseButtonRelease: {
            const bool passing = passingClick_ || endButton_->isDown();
            if (static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton) passingClick_ = false;
            return passing;
        }
        case QEvent::KeyPress: {
            if (focusMayMove_) return false;
            const auto& key = static_cast<const QKeyEvent&>(event);
            if (IsSpace(key)) return window_->focusWidget() == endButton_;
            return keys_->ButtonFor(key) == endButton_;
        }
        case QEvent::KeyRelease:
            return IsSpace(static_cast<const QKeyEvent&>(event)) && endButton_->isDown();
        default:
            return false;
    }
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event) {
    if (!holding_ || !IsHeldKind(*watched, *event) || EndsTheProgram(*event) ||
        ClicksEndButton(*watched, *event))
        return false;
    held_.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
    if (MayMoveFocus(*event)) focusMayMove_ = true;
    return true;
}

}  // namespace ondrel
