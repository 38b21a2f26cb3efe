#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace ondrel {

// Gives a plain window the default and cancel buttons that only dialogs have
// in Qt: Escape anywhere in the window clicks the cancel button; Enter clicks
// the push button that has the focus, or else the default button. It watches
// the application, so that no child (the language box least of all) gets
// Enter first.
class DialogKeys final : public QObject {
    Q_OBJECT
public:
    DialogKeys(QWidget* window, QAbstractButton* defaultButton, QAbstractButton* cancelButton);

    // The button that the key, pressed in the window with its focus as it is
    // now, clicks; null for a key that clicks none.
    QAbstractButton* ButtonFor(const QKeyEvent& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QPointer<QAbstractButton> default_;
    QPointer<QAbstractButton> cancel_;
};

}  // namespace ondrel
