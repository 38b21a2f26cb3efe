/*
 * Runs a private X server and looks at its windows through command-line tools, whose text output
 * it parses. Start has to come first: it sets display_, which Environment hands to the programs
 * and tools started afterwards. Processes that live on are kept in processes_ until the
 * destructor, while Run waits for a tool and returns its result. Failures come back as values,
 * such as a reason, false, 0 or a null rectangle, and the caller decides whether to skip or fail.
 */
#include "XSession.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

namespace ondrel::test {

XSession::~XSession() {
    // Started last, killed first: the clients before the server.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
        if ((*it)->state() != QProcess::NotRunning) {
            (*it)->kill();
            (*it)->waitForFinished(5000);
        }
    }
}

QString XSession::Start(const QString& screen) {
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty()) return QStringLiteral("Xvfb is not installed (Debian package xvfb)");
    // Owned locally at first: on the early return below, the QProcess goes away with it.
    auto process = std::make_unique<QProcess>();
    // -displayfd picks a free display and writes its number to our pipe.
    process->start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!process->waitForStarted(10000)) return QStringLiteral("Xvfb did not start");
    QByteArray number;
    const QDeadlineTimer deadline(20000);
    // The number may arrive in pieces, and only the newline shows that it is complete: "12" could
    // be the start of "123". The deadline covers all the reads together.
    while (!number.contains('\n') && !deadline.hasExpired()) {
        if (!process->waitForReadyRead(int(deadline.remainingTime()))) break;
        number += process->readAllStandardOutput();
    }
    // Stored before the check below, so the destructor also ends a server that gave no number.
    processes_.push_back(std::move(process));
    if (!number.contains('\n')) return QStringLiteral("Xvfb gave no display number");
    // Output of "99" and a newline becomes ":99".
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return {};
}

// Also returns false when openbox starts but does not announce itself within 15 seconds.
bool XSession::StartWindowManager() {
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (manager.isEmpty()) return false;
    Launch(manager, {QStringLiteral("--sm-disable")}, Environment());
    // Running once it has announced itself on the root window.
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        const Output root = Run(QStringLiteral("xprop"),
                                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (root.out.contains(QStringLiteral("window id"))) return true;
        QThread::msleep(50);
    }
    return false;
}

QProcessEnvironment XSession::Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

// The returned pointer is never null, even if the program did not start, and belongs to the
// session. It stays valid as processes_ grows, because the vector moves the owning pointers and
// not the QProcess objects.
QProcess* XSession::Launch(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start(program, arguments);
    process->waitForStarted(10000);
    processes_.push_back(std::move(process));
    return processes_.back().get();
}

XSession::Output XSession::Run(const QString& program, const QStringList& arguments, int timeoutMs) const {
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(program, arguments);
    Output output;
    output.finished = process.waitForFinished(timeoutMs);
    // A tool that hangs or cannot be started leaves the defaults: finished false, exit code -1, no
    // output.
    if (!output.finished) {
        process.kill();
        process.waitForFinished(2000);
        return output;
    }
    // A crash gives -1 too, but with finished true.
    output.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    output.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    return output;
}

unsigned long XSession::WaitForWindow(const QString& title, int timeoutMs, unsigned long other) const {
    // xdotool takes a POSIX regular expression.
    QString pattern = QStringLiteral("^");
    for (const QChar c : title) {
        if (QStringLiteral(".[]()*+?{}|^$\\").contains(c)) pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('$');
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const Output found = Run(
            QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
        // Takes the first id that is not `other`. If there is none, the search is repeated until
        // the deadline.
        for (const QString& id : found.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (id.toULong() != other) return id.toULong();
        QThread::msleep(50);
    }
    return 0;
}

QRect XSession::Geometry(unsigned long window) const {
    // xwininfo, not xdotool: under a reparenting window manager xdotool
    // counts the title bar twice.
    const Output info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    if (info.exitCode != 0) return {};
    // Reads the number between a label and the end of its line: "Width: 458" gives 458. A label
    // that is not found gives 0.
    auto value = [&](const char* key) {
        const qsizetype at = info.out.indexOf(QLatin1String(key));
        return at < 0 ? 0
                      : info.out.mid(at + qsizetype(qstrlen(key)))
                            .section(QLatin1Char('\n'), 0, 0)
                            .trimmed()
                            .toInt();
    };
    return {value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"),
            value("Height:")};
}

// A window that is gone gives false as well, since the line is then missing from the output.
bool XSession::IsViewable(unsigned long window) const {
    const Output info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    return info.out.contains(QStringLiteral("Map State: IsViewable"));
}

QStringList XSession::NetWmState(unsigned long window) const {
    const Output state = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                       QStringLiteral("_NET_WM_STATE")});
    // From "_NET_WM_STATE(ATOM) = A, B" this keeps " A, B", which becomes the names "A" and "B".
    // If the property is not set, there is no equals sign and the list stays empty.
    const QString atoms = state.out.section(QLatin1Char('='), 1);
    QStringList names;
    for (const QString& atom : atoms.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names.append(atom.trimmed());
    return names;
}

}  // namespace ondrel::test
