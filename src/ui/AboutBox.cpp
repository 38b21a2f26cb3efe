#include "AboutBox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStringList>

#include "Artwork.h"
#include "ProgramIdentity.h"

namespace ondrel {
namespace {

// The box's information icon is the program's own symbol, drawn for each
// scale: without a platform theme Qt's stand-in is one small picture,
// enlarged and blurred at 2x. It keeps the symbol's size in the layout
// (a style may ask for more where the screen's dots per inch are many, and
// would enlarge the largest drawing). The box keeps its kind
// (information), which assistive technology and the platform read.
class ProgramSymbols final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_MessageBoxIconSize) return SymbolSize;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which != SP_MessageBoxInformation) return QProxyStyle::standardIcon(which, option, widget);
        QIcon icon;
        for (const qreal ratio : {1.0, 1.5, 2.0}) icon.addPixmap(StatusPicture(StatusSymbol::Idle, ratio));
        return icon;
    }

private:
    static constexpr int SymbolSize = 32;
};

}  // namespace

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
    // The box asks its style for the icon as it is made; the style outlives it.
    ProgramSymbols symbols;
    QMessageBox box(QMessageBox::Information, AboutTitle(), AboutText(), QMessageBox::Ok, parent);
    box.setStyle(&symbols);
    box.setIcon(QMessageBox::Information);
    // A word is enough: the style would put its own icon on OK.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.setTextFormat(Qt::PlainText);
    // A window takes no font from its parent by itself: the box speaks in
    // the window's.
    if (parent) box.setFont(parent->font());
    box.exec();
}

}  // namespace ondrel
