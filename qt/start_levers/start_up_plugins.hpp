// Qt's plugin lookups held back until the window's first frame is drawn.
#pragma once

class QWidget;

namespace ui {

// On X11 and offscreen (elsewhere it does nothing: a Wayland window loads its shell integration as it is shown):
// empties Qt's plugin search paths until the first paint of window has been flushed, then puts them back, which
// makes Qt scan its plugin folders then (the image-format plugins, which Fusion's first PNG asks for, decode no PNG:
// Qt reads PNG itself). Requires the application, its platform, input method and style to be made already, and
// window not yet shown; a second call while the paths are held changes nothing.
void deferPluginLookupPastFirstFrame(QWidget& window);

}  // namespace ui
