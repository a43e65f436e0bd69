// The main window, built from its layout.
#include "qt/main_window.hpp"

#include "qt/drop_down_combo_box.hpp"
#include "qt/flat_group_box.hpp"
#include "qt/desktop/legacy_title.hpp"
#include "qt/desktop/normal_state_keeper.hpp"
#include "qt/desktop/palette.hpp"
#include "qt/edit_box.hpp"
#include "qt/fonts.hpp"
#include "window/placement.hpp"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <limits>

namespace ui {

namespace {
Qt::WindowFlags windowFlagsFor(const WindowLayout& window) {
    // CustomizeWindowHint turns off the default title bar hints, so a button or menu is requested
    // only where the layout asks for it below.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (window.windowMenu) flags |= Qt::WindowSystemMenuHint;
    if (window.minimiseButton) flags |= Qt::WindowMinimizeButtonHint;
    if (window.maximiseButton) flags |= Qt::WindowMaximizeButtonHint;
    if (window.closeButton) flags |= Qt::WindowCloseButtonHint;
    if (window.alwaysOnTop) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

Qt::Alignment alignmentFor(HorizontalAlignment alignment) {
    switch (alignment) {
    case HorizontalAlignment::Left: return Qt::AlignLeft;
    case HorizontalAlignment::Centre: return Qt::AlignHCenter;
    case HorizontalAlignment::Right: return Qt::AlignRight;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can still warn when a new enumerator is not handled.
    return Qt::AlignLeft;
}

// Text and background of a box; while the window is inactive a selection looks like plain text, so it shows only
// while the box has the focus.
void setBoxColours(QWidget* box, const ControlLayout& layout) {
    QPalette palette = box->palette();
    const QColor text = resolveColour(layout.textColour, palette);
    const QColor background = resolveColour(layout.background, palette);
    // Without a group argument setColor writes the active, inactive and disabled groups alike, so
    // a disabled box keeps the layout's colours too. The two Inactive calls below touch that one
    // group and leave the active selection colours as they were.
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, background);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
    box->setPalette(palette);
}

void setFaceColour(QWidget* widget, Colour colour) {
    // The face colour is what the widget already has from its parent or the application; setting
    // nothing leaves it inheriting.
    if (colour.isFace) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, resolveColour(colour, palette));
    widget->setPalette(palette);
}

// A control with a captionLabel is announced by that label's text, otherwise by its own. A
// captionLabel that names no row gives an empty name.
QString accessibleNameOf(const ControlLayout& layout, std::span<const ControlLayout> controls) {
    if (layout.captionLabel.empty()) return toQString(layout.text);
    const std::size_t caption = indexOfControl(controls, layout.captionLabel);
    return caption < controls.size() ? toQString(controls[caption].text) : QString();
}
}  // namespace

// window_ and controlLayouts_ refer to the caller's tables and copy nothing, so both tables must
// outlive the window. The order of the steps matters: palette and font come first, then the
// controls, then the tab order, which needs all of them to exist.
MainWindow::MainWindow(const WindowLayout& window, std::span<const ControlLayout> controls,
                       const BoxPicture& qrPicture, const QIcon& icon)
    : QWidget(nullptr, windowFlagsFor(window)), window_(window), controlLayouts_(controls) {
    // Before the controls are made, so that they inherit it.
    setPalette(readablePalette(palette(), controls));
    setFont(interfaceFont());
    setWindowTitle(toQString(window.title));
    keepLegacyTitleEncoded(*this);
    setWindowIcon(icon);
    // Must follow setPalette above, which would otherwise overwrite the window's own background.
    setFaceColour(this, window.background);
    if (window.fixedFrame) {
        setFixedSize(window.clientWidth, window.clientHeight);
        if (!window.maximiseButton) keepNormalState(*this);
    } else {
        resize(window.clientWidth, window.clientHeight);
    }

    controls_.reserve(controls.size());
    for (const ControlLayout& layout : controls) {
        QWidget* control = makeControl(layout, qrPicture);
        // Qt stacks a new child on top; the layout wants each control beneath every one made before it.
        control->lower();
        // Row i of the table becomes controls_[i]; both control() overloads and widget() rely on
        // this match.
        controls_.push_back(control);
    }

    const std::vector<std::size_t> order = focusOrder(controls);
    // Links neighbours pairwise: for an order of 4, 2, 7 the calls join 4 to 2, then 2 to 7.
    // Starting at 1 makes an empty or single-entry order a no-op.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(controls_[order[i - 1]], controls_[order[i]]);
    if (!order.empty()) controls_[order.front()]->setFocus();

    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect screen = primary->geometry();
        const QRect available = primary->availableGeometry();
        // Centred on the whole screen first, then checked against the area that panels leave free.
        // Both steps take the outer size, frame included, because move() places the frame.
        const Point topLeft = reachableTopLeft(
            centredTopLeft({screen.x(), screen.y()}, screen.width(), screen.height(), window.outerWidth,
                           window.outerHeight),
            {available.x(), available.y(), available.width(), available.height()}, window.outerWidth,
            window.outerHeight);
        move(topLeft.x, topLeft.y);  // a window's position is that of its frame
    }
}

// Each widget is created as a child of this window, which therefore owns and deletes it; the
// pointers in controls_ do not own. The switch sets what is particular to a kind, and the lines
// after it what all kinds share.
QWidget* MainWindow::makeControl(const ControlLayout& layout, const BoxPicture& qrPicture) {
    QWidget* control = nullptr;
    switch (layout.kind) {
    case ControlKind::Label: control = new PaintedLabel(layout, this); break;
    case ControlKind::Button: {
        auto* button = new QPushButton(toQString(layout.text), this);
        button->setAutoDefault(false);
        button->setDefault(layout.isDefaultButton);
        control = button;
        break;
    }
    case ControlKind::EditBox: {
        auto* box = new EditBox(toQString(layout.text), this);
        // QLineEdit stops at 32767 characters by default and would cut off a longer paste.
        box->setMaxLength(std::numeric_limits<int>::max());
        box->setFrame(layout.frame == EditFrame::Sunken);
        box->setAlignment(alignmentFor(layout.horizontalAlignment) | Qt::AlignVCenter);
        setBoxColours(box, layout);
        control = box;
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = new DropDownComboBox(layout.dropDownHeight, this);
        setBoxColours(combo, layout);
        for (std::string_view item : layout.items) combo->addItem(toQString(item));
        // Needed even for -1: Qt selects the first item by itself when items are added to an empty
        // combo box. With a negative selection the layout's text is shown instead, set afterwards
        // because changing the index also changes the edit text.
        combo->setCurrentIndex(layout.initialSelection);
        if (layout.initialSelection < 0) combo->setEditText(toQString(layout.text));
        control = combo;
        break;
    }
    case ControlKind::PictureBox: {
        control = new PictureBox(layout.picture == Picture::QrCode ? qrPicture : BoxPicture{}, layout.background, this);
        break;
    }
    case ControlKind::GroupBox: {
        auto* group = new FlatGroupBox(this);
        group->setTitle(toQString(layout.text));
        setFaceColour(group, layout.background);
        control = group;
        break;
    }
    }

    control->setObjectName(toQString(layout.name));
    // Relative to the window's client area, since the window is the parent.
    control->setGeometry(layout.left, layout.top, layout.width, layout.height);
    control->setFont(fontFor(layout.font));
    // The themed controls, too, cover their whole rectangle; labels and the picture box paint theirs.
    if (layout.kind != ControlKind::Label && layout.kind != ControlKind::PictureBox) control->setAutoFillBackground(true);
    if (takesFocus(layout.kind)) {
        // StrongFocus accepts both Tab and click; ClickFocus leaves the control out of the Tab
        // chain but still lets the mouse focus it.
        control->setFocusPolicy(layout.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        // Looks in the layout table, not among the widgets, so the caption label may stand in a
        // later row that has not been made yet.
        control->setAccessibleName(accessibleNameOf(layout, controlLayouts_));
    } else {
        control->setFocusPolicy(Qt::NoFocus);
    }
    control->setEnabled(layout.enabled);
    // The window is still hidden here: true lets the control appear together with it, while false
    // keeps it hidden when the window is shown.
    control->setVisible(layout.visible);
    return control;
}

QWidget* MainWindow::control(std::string_view name) const {
    const std::size_t index = indexOfControl(controlLayouts_, name);
    // A name that is not found yields an index past the end, and so null.
    return index < controls_.size() ? controls_[index] : nullptr;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Only these three modifiers count, so others, such as the keypad flag, do not stop Escape
    // from closing the window, whereas Shift+Escape goes on to the base class.
    const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (window_.escapeCloses && event->key() == Qt::Key_Escape && held == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

std::unique_ptr<MainWindow> buildMainWindow(std::string& error, const WindowLayout& window,
                                            std::span<const ControlLayout> controls, const StartPictures& pictures) {
    BoxPicture qrPicture;
    std::string reason;
    // Both pictures are loaded before the fonts are installed and the desktop name is set, so a
    // failure returns before either step.
    if (!startQrPicture(pictures, qrPicture, reason)) {
        error = "cannot build the main window: the QR code picture: " + reason;
        return nullptr;
    }
    QIcon icon;
    if (!loadApplicationIcon(icon, reason, pictures.icons)) {
        error = "cannot build the main window: the application icon: " + reason;
        return nullptr;
    }
    // Must precede the constructor, whose controls ask for faces that may need the substitutions.
    installInterfaceFonts();
    // Wayland compositors match a window to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(toQString(desktopEntryName));
    return std::make_unique<MainWindow>(window, controls, qrPicture, icon);
}

}  // namespace ui
