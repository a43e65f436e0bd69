// The main window, built from its layout; its controls are addressed by their layout names.
#pragma once

#include "ui/layout.hpp"
#include "ui/picture.hpp"

#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class PaintedLabel;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Makes every control of controls, in table order, each beneath the ones made before it. Requires
    // installInterfaceFonts() to have run, and qrPicture to be decoded when a control shows the QR picture.
    MainWindow(const WindowLayout& window, std::span<const ControlLayout> controls, const RgbaImage& qrPicture,
               const QIcon& icon);

    std::span<const ControlLayout> controlLayouts() const { return controlLayouts_; }

    // The control of that layout name, or null where the layout has none (or not of that class).
    QWidget* control(std::string_view name) const;
    template <class Widget>
    Widget* controlAs(std::string_view name) const {
        return qobject_cast<Widget*>(control(name));
    }
    QLineEdit* editBox(std::string_view name) const { return controlAs<QLineEdit>(name); }
    QComboBox* comboBox(std::string_view name) const { return controlAs<QComboBox>(name); }
    QPushButton* button(std::string_view name) const { return controlAs<QPushButton>(name); }
    PaintedLabel* label(std::string_view name) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeControl(const ControlLayout& layout, const RgbaImage& qrPicture);

    const WindowLayout& window_;
    std::span<const ControlLayout> controlLayouts_;
    std::vector<QWidget*> controls_;  // in table order
};

using PictureLoader = std::function<bool(RgbaImage& out, std::string& error)>;

// Installs the interface fonts and builds the main window, hidden, from the layout, with the picture that
// loadPicture gives and the application icon. Returns null and a one-line reason in error when a picture cannot be
// loaded. Requires a QApplication.
std::unique_ptr<MainWindow> buildMainWindow(std::string& error, const WindowLayout& window = windowLayout,
                                            std::span<const ControlLayout> controls = controlLayouts,
                                            const PictureLoader& loadPicture = loadQrPicture);

}  // namespace ui
