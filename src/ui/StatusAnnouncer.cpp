#include "StatusAnnouncer.h"

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QAccessibleWidget>

namespace ondrel {
namespace {

QAccessibleInterface* AsNotification(const QString& className, QObject* object) {
    if (className == QLatin1String(StatusAnnouncer::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    // Null leaves objects of other classes to Qt's remaining factories.
    return nullptr;
}

}  // namespace

StatusAnnouncer::StatusAnnouncer(QWidget* parent) : QWidget(parent) {
    // The static's initialiser runs once, so further instances install no second factory.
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
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // An announcement of its own, polite: the screen reader finishes what
    // it is saying first, and the report follows the outcome in it.
    QAccessibleAnnouncementEvent announcement(
        this, details.isEmpty() ? message : message + QLatin1Char(' ') + details);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
    emit announced(message, details);
}

}  // namespace ondrel
