#include "FileDropRules.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace ondrel {
namespace {

QList<QByteArray> LocalPaths(const QMimeData* data) {
    QList<QByteArray> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        // The path's bytes as the URL carries them: a name that is no UTF-8
        // (F%E9lm.srt) would come back from toLocalFile() with U+FFFD in it,
        // the name of another file.
        if (url.isLocalFile())
            paths.append(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    }
    return paths;
}

bool OffersFileList(const QMimeData* data) {
    return !LocalPaths(data).isEmpty();
}

}  // namespace

void FileDropRules::Watch(QWidget* target) {
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool FileDropRules::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Copy only: a file manager that was told "moved" would delete the
            // original.
            if (OffersFileList(drag->mimeData()) && (drag->possibleActions() & Qt::CopyAction)) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->setDropAction(Qt::IgnoreAction);
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QList<QByteArray> paths = LocalPaths(drop->mimeData());
            if (paths.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            emit filesDropped(paths);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace ondrel
