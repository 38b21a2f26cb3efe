#include "ui/AboutBox.h"

#include <QMessageBox>
#include <QStringList>

#include "main/ProgramIdentity.h"

namespace ondrel {

QString AboutTitle() {
    return QStringLiteral("About ") + QString::fromUtf8(ProductName);
}

QString AboutText() {
    const QStringList lines = {
        QString::fromUtf8(ProductName) + u' ' + QString::fromStdString(VersionText()),
        QString(),
        QString::fromUtf8(CopyrightLine),
        QString::fromUtf8(WebAddress),
        QString(),
        QString::fromUtf8(FileDescription),
        QString(),
        QStringLiteral("Drop .srt files on the window to make them ready for upload."),
        QString(),
        QStringLiteral(
            "This tool comes without any warranty or liability for anything caused by using or not "
            "being able to use this tool."),
    };
    // The platform's line ends: the box's text is also what a screen reader
    // is given.
    return lines.join(u'\n');
}

void ShowAboutBox(QWidget* parent) {
    QMessageBox box(QMessageBox::Information, AboutTitle(), AboutText(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // A window takes no font from its parent by itself: the box speaks in
    // the window's.
    if (parent) box.setFont(parent->font());
    box.exec();
}

}  // namespace ondrel
