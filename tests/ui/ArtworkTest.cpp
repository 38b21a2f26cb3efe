// The pictures compiled into the program load, through Qt's GIF plugin for
// the status symbols, at the sizes the window is laid out for.
#include <QImageReader>

#include "WindowFixture.h"
#include "ui/Artwork.h"

namespace ondrel::test {

class Artwork final : public QObject {
    Q_OBJECT

private slots:
    void statusSymbols_data();
    void statusSymbols();
    void symbolsShownAndLogo();
    void windowIcon();
};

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

}  // namespace ondrel::test

QTEST_MAIN(ondrel::test::Artwork)
#include "ArtworkTest.moc"
