#pragma once

#include <QString>
#include <QWidget>

namespace ondrel {

// Tells screen readers a message that nobody has to move to: a hidden
// notification that shows itself anew, to assistive technology only, with
// the message as its name. Orca ignores name and text changes of labels and
// of anything but the focused control, and Qt 6.4 sends a changed name
// without the name itself; a notification that shows is spoken wherever the
// focus is, even while another program's window is active, as it is after a
// drop from a file manager.
class StatusAnnouncer final : public QWidget {
    Q_OBJECT
public:
    explicit StatusAnnouncer(QWidget* parent);

    void Announce(const QString& message);
};

}  // namespace ondrel
