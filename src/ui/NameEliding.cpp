/*
 * Shortens a name within a text by a binary search for the most characters that still fit, and
 * paints a label so by taking over its paint event. The cut is worked out anew from the label's
 * current text, font and size, so only the name's position is stored; that must be set again when
 * the text changes.
 */
#include "NameEliding.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace ondrel {
namespace {

const QChar Ellipsis(0x2026);

bool Fits(const QString& text, const QFontMetrics& metrics, const QSize& room, int flags) {
    // The height is practically unlimited, so the text wraps at the room's width and its true
    // height can be compared.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags | Qt::TextWordWrap, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// Never between the two halves of a surrogate pair.
qsizetype Whole(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
}

}  // namespace

QString ElideNameToFit(const QString& text, qsizetype nameStart, qsizetype nameLength,
                       const QFontMetrics& metrics, const QSize& room, int flags) {
    if (nameLength <= 1 || Fits(text, metrics, room, flags)) return text;
    const QString before = text.left(nameStart);
    const QString name = text.mid(nameStart, nameLength);
    const QString after = text.mid(nameStart + nameLength);
    // Of the name, `kept` characters: the first half of them, the ellipsis,
    // the rest from its end, where the language code and extension are.
    auto cut = [&](qsizetype kept) {
        // An odd count favours the end: of 10 characters with 5 kept, the head gets 2 and the tail
        // 3.
        const qsizetype head = Whole(name, kept / 2);
        const qsizetype tail = name.size() - Whole(name, name.size() - (kept - kept / 2));
        return before + name.left(head) + Ellipsis + name.right(tail) + after;
    };
    qsizetype low = 0, high = name.size() - 1;  // cut(low) is drawn where nothing fits
    while (low < high) {
        // Rounded up, or low 3 and high 4 would give 3 again and the loop would never end.
        const qsizetype middle = (low + high + 1) / 2;
        if (Fits(cut(middle), metrics, room, flags))
            low = middle;
        else
            high = middle - 1;
    }
    return cut(low);
}

NameEliding::NameEliding(QLabel* label) : QObject(label), label_(label) {
    label->installEventFilter(this);
}

void NameEliding::SetName(qsizetype start, qsizetype length) {
    start_ = start;
    length_ = length;
    // The label knows nothing of the name's position, so the repaint must be asked for.
    label_->update();
}

QString NameEliding::Shown() const {
    if (length_ == 0) return label_->text();
    return ElideNameToFit(label_->text(), start_, length_, label_->fontMetrics(),
                          label_->contentsRect().size(), static_cast<int>(label_->alignment()));
}

bool NameEliding::eventFilter(QObject* watched, QEvent* event) {
    if (watched != label_ || event->type() != QEvent::Paint || length_ == 0) return false;
    const QString shown = Shown();
    if (shown == label_->text()) return false;
    QPainter painter(label_);
    // Same rectangle, alignment and wrapping as were measured; returning true then keeps the label
    // from painting its full text over this.
    label_->style()->drawItemText(&painter, label_->contentsRect(),
                                  static_cast<int>(label_->alignment()) | Qt::TextWordWrap, label_->palette(),
                                  label_->isEnabled(), shown, label_->foregroundRole());
    return true;
}

}  // namespace ondrel
