// Draws the window as the entry point starts it, with the start-up levers named on the command line, and saves its
// pixels: start_up_grab OUT.png [fonts] [plugins] [pictures]. One process per grab, as fontconfig starts once per process.
#include "qt/start_levers/prepared_pictures.hpp"
#include "qt/start_levers/start_up_fonts.hpp"
#include "qt/start_levers/start_up_plugins.hpp"
#include "qt/start_sequence.hpp"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: start_up_grab OUT.png [fonts] [plugins] [pictures]\n");
        return 2;
    }
    bool fonts = false;
    bool plugins = false;
    bool pictures = false;
    for (int i = 2; i < argc; ++i) {
        fonts = fonts || std::strcmp(argv[i], "fonts") == 0;
        plugins = plugins || std::strcmp(argv[i], "plugins") == 0;
        pictures = pictures || std::strcmp(argv[i], "pictures") == 0;
    }
    if (fonts && !ui::installFontConfiguration()) {
        std::fprintf(stderr, "start_up_grab: the own font configuration did not install\n");
        return 1;
    }
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    std::string error;
    ui::StartSteps steps;
    if (pictures) steps.pictures = ui::preparedStartPictures();
    if (plugins) steps.beforeShow = ui::deferPluginLookupPastFirstFrame;
    const ui::StartedWindow started = ui::startWindow(error, steps);
    if (!started.window) {
        std::fprintf(stderr, "start_up_grab: %s\n", error.c_str());
        return 1;
    }
    // Drawn at once, so that with the plugin lever the pixels are those of the first frame, lookups still held.
    const QImage pixels = started.window->grab().toImage();
    return pixels.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
