/*
 * Searches the locale table itself and lets Qt's completer only show the result. Each edit of the
 * box's text rebuilds a small model, its rows grouped by how the text matched; a row shows code
 * and names, while the bare code under CodeRole is what a choice puts into the box.
 */
#include "LocaleCompleter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <array>

#include "FacebookLocale.h"

namespace ondrel {
namespace {

constexpr int CodeRole = Qt::UserRole;
// Wide enough for a code and two names; the box itself is much narrower.
constexpr int OfferedWidth = 300;

bool HasWordBeginning(const QString& name, const QString& typed) {
    // The whole name goes first: typed text with a space in it could match no single word below.
    if (name.startsWith(typed, Qt::CaseInsensitive)) return true;
    static const QRegularExpression between(QStringLiteral("[\\s(),]+"));
    for (const QString& word : name.split(between, Qt::SkipEmptyParts))
        if (word.startsWith(typed, Qt::CaseInsensitive)) return true;
    return false;
}

QString Offered(const FacebookLocale& locale) {
    const QString english = QString::fromUtf8(locale.englishName);
    const QString own = QString::fromUtf8(locale.ownName);
    QString text = QString::fromUtf8(locale.code) + QStringLiteral("  ") + english;
    if (own != english) text += QStringLiteral(" \u00B7 ") + own;
    return text;
}

}  // namespace

LocaleCompleter::LocaleCompleter(QComboBox* box) : QCompleter(box), offered_(new QStandardItemModel(this)) {
    setObjectName(QStringLiteral("LocaleCompleter"));
    // The offers are chosen here; the completer only shows them.
    setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    setModel(offered_);
    // The box must be editable by now, since the completer and the connection below both need its
    // line edit.
    box->setCompleter(this);
    popup()->setMinimumWidth(OfferedWidth);
    // Before the line edit asks for the popup: the offers are up to date.
    connect(box->lineEdit(), &QLineEdit::textEdited, this, &LocaleCompleter::Offer);
}

QStringList LocaleCompleter::Matches(const QString& typed) {
    // Every string starts with an empty one, so without this an emptied box would offer the whole
    // table.
    if (typed.trimmed().isEmpty()) return {};
    std::array<QStringList, 3> byKind;
    for (const FacebookLocale& locale : FacebookLocales()) {
        const QString code = QString::fromUtf8(locale.code);
        // Letter case counts here: "de_DE" is not offered for itself, but "de_de" still gets it
        // from the next test.
        if (code == typed) continue;
        if (code.startsWith(typed, Qt::CaseInsensitive))
            byKind[0] << code;
        else if (HasWordBeginning(QString::fromUtf8(locale.englishName), typed))
            byKind[1] << code;
        else if (HasWordBeginning(QString::fromUtf8(locale.ownName), typed))
            byKind[2] << code;
    }
    return byKind[0] + byKind[1] + byKind[2];
}

// The completer asks this for the text to insert; the default would give the whole displayed line.
QString LocaleCompleter::pathFromIndex(const QModelIndex& index) const {
    return index.data(CodeRole).toString();
}

void LocaleCompleter::Offer(const QString& typed) {
    offered_->clear();
    for (const QString& code : Matches(typed)) {
        for (const FacebookLocale& locale : FacebookLocales()) {
            if (code != QLatin1String(locale.code)) continue;
            auto* item = new QStandardItem(Offered(locale));
            item->setData(code, CodeRole);
            item->setEditable(false);
            // The model owns the item from here on, and the next clear() deletes it.
            offered_->appendRow(item);
        }
    }
}

}  // namespace ondrel
