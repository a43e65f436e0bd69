// The main window, built from its layout; its controls are addressed by their rows in the layout table.
#pragma once

#include "qt/layout_values.hpp"
#include "qt/painted_label.hpp"
#include "qt/picture_box.hpp"
#include "qt/start_levers/start_pictures.hpp"
#include "window/layout.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cassert>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The window as data is the toolkit-free library's; the Qt front end names it as its own.
using namespace ::window;

// The widget class that shows a control of each kind.
template <ControlKind Kind>
struct WidgetOf;
template <> struct WidgetOf<ControlKind::Label> { using type = PaintedLabel; };
template <> struct WidgetOf<ControlKind::Button> { using type = QPushButton; };
template <> struct WidgetOf<ControlKind::EditBox> { using type = QLineEdit; };
template <> struct WidgetOf<ControlKind::ComboBox> { using type = QComboBox; };
template <> struct WidgetOf<ControlKind::PictureBox> { using type = PictureBox; };
template <> struct WidgetOf<ControlKind::GroupBox> { using type = QGroupBox; };

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Makes every control of controls, in table order, each beneath the ones made before it. Requires
    // installInterfaceFonts() to have run.
    MainWindow(const WindowLayout& window, std::span<const ControlLayout> controls, const BoxPicture& qrPicture,
               const QIcon& icon);

    std::span<const ControlLayout> controlLayouts() const { return controlLayouts_; }

    // The control of that layout name, or null where the layout has none.
    QWidget* control(std::string_view name) const;
    // The control of a row of the layout; requires index < controlLayouts().size().
    QWidget& control(std::size_t index) const {
        assert(index < controls_.size());
        return *controls_[index];
    }

    // The widget of a row of controlLayouts; requires the window to be built from that table.
    template <ControlKind Kind>
    typename WidgetOf<Kind>::type& widget(ControlId<Kind> id) const {
        assert(id.index < controls_.size() && controlLayouts_[id.index].name == id.name());
        auto* widget = qobject_cast<typename WidgetOf<Kind>::type*>(controls_[id.index]);
        assert(widget != nullptr);
        return *widget;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeControl(const ControlLayout& layout, const BoxPicture& qrPicture);

    const WindowLayout& window_;
    std::span<const ControlLayout> controlLayouts_;
    std::vector<QWidget*> controls_;  // in table order
};

// Installs the interface fonts and builds the main window, hidden, from the layout, with the QR picture
// (startQrPicture) and the application icon of pictures. Returns null and a one-line reason in error when a picture
// cannot be loaded. Requires a QApplication.
std::unique_ptr<MainWindow> buildMainWindow(std::string& error, const WindowLayout& window = windowLayout,
                                            std::span<const ControlLayout> controls = controlLayouts,
                                            const StartPictures& pictures = {});

}  // namespace ui
