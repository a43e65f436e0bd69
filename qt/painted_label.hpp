// The controls that the project draws itself, and the drop-down whose list the layout sizes.
#pragma once

#include "qt/picture.hpp"
#include "window/caption_fit.hpp"
#include "window/layout.hpp"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

// The window as data is the toolkit-free library's; the Qt front end names it as its own.
using namespace ::window;

QString toQString(std::string_view utf8);

// The colour itself, or the palette's face colour.
QColor resolveColour(Colour colour, const QPalette& palette);

// The lines a label draws. Without word wrap the whole text is one line. With word wrap the text breaks at every
// "\r\n", and a line wider than width (as widthOf measures it) breaks at its spaces only, each line taking as many
// words as fit; the spaces at a break are dropped and a word wider than width stays whole.
QStringList labelLines(const QString& text, bool wordWrap, int width, const std::function<int(const QString&)>& widthOf);

// How far apart a label's lines are: the font's pixel height (the height of its characters), as the layout's
// rectangles expect, rather than the taller line spacing of the font's metrics.
int wrappedLineStep(const QFont& font);

// Where a wrapped line's baseline lies below the line's top: the font's ascent, but no more than the line step, so
// that a face with a tall ascent (Noto Sans CJK: 1.16 em) draws its characters inside the step as others do.
int wrappedBaseline(const QFontMetrics& metrics, const QFont& font);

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

// A picture box: fills its rectangle with its background, then draws the picture blended over that colour and
// stretched to the whole box, at the resolution of the device it is drawn on.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    PictureBox(BoxPicture picture, Colour background, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const RgbaImage& source();

    BoxPicture picture_;
    Colour background_;
    QImage drawn_;
    QColor drawnBackground_;
};

// Makes transparent the 4-connected region of pixels equal to the one at start, where that pixel is not already
// transparent: the panel inside a drawn frame. Requires Format_ARGB32_Premultiplied.
void clearRegionAt(QImage& image, QPoint start);

// A group box that fills its rectangle with its background colour and then draws only the outline of the theme's
// group frame: the translucent panel some themes lay inside the frame is left out, so the interior, and the labels
// in it, are one flat colour.
class FlatGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit FlatGroupBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage outline_;  // the theme's frame, less its panel, for the size and palette it was drawn at
    QPalette outlinePalette_;
};

// An editable drop-down whose typed text stays text, and whose opened list reaches dropDownHeight pixels below the
// control's top edge, each item one pixel higher than the style makes it.
class DropDownComboBox : public QComboBox {
    Q_OBJECT

public:
    DropDownComboBox(std::int32_t dropDownHeight, QWidget* parent);

    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Only a choice from the opened list chooses: the wheel over the closed control changes nothing.
    void wheelEvent(QWheelEvent* event) override;

private:
    std::int32_t dropDownHeight_;
    // True from the list's closing until the events then being handled are done.
    bool listJustClosed_ = false;
};

}  // namespace ui
