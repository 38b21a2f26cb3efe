#include "LangCodeWarning.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>

#include "FacebookLocale.h"

namespace ondrel {

LangCodeWarning::LangCodeWarning(QComboBox* box) : QObject(box) {
    mark_ = new QAction(box->style()->standardIcon(QStyle::SP_MessageBoxWarning),
                        QStringLiteral("Not a Facebook locale"), this);
    mark_->setObjectName(QStringLiteral("actLangCodeWarning"));
    box->lineEdit()->addAction(mark_, QLineEdit::TrailingPosition);
    // Only a change of the action hides its button: one added hidden shows.
    mark_->setVisible(false);
    connect(box, &QComboBox::editTextChanged, this, &LangCodeWarning::Follow);
    Follow(box->currentText());
}

bool LangCodeWarning::IsShown() const {
    return mark_->isVisible();
}

QString LangCodeWarning::ToolTip() const {
    return mark_->toolTip();
}

void LangCodeWarning::Follow(const QString& code) {
    const std::string warning = LocaleWarningText(code.toStdU16String());
    mark_->setVisible(!warning.empty());
    mark_->setToolTip(warning.empty() ? QString()
                                      : QString::fromStdString(warning) +
                                            QStringLiteral(". The file is named with it all the same."));
}

}  // namespace ondrel
