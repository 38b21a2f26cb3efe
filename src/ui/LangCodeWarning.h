#pragma once

#include <QObject>
#include <QString>

class QAction;
class QComboBox;

namespace ondrel {

// Marks the language box while its code would name a file that Facebook
// does not know ("de_de", "ar_AE"): a warning sign in the box's text field,
// whose tool tip names the nearest Facebook locale. The code itself stays
// as it is, and so do the window's status texts.
class LangCodeWarning final : public QObject {
    Q_OBJECT
public:
    explicit LangCodeWarning(QComboBox* box);

    bool IsShown() const;
    QString ToolTip() const;

private:
    void Follow(const QString& code);

    QAction* mark_;
};

}  // namespace ondrel
