// The window's fonts.
#include "ui/fonts.hpp"

#include <QApplication>
#include <QString>

#include <array>

namespace ui {

namespace {
// Builds the window's fonts from the layout's descriptions and registers a replacement for a face
// the platform lacks. A described face keeps its own name in the QFont; Qt looks up the substitute
// when it matches the font.
struct Substitute {
    std::string_view face;
    std::string_view installed;
};
constexpr std::array substitutes{Substitute{"微软雅黑", interfaceFace}};

// The length is passed along because a string_view need not end in a null character.
QString qString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

QFont interfaceFont() {
    QFont font(qString(interfaceFace));
    font.setPixelSize(interfacePixelSize);
    font.setWeight(QFont::Normal);
    return font;
}

QFont fontFor(const FontSpec& described) {
    if (described.isInterfaceFont) return interfaceFont();
    QFont font(qString(described.face.empty() ? interfaceFace : described.face));
    font.setPixelSize(described.pixelHeight);
    font.setWeight(static_cast<QFont::Weight>(described.weight));
    return font;
}

void installInterfaceFonts() {
    for (const Substitute& substitute : substitutes) {
        QFont::insertSubstitution(qString(substitute.face), qString(substitute.installed));
    }
    QApplication::setFont(interfaceFont());
}

}  // namespace ui
