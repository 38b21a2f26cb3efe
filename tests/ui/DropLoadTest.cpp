// One drop of 500 files: every file is handled, in the list's order, and the
// memory of the process does not grow with the number of files.
#include <QFile>
#include <fstream>
#include <string>

#include "WindowFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define ONDREL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ONDREL_ASAN 1
#endif
#endif

namespace ondrel::test {
namespace {

constexpr int FileCount = 500;
constexpr int WarmUpFiles = 100;
// Generous: a leak of 4 KiB a file over the last 400 files shows; heap noise
// does not.
constexpr long GrowthBoundKiB = 1600;

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Notes the resident size when the window shows that a given file is ready.
class ReadyCounter final : public QObject {
public:
    explicit ReadyCounter(frmMain& window) : window_(window) { window.installEventFilter(this); }

    QStringList readyNames;
    long residentAtWarmUp = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->type() != QEvent::Paint) return false;
        const QString status = Child<QLabel>(window_, "lblStatus")->text();
        if (!status.startsWith(QLatin1String("File "))) return false;
        readyNames << status.section(QLatin1Char(' '), 1, 1);
        if (readyNames.size() == WarmUpFiles) residentAtWarmUp = ResidentKiB();
        return false;
    }

private:
    frmMain& window_;
};

}  // namespace

class DropLoad final : public QObject {
    Q_OBJECT

private slots:
    void fiveHundredFilesInOrderWithoutGrowing();
};

void DropLoad::fiveHundredFilesInOrderWithoutGrowing() {
    WindowFixture fixture;
    fixture.Open();
    QCOMPARE(ProgressDelay, 0);
    QStringList paths, expected;
    // Names out of alphabetical order, so that sorting would show.
    for (int i = 0; i < FileCount; ++i) {
        const QString name =
            QStringLiteral("%1-%2").arg((i * 7919) % FileCount, 3, 10, QLatin1Char('0')).arg(i);
        paths << fixture.Subtitle(name + QStringLiteral(".srt"));
        expected << name + QStringLiteral(".de_DE.srt");
    }
    const auto data = WindowFixture::FileList(paths);
    QCoreApplication::processEvents();

    ReadyCounter counter(*fixture.window);
    QVERIFY(WindowFixture::Drop(*fixture.window, fixture.window.get(), data.get()).dropped);
#ifndef ONDREL_ASAN
    const long residentAtEnd = ResidentKiB();
#endif

    QCOMPARE(counter.readyNames, expected);
    for (const QString& name : {expected.first(), expected.last()})
        QCOMPARE(ReadAll(fixture.PathOf(name)), Utf8Subtitle);
#ifdef ONDREL_ASAN
    QSKIP("AddressSanitizer keeps freed memory; its leak check stands in for the memory bound");
#else
    QVERIFY(counter.residentAtWarmUp > 0);
    const long growth = residentAtEnd - counter.residentAtWarmUp;
    qInfo("resident after %d files: %ld KiB, after %d: %ld KiB", WarmUpFiles, counter.residentAtWarmUp,
          FileCount, residentAtEnd);
    QVERIFY2(growth < GrowthBoundKiB, qPrintable(QStringLiteral("grew by %1 KiB").arg(growth)));
#endif
}

}  // namespace ondrel::test

QTEST_MAIN(ondrel::test::DropLoad)
#include "DropLoadTest.moc"
