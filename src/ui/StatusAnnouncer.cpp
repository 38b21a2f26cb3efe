#include "StatusAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ondrel {
namespace {

QAccessibleInterface* AsNotification(const QString& className, QObject* object) {
    if (className == QLatin1String(StatusAnnouncer::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

}  // namespace

StatusAnnouncer::StatusAnnouncer(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(AsNotification), true);
    (void)factoryInstalled;
    // Nothing to see or click: it exists for assistive technology alone.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void StatusAnnouncer::Announce(const QString& message, const QString& details) {
    setAccessibleName(message);
    setAccessibleDescription(details);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(message, details);
}

}  // namespace ondrel
