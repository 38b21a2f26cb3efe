#pragma once

#include <QCompleter>
#include <QStringList>

class QComboBox;
class QStandardItemModel;

namespace ondrel {

// Offers Facebook's locales while a code is typed into the language box,
// found by their code or by their language's name in English or in itself
// ("ru", "Rus", "Рус" each offer ru_RU). Choosing one sets the box's text to
// the code, as typing it would: the box's own rule sees it as any change.
class LocaleCompleter final : public QCompleter {
    Q_OBJECT
public:
    explicit LocaleCompleter(QComboBox* box);

    // The codes offered for a typed text: those it begins, then those whose
    // English name, then whose own name has a word it begins, letter case
    // ignored; never the typed code itself.
    static QStringList Matches(const QString& typed);

    QString pathFromIndex(const QModelIndex& index) const override;

private:
    void Offer(const QString& typed);

    QStandardItemModel* offered_;
};

}  // namespace ondrel
