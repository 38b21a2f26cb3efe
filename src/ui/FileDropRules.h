#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

class QWidget;

namespace ondrel {

// The one pair of drag-over and drop rules that every drop target of the
// window follows. A drag is accepted only when it carries local files and the
// source offers to copy them; a drop hands on the local paths, in the order of
// the list, as the file system's bytes.
class FileDropRules final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Makes `target` accept drops under these rules instead of its own.
    void Watch(QWidget* target);

signals:
    void filesDropped(const QList<QByteArray>& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ondrel
