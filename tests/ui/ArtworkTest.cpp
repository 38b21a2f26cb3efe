// The pictures compiled into the program load, through Qt's GIF plugin for
// the status symbols, at the sizes the window is laid out for, and are drawn
// pixel for pixel on screens of any scale.
#include <QImageReader>
#include <QProcess>
#include <QTextStream>
#include <cstring>

#include "Artwork.h"
#include "WindowFixture.h"

namespace ondrel::test {

class Artwork final : public QObject {
    Q_OBJECT

private slots:
    void statusSymbols_data();
    void statusSymbols();
    void symbolsShownAndLogo();
    void windowIcon();
    void picturesForDevicePixelRatio_data();
    void picturesForDevicePixelRatio();
    void windowDrawsThemAtItsScale_data();
    void windowDrawsThemAtItsScale();
};

namespace {

// The opaque pixels of `picture` that `screen` does not show at `at`.
int PixelsNotShown(const QImage& screen, QPoint at, const QImage& picture) {
    const QImage shown = screen.convertToFormat(QImage::Format_ARGB32);
    const QImage wanted = picture.convertToFormat(QImage::Format_ARGB32);
    int missing = 0;
    for (int y = 0; y < wanted.height(); ++y)
        for (int x = 0; x < wanted.width(); ++x)
            if (qAlpha(wanted.pixel(x, y)) == 255 &&
                (!shown.valid(at + QPoint(x, y)) ||
                 (shown.pixel(at + QPoint(x, y)) & 0xFFFFFF) != (wanted.pixel(x, y) & 0xFFFFFF)))
                ++missing;
    return missing;
}

const char* const GrabOption = "--grab-window";

// Run by windowDrawsThemAtItsScale in a process of its own, with
// QT_SCALE_FACTOR set: Qt reads the scale once, at start. Saves the window
// as painted and prints what its picture boxes hold and where they are.
int GrabWindowAtItsScale(int argc, char** argv) {
    QApplication application(argc, argv);
    WindowFixture fixture;
    fixture.Open();
    frmMain& w = *fixture.window;
    if (!w.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) return 1;
    QTextStream out(stdout);
    for (const char* name : {"picStatus", "imgLogo"}) {
        const QLabel* box = Child<QLabel>(w, name);
        const QPixmap picture = box->pixmap();
        const QPoint at = box->mapTo(&w, QPoint(0, 0));
        out << name << ' ' << picture.devicePixelRatio() << ' ' << picture.width() << ' ' << picture.height()
            << ' ' << at.x() << ' ' << at.y() << ' ' << box->width() << ' ' << box->height() << '\n';
    }
    return 0;
}

}  // namespace

void Artwork::statusSymbols_data() {
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("resource");
    // clang-format off
    QTest::newRow("idle") << int(StatusSymbol::Idle) << QStringLiteral(":/status/info.gif");
    QTest::newRow("busy") << int(StatusSymbol::Busy) << QStringLiteral(":/status/wait.gif");
    QTest::newRow("success") << int(StatusSymbol::Success) << QStringLiteral(":/status/ok.gif");
    QTest::newRow("error") << int(StatusSymbol::Error) << QStringLiteral(":/status/error.gif");
    // clang-format on
}

void Artwork::statusSymbols() {
    QFETCH(int, symbol);
    QFETCH(QString, resource);
    const QPixmap picture = StatusPicture(StatusSymbol(symbol));
    QVERIFY2(!picture.isNull(), "no picture: is Qt's GIF plugin (libqgif) installed?");
    QCOMPARE(picture.size(), QSize(32, 32));

    QImageReader reader(resource);
    QCOMPARE(reader.format(), QByteArray("gif"));
    QCOMPARE(reader.imageCount(), 1);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    // Transparent in the corners, opaque in the middle.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(31, 31)), 0);
    QCOMPARE(qAlpha(image.pixel(16, 4)) | qAlpha(image.pixel(4, 16)), 255);

    // A global palette of 256 colours whose first entry is the transparent one.
    QFile file(resource);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray gif = file.readAll();
    QVERIFY(gif.startsWith("GIF89a"));
    const auto byte = [&](qsizetype i) { return quint8(gif.at(i)); };
    QCOMPARE(byte(6) | byte(7) << 8, 32);
    QCOMPARE(byte(8) | byte(9) << 8, 32);
    QCOMPARE(byte(10) & 0x87, 0x87);
    const qsizetype control = gif.indexOf(QByteArray("\x21\xF9\x04", 3), 13 + 3 * 256);
    QVERIFY(control > 0);
    QCOMPARE(byte(control + 3) & 0x01, 1);
    QCOMPARE(byte(control + 6), 0);
}

void Artwork::symbolsShownAndLogo() {
    WindowFixture fixture;
    fixture.Open();
    frmMain& w = *fixture.window;
    QList<QImage> symbols;
    for (StatusSymbol symbol :
         {StatusSymbol::Idle, StatusSymbol::Busy, StatusSymbol::Success, StatusSymbol::Error}) {
        const QImage picture = StatusPicture(symbol).toImage();
        for (const QImage& other : symbols) QVERIFY(picture != other);
        symbols.append(picture);
        w.ShowSymbol(symbol);
        QCOMPARE(Child<QLabel>(w, "picStatus")->pixmap().toImage(), picture);
    }
    // Unscaled at picStatus's top-left corner.
    w.ShowSymbol(StatusSymbol::Idle);
    QVERIFY(!Child<QLabel>(w, "picStatus")->hasScaledContents());
    const QImage painted =
        Child<QLabel>(w, "picStatus")->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage symbol = symbols.first().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(painted.pixel(16, 16), symbol.pixel(16, 16));
    QCOMPARE(QColor(painted.pixel(32, 32)), w.palette().color(QPalette::Window));

    const QImage logo = LogoPicture().toImage();
    QCOMPARE(logo.size(), QSize(114, 56));
    QVERIFY(!logo.hasAlphaChannel());
}

void Artwork::windowIcon() {
    const QIcon icon = WindowIcon();
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
}

// What each screen scale gets: the drawing made for it as it is, else one
// reduced (or, past 2, enlarged) to the 1x size times the scale.
void Artwork::picturesForDevicePixelRatio_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("symbolPixels");
    QTest::addColumn<QSize>("logoPixels");
    // The drawing shown as it is, by file name suffix; empty: resampled.
    QTest::addColumn<QString>("drawing");
    // clang-format off
    QTest::newRow("0.5") << 0.5 << QSize(16, 16) << QSize(57, 28) << QString();
    QTest::newRow("1") << 1.0 << QSize(32, 32) << QSize(114, 56) << QStringLiteral("");
    QTest::newRow("1.25") << 1.25 << QSize(40, 40) << QSize(143, 70) << QString();
    QTest::newRow("1.5") << 1.5 << QSize(48, 48) << QSize(171, 84) << QStringLiteral("@1.5x");
    QTest::newRow("1.75") << 1.75 << QSize(56, 56) << QSize(200, 98) << QString();
    QTest::newRow("2") << 2.0 << QSize(64, 64) << QSize(228, 112) << QStringLiteral("@2x");
    QTest::newRow("3") << 3.0 << QSize(96, 96) << QSize(342, 168) << QString();
    // clang-format on
}

void Artwork::picturesForDevicePixelRatio() {
    QFETCH(double, ratio);
    QFETCH(QSize, symbolPixels);
    QFETCH(QSize, logoPixels);
    QFETCH(QString, drawing);
    const QPixmap symbol = StatusPicture(StatusSymbol::Success, ratio);
    const QPixmap logo = LogoPicture(ratio);
    QCOMPARE(symbol.size(), symbolPixels);
    QCOMPARE(logo.size(), logoPixels);
    QCOMPARE(symbol.devicePixelRatio(), ratio);
    QCOMPARE(logo.devicePixelRatio(), ratio);
    // The layout's size, to the pixel.
    QCOMPARE(symbol.deviceIndependentSize().toSize(), QSize(32, 32));
    QCOMPARE(logo.deviceIndependentSize().toSize(), QSize(114, 56));
    if (drawing.isNull()) return;
    // Premultiplied: a transparent pixel is one, whatever colour it had.
    const auto pixels = [ratio](const QImage& image) {
        QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        converted.setDevicePixelRatio(ratio);
        return converted;
    };
    const QImage symbolDrawing(QStringLiteral(":/status/ok%1.gif").arg(drawing));
    const QImage logoDrawing(QStringLiteral(":/logo%1.png").arg(drawing));
    QCOMPARE(symbolDrawing.size(), symbolPixels);
    QCOMPARE(pixels(symbol.toImage()), pixels(symbolDrawing));
    QCOMPARE(pixels(logo.toImage()), pixels(logoDrawing));
}

// The window at each scale that Qt may give it (QT_SCALE_FACTOR, or the
// desktop's Xft.dpi: 120, 144, 192 make 1.25, 1.5, 2): the pictures in the
// window carry its device pixel ratio, are painted pixel for pixel at their
// places, and those places are the layout's.
void Artwork::windowDrawsThemAtItsScale_data() {
    QTest::addColumn<QString>("scale");
    for (const char* scale : {"1", "1.25", "1.5", "1.75", "2"})
        QTest::newRow(scale) << QString::fromLatin1(scale);
}

void Artwork::windowDrawsThemAtItsScale() {
    QFETCH(QString, scale);
    const qreal ratio = scale.toDouble();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString grabbed = folder.filePath(QStringLiteral("window.png"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(GrabOption), grabbed});
    QVERIFY(child.waitForFinished(30000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardError().constData());
    const QImage window(grabbed);
    QCOMPARE(window.size(), (QSizeF(458, 319) * ratio).toSize());

    const QStringList lines =
        QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    struct Expected {
        QString name;
        QPixmap picture;
        QRect place;  // in the window, from the layout table
    };
    const Expected expected[] = {
        {QStringLiteral("picStatus"), StatusPicture(StatusSymbol::Idle, ratio), QRect(213, 24, 33, 33)},
        {QStringLiteral("imgLogo"), LogoPicture(ratio), QRect(344, 263, 114, 56)},
    };
    for (int i = 0; i < 2; ++i) {
        const QStringList v = lines[i].split(u' ');
        QCOMPARE(v.size(), 8);
        QCOMPARE(v[0], expected[i].name);
        QCOMPARE(v[1].toDouble(), ratio);
        QCOMPARE(QSize(v[2].toInt(), v[3].toInt()), expected[i].picture.size());
        QCOMPARE(QRect(v[4].toInt(), v[5].toInt(), v[6].toInt(), v[7].toInt()), expected[i].place);
        const QPoint at = (QPointF(expected[i].place.topLeft()) * ratio).toPoint();
        QCOMPARE(PixelsNotShown(window, at, expected[i].picture.toImage()), 0);
    }
}

}  // namespace ondrel::test

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], ondrel::test::GrabOption) == 0)
        return ondrel::test::GrabWindowAtItsScale(argc, argv);
    QApplication application(argc, argv);
    ondrel::test::Artwork test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "ArtworkTest.moc"
