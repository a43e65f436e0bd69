// The label that the project draws itself.
#pragma once

#include "qt/layout_values.hpp"
#include "window/caption_fit.hpp"
#include "window/layout.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace ui {

// A label: fills its rectangle, then draws its lines without margins, clipped to the rectangle. With word wrap the
// first line is at the top and each next one wrappedLineStep() lower; without, the one line is placed by the
// vertical alignment.
class PaintedLabel : public QWidget {
    Q_OBJECT

public:
    PaintedLabel(const ControlLayout& layout, QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The lines of the text and where each one starts, for the text, width and font they were laid out with.
    struct Lines {
        QString text;
        int width = -1;
        QFont font;
        QStringList lines;
        std::vector<int> lefts;
        std::vector<LineFit> fits;  // where a line's ink would reach an edge it must keep from: narrowed
    };
    const Lines& linesFor(const QFontMetrics& metrics);
    // How line, placed from left, is drawn so that its ink keeps inside the label.
    LineFit fitOf(const QString& line, int left, const QFontMetrics& metrics) const;

    QString text_;
    Lines lines_;
    Colour textColour_;
    Colour background_;
    HorizontalAlignment horizontalAlignment_;
    VerticalAlignment verticalAlignment_;
    bool wordWrap_;
};

}  // namespace ui
