#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "support/TestSupport.h"

namespace ondrel::test {

// ReadBytes for the window tests, which hold paths and contents as Qt does.
inline QByteArray ReadAll(const QString& path) {
    return QByteArray::fromStdString(ReadBytes(QFile::encodeName(path).toStdString()));
}

}  // namespace ondrel::test
