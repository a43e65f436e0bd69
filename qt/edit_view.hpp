// The view of an edit box: the stretch of its text that is laid out around the caret, where it lies in the box, and
// how it is drawn.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTextLayout>

namespace ui {

// What the view is laid out and placed from: the box's text and caret, its font and direction, and what the box's
// style and settings give the line.
struct EditViewInput {
    QString text;
    qsizetype cursor = 0;
    QFont font;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QRect contents;           // where text may be drawn
    Qt::Alignment alignment;  // visual, as QStyle::visualAlignment gives it
    int cursorWidth = 1;
};

class EditView {
public:
    static constexpr qsizetype windowChars = 1024;

    struct Geometry {
        QRect contents;  // where text may be drawn
        QPoint origin;   // where the laid-out stretch starts, in box coordinates
        int lineTop = 0;
        int lineHeight = 0;
    };

    // The stretch is laid out anew when next needed (the text, caret, font or style changed).
    void invalidate() { layoutValid_ = false; }

    // The input method's text in composition, shown at the caret, and the caret's place in it.
    const QString& preedit() const { return preedit_; }
    void setPreedit(const QString& preedit, qsizetype cursor);

    // The first and one-past-last positions of the text that the view lays out.
    qsizetype windowStart() const { return windowStart_; }
    qsizetype windowEnd() const { return windowEnd_; }

    // The laid-out stretch: the whole text where it has at most windowChars units, else windowChars units around
    // the caret, moved only when the caret comes near an edge of it.
    const QTextLayout& layoutStretch(const EditViewInput& input);
    Geometry geometry(const EditViewInput& input);

    // A character's rectangle where the view lays it out (else a null rectangle), the caret's rectangle for a caret
    // caretWidth wide, and the text position under x (box coordinates).
    QRect characterRect(const EditViewInput& input, qsizetype position);
    QRect caretRect(const EditViewInput& input, int caretWidth);
    qsizetype positionAt(const EditViewInput& input, int x);

    // Draws the text clipped to the contents, [selectionFrom, selectionTo) highlighted, and the caret where shown.
    void draw(QPainter& painter, const EditViewInput& input, const QPalette& colours, qsizetype selectionFrom,
              qsizetype selectionTo, bool caretShown);

private:
    qsizetype toLayout(qsizetype position, qsizetype cursor) const;  // a text position in the laid-out stretch

    QString preedit_;
    qsizetype preeditCursor_ = 0;

    qsizetype windowStart_ = 0;
    qsizetype windowEnd_ = 0;
    QTextLayout layout_;
    bool layoutValid_ = false;
    int scroll_ = 0;  // pixels of the laid-out stretch left of the contents
};

}  // namespace ui
