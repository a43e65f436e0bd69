// The program's own window decoration on Wayland compositors that leave the frame to the client.
#include "qt/desktop/own_decoration.hpp"

#include <QCoreApplication>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ui {

namespace {
#ifdef ORVANTA_PLUGINS_FROM_PROGRAM
// The plugins' folder, from the program's own file (the Linux front end reads it from /proc).
std::filesystem::path pluginsFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return (program.parent_path() / ORVANTA_PLUGINS_FROM_PROGRAM).lexically_normal();
}
#endif
}  // namespace

bool chooseOwnDecoration() {
#ifdef ORVANTA_PLUGINS_FROM_PROGRAM
    const std::filesystem::path folder = pluginsFolder();
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder / "wayland-decoration-client", error)) return false;
    setenv("QT_WAYLAND_DECORATION", "orvanta", 0);
    return true;
#else
    return false;
#endif
}

void addOwnPluginPath() {
#ifdef ORVANTA_PLUGINS_FROM_PROGRAM
    const std::filesystem::path folder = pluginsFolder();
    if (!folder.empty()) QCoreApplication::addLibraryPath(QString::fromStdString(folder.string()));
#endif
}

}  // namespace ui
