#pragma once

#include <QObject>
#include <QString>

class QFontMetrics;
class QLabel;
class QSize;

namespace ondrel {

// The text with the part [nameStart, nameStart + nameLength) cut in its
// middle ("Film…Part One.de_DE.srt") as little as lets the whole of it fit
// in `room` with word wrap (and the other `flags`); the text itself where
// it fits, and where nothing does, the name cut to its ends.
QString ElideNameToFit(const QString& text, qsizetype nameStart, qsizetype nameLength,
                       const QFontMetrics& metrics, const QSize& room, int flags);

// Paints a word-wrapped label's text with the file name it holds shortened
// in the middle where the text would not fit: the sentence around the name
// and the end of the name stay readable. The label's text, and so what a
// screen reader says, stays whole.
class NameEliding final : public QObject {
    Q_OBJECT
public:
    explicit NameEliding(QLabel* label);

    // The name's place in the label's text; none (length 0) for a text
    // without a file name.
    void SetName(qsizetype start, qsizetype length);
    // What is painted now.
    QString Shown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label_;
    qsizetype start_ = 0;
    qsizetype length_ = 0;
};

}  // namespace ondrel
