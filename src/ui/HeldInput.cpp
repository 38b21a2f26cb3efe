#include "ui/HeldInput.h"

#include <QCoreApplication>
#include <QKeyEvent>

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

// Escape. Alt+F4 is the window manager's: it comes as a close request,
// which is no input.
bool EndsTheProgram(const QEvent& event) {
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Escape && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

HeldInput::HeldInput(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

HeldInput::~HeldInput() = default;

void HeldInput::Hold() {
    holding_ = true;
}

void HeldInput::Release() {
    holding_ = false;
    auto held = std::move(held_);
    held_.clear();
    for (auto& [receiver, event] : held)
        if (receiver) QCoreApplication::postEvent(receiver, event.release());
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event) {
    if (!holding_ || !IsHeldKind(*watched, *event) || EndsTheProgram(*event)) return false;
    held_.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
    return true;
}

}  // namespace ondrel
