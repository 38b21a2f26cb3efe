#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include "support/TestSupport.h"

namespace ondrel::test {

// An ANSI (Windows-1252) subtitle and what the program makes of it.
inline const QByteArray AnsiSubtitle = QByteArray::fromStdString(SampleAnsi);
inline const QByteArray Utf8Subtitle = QByteArray::fromStdString(SampleUtf8);

// A failure to write a test's input fails the test.
inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// ReadBytes for the window tests, which hold paths and contents as Qt does.
inline QByteArray ReadAll(const QString& path) {
    return QByteArray::fromStdString(ReadBytes(QFile::encodeName(path).toStdString()));
}

}  // namespace ondrel::test
