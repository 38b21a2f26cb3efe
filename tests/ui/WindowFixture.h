#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <memory>

#include "Artwork.h"
#include "Globals.h"
#include "frmMain.h"
#include "support/QtFiles.h"
#include "support/TestSupport.h"

namespace ondrel::test {

inline const QString ConvertedReport = QStringLiteral(
    "Converted file to UTF-8, removed Byte Order Mark, and added \"de_DE\" language code to filename.");

// The element of that type and object name. A missing one ends the run at
// once, naming what was looked for, rather than as a null dereference later.
template <typename T>
T* Child(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("%s has no %s named \"%s\"", qPrintable(parent.objectName()), T::staticMetaObject.className(),
               name);
    return child;
}

// Which status symbol's picture picStatus shows.
inline QString SymbolShown(const frmMain& window) {
    const QImage shown = Child<QLabel>(window, "picStatus")->pixmap().toImage();
    if (shown.isNull()) return QStringLiteral("none");
    // Read once: this runs at every paint.
    static const std::pair<QImage, const char*> symbols[] = {
        {StatusPicture(StatusSymbol::Idle).toImage(), "idle"},
        {StatusPicture(StatusSymbol::Busy).toImage(), "busy"},
        {StatusPicture(StatusSymbol::Success).toImage(), "ok"},
        {StatusPicture(StatusSymbol::Error).toImage(), "error"}};
    for (const auto& [picture, name] : symbols)
        if (picture == shown) return QLatin1String(name);
    return QStringLiteral("other");
}

// What the user could have seen: the status at each paint of the window.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(frmMain& window) : window_(window) { window.installEventFilter(this); }

    struct Frame {
        QString status;
        QString symbol;
        QString info;
        bool timerRunning;
        bool duringDrop;  // painted while a drop's files were being handled
    };
    QList<Frame> frames;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint)
            frames.append({Child<QLabel>(window_, "lblStatus")->text(), SymbolShown(window_),
                           Child<QLabel>(window_, "lblInfo")->text(),
                           Child<QTimer>(window_, "tmrRevertForm")->isActive(), window_.IsHandlingDrops()});
        return false;
    }

private:
    frmMain& window_;
};

// A shown, loaded window and a folder for its files.
class WindowFixture {
public:
    void Open() {
        ProgressDelay = 0;
        window = std::make_unique<frmMain>();
        window->Load();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(folder.isValid());
    }
    void Close() { window.reset(); }

    QString PathOf(const QString& name) const { return folder.filePath(name); }

    QString Subtitle(const QString& name, const QByteArray& bytes = AnsiSubtitle) {
        const QString path = PathOf(name);
        WriteAll(path, bytes);
        return path;
    }

    static std::unique_ptr<QMimeData> FileList(const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    }

    struct DragResult {
        bool reached = false;   // the pointer was over the target
        bool accepted = false;  // by the last drag-over
        Qt::DropAction action = Qt::IgnoreAction;
        bool dropped = false;
        Qt::DropAction dropAction = Qt::IgnoreAction;
    };

    // A drag over `target` and, when it is accepted and `drop` is set, a drop
    // there. Delivered to the native window as the platform delivers it, so
    // that Qt finds the element under the pointer. Shift proposes a move.
    static DragResult Drag(frmMain& window, QWidget* target, const QMimeData* data,
                           Qt::DropActions actions = Qt::CopyAction, bool drop = true,
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The window's own spot: a corner that no element covers.
        const QPoint at = target == &window ? QPoint(4, 4) : target->mapTo(&window, target->rect().center());
        DragResult result;
        result.reached = window.childAt(at) == (target == &window ? nullptr : target);
        if (!result.reached) return result;
        QWindow* native = window.windowHandle();
        QDragEnterEvent enter(at, actions, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(native, &enter);
        QDragMoveEvent over(at, actions, data, Qt::LeftButton, modifiers);
        over.setAccepted(enter.isAccepted());
        over.setDropAction(enter.dropAction());
        QCoreApplication::sendEvent(native, &over);
        result.accepted = over.isAccepted();
        result.action = over.dropAction();
        if (result.accepted && drop) {
            QDropEvent dropped(at, actions, data, Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(native, &dropped);
            result.dropped = dropped.isAccepted();
            result.dropAction = dropped.dropAction();
            // The files are handled after the drop has returned.
            while (window.IsHandlingDrops()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        } else {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(native, &leave);
        }
        return result;
    }

    static DragResult Drop(frmMain& window, QWidget* target, const QMimeData* data) {
        return Drag(window, target, data);
    }

    std::unique_ptr<frmMain> window;
    QTemporaryDir folder;
};

}  // namespace ondrel::test
