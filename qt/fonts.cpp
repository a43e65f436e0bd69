// The window's fonts.
#include "qt/fonts.hpp"

#include "qt/layout_values.hpp"
#include "qt/desktop/font_choice.hpp"

#include <QApplication>
#include <QString>

#include <array>
#include <cstdio>

namespace ui {

namespace {
// Faces the layout names that Linux desktops do not have; each gets the interface face.
constexpr std::array substitutedFaces{std::string_view("微软雅黑")};

// Runs once, from the static in interfaceFace, so the warning appears at most once per process
// however many fonts are made.
QString chooseOnce() {
    const FaceChoice choice = chooseInterfaceFace(windowLayout, controlLayouts);
    if (!choice.uncovered.empty()) {
        const QString characters = QString::fromUcs4(choice.uncovered.data(), qsizetype(choice.uncovered.size()));
        std::fprintf(stderr, "orvanta: no installed font covers these characters of the window: %s\n",
                     characters.toUtf8().constData());
    }
    return QString::fromStdString(choice.face);
}
}  // namespace

QString interfaceFace() {
    // Initialised by the first call and kept until exit: a font installed later is not noticed.
    static const QString face = chooseOnce();
    return face;
}

QFont interfaceFont() {
    QFont font(interfaceFace());
    font.setPixelSize(interfacePixelSize);
    font.setWeight(QFont::Normal);
    return font;
}

QFont fontFor(const FontSpec& described) {
    if (described.isInterfaceFont) return interfaceFont();
    // The described face may be one of substitutedFaces; Qt then resolves it through the table
    // that installInterfaceFonts fills.
    QFont font(described.face.empty() ? interfaceFace() : toQString(described.face));
    font.setPixelSize(described.pixelHeight);
    font.setWeight(static_cast<QFont::Weight>(described.weight));
    return font;
}

void installInterfaceFonts() {
    const QString face = interfaceFace();
    for (const std::string_view substituted : substitutedFaces) {
        // With no face chosen there is nothing to map to. Qt skips a substitute already listed for
        // a family, so a repeated call adds no duplicate.
        if (!face.isEmpty()) QFont::insertSubstitution(toQString(substituted), face);
    }
    QApplication::setFont(interfaceFont());
}

}  // namespace ui
