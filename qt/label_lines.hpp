// How a label breaks its text into lines and how far apart it draws them.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <functional>

namespace ui {

// The lines a label draws, by the rule both front ends share (window::labelLines): without word wrap the whole text
// is one line; with it the text breaks at every "\r\n", and a line wider than width (as widthOf measures it) breaks
// at its spaces only, words kept whole.
QStringList labelLines(const QString& text, bool wordWrap, int width, const std::function<int(const QString&)>& widthOf);

// How far apart a label's lines are: the font's pixel height (the height of its characters), as the layout's
// rectangles expect, rather than the taller line spacing of the font's metrics.
int wrappedLineStep(const QFont& font);

// Where a wrapped line's baseline lies below the line's top: the font's ascent, but no more than the line step, so
// that a face with a tall ascent (Noto Sans CJK: 1.16 em) draws its characters inside the step as others do.
int wrappedBaseline(const QFontMetrics& metrics, const QFont& font);

}  // namespace ui
