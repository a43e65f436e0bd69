// The window's colours under the desktop's palette: a dark face would leave the fixed caption colours unreadable.
#pragma once

#include "window/layout.hpp"

#include <QColor>
#include <QPalette>

#include <span>

namespace ui {

// The window as data is the toolkit-free library's; the Qt front end names it as its own.
using namespace ::window;

// The least contrast a caption keeps against its background, as a ratio of relative luminances (WCAG 2).
inline constexpr double minimumCaptionContrast = 3.0;

// The WCAG 2 contrast ratio of two colours, from 1 (equal) to 21 (black on white). Black on white -> 21.
double contrastRatio(QColor a, QColor b);

// The labels that carry a caption: every label but the faint background text beneath all the others.
bool isCaption(const ControlLayout& control);

// The lowest contrast of a caption of controls against its background, where the face colour is face.
double lowestCaptionContrast(std::span<const ControlLayout> controls, QColor face);

// A light palette of the program's own, as classic desktop programs keep under a dark theme.
QPalette lightPalette();

// The desktop's palette where every caption keeps minimumCaptionContrast on its face colour, else lightPalette().
QPalette readablePalette(const QPalette& desktop, std::span<const ControlLayout> controls);

}  // namespace ui
