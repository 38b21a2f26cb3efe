// Drags the files named on its command line, as a file manager does: a press
// on its window starts a drag of a text/uri-list offering copy, move and link,
// with copy preferred. Prints each action the target answers meanwhile
// ("over copy"), then the one it chose, and stays: the target fetches the
// list from us after the drop.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

const char* Name(Qt::DropAction action) {
    return action == Qt::CopyAction   ? "copy"
           : action == Qt::MoveAction ? "move"
           : action == Qt::LinkAction ? "link"
                                      : "none";
}

class DragSourceWindow final : public QWidget {
public:
    explicit DragSourceWindow(QList<QUrl> urls) : urls_(std::move(urls)) {
        setWindowTitle(QStringLiteral("ondrel drag source"));
        resize(120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* data = new QMimeData;
        data->setUrls(urls_);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // What the target answers to each position, as it changes.
        connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) {
            std::printf("over %s\n", Name(action));
            std::fflush(stdout);
        });
        const Qt::DropAction action =
            drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        std::printf("%s\n", Name(action));
        std::fflush(stdout);
        // Whoever started us ends us; this is only in case nobody does.
        QTimer::singleShot(60000, qApp, &QCoreApplication::quit);
    }

private:
    QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QList<QUrl> urls;
    for (const QString& path : application.arguments().mid(1)) urls.append(QUrl::fromLocalFile(path));
    DragSourceWindow window(urls);
    window.show();
    return QApplication::exec();
}
