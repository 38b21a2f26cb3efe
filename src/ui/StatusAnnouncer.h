#pragma once

#include <QString>
#include <QWidget>

namespace ondrel {

// Has screen readers speak a message wherever the user is: a notification,
// never on screen, that "shows" to assistive technology alone, with the
// message as its name and its details as its description, which Orca
// speaks after the name, in the same announcement. Orca speaks a
// notification that shows even while another program's window is active,
// as it is after a drop from a file manager; it passes over a label's new
// name or text, and over a new name of the focused control too, since
// Qt 6.4 sends the change without the name.
class StatusAnnouncer final : public QWidget {
    Q_OBJECT
public:
    explicit StatusAnnouncer(QWidget* parent);

    void Announce(const QString& message, const QString& details);

signals:
    // Each announcement, as it goes to assistive technology.
    void announced(const QString& message, const QString& details);
};

}  // namespace ondrel
