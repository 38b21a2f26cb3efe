#pragma once

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace ondrel::test {

// A private X server (Xvfb on a free display) with an optional window
// manager, and the X tools run against it. Everything it starts is killed
// when it goes.
class XSession {
public:
    ~XSession();

    // Empty when the server is running, else why not.
    QString Start(const QString& screen = QStringLiteral("1280x1024x24"));
    // False when none is installed; the session then has no window manager.
    bool StartWindowManager();

    // The environment for a Qt program on this display.
    QProcessEnvironment Environment() const;

    // Starts a program on the display; it lives until the session ends or it
    // ends itself.
    QProcess* Launch(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& environment);

    struct Output {
        bool finished = false;
        int exitCode = -1;
        QString out;
    };
    // Runs a tool to its end (xdotool, xprop).
    Output Run(const QString& program, const QStringList& arguments, int timeoutMs = 15000) const;

    // The first visible window whose title is exactly `title`, other than
    // `other`; 0 if none comes within the time.
    unsigned long WaitForWindow(const QString& title, int timeoutMs = 15000, unsigned long other = 0) const;
    // Client area in root coordinates; null when the window is gone.
    QRect Geometry(unsigned long window) const;
    bool IsViewable(unsigned long window) const;
    QStringList NetWmState(unsigned long window) const;

    const QString& Display() const { return display_; }

private:
    std::vector<std::unique_ptr<QProcess>> processes_;
    QString display_;
};

}  // namespace ondrel::test
