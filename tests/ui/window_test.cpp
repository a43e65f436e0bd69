// The built main window, offscreen: its controls against the layout, what it draws, its focus and its keys.
#include "qt/fonts.hpp"
#include "qt/main_window.hpp"
#include "qt/painted_label.hpp"
#include "qt/picture.hpp"
#include "qt/picture_box.hpp"
#include "window/layout.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QSignalSpy>
#include <QTest>
#include <QWhatsThis>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using ui::ControlKind;
using ui::ControlLayout;

// The row of the layout table of a control, looked up by the compiler.
template <ui::ControlName Name>
constexpr std::size_t row = ui::controlIndex<Name>();

// Entry 0 must be the control that has the focus when the window opens, because the Tab tests
// count their steps from there and wrap round with a modulo. The Esc and Enter tests use the same
// array as the list of controls that can take the focus.
constexpr std::size_t focusOrderRows[] = {row<"组合框1">, row<"编辑框1">, row<"编辑框2">, row<"编辑框3">,
                                          row<"编辑框4">, row<"编辑框5">, row<"按钮1">};
// This label lies behind the other controls, so its text is partly covered by design. The caption
// test skips it for that reason, and a test of its own checks where its text may show.
constexpr auto backgroundLabel = ui::controlId<"标签11">();

QString qString(std::string_view text) { return ui::toQString(text); }

// The row number is the same index that window_->control(row) takes; BuiltControlsMatchTheLayout
// checks that both lead to the same control, and the other tests build on it.
const ControlLayout& layoutOf(std::size_t row) { return ui::controlLayouts[row]; }
QString nameOf(std::size_t row) { return qString(layoutOf(row).name); }

// The rectangle is in the window's client coordinates, so it can be compared with a child's
// geometry() and used to index pixels of grab() directly.
QRect rectOf(const ControlLayout& control) { return {control.left, control.top, control.width, control.height}; }

// Where a control can be seen: its rectangle less those of the controls made before it.
QRegion uncoveredPart(std::size_t row) {
    // Row order is stacking order: a lower row lies on top of a higher one. Row 0 therefore keeps
    // its full rectangle, while row 2 loses what rows 0 and 1 cover. Whole rectangles are taken
    // away, whatever the upper control draws inside its own.
    QRegion region(rectOf(layoutOf(row)));
    for (std::size_t upper = 0; upper < row; ++upper) region -= rectOf(layoutOf(upper));
    return region;
}

// Both pictures must have the same size, since the bounds come from the first one alone. The tests
// grab, change a single text and grab again, so the result is the set of pixels that this text
// inks. An empty result means that nothing visible changed.
std::vector<QPoint> changedPixels(const QImage& before, const QImage& after) {
    std::vector<QPoint> changed;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) changed.emplace_back(x, y);
        }
    }
    return changed;
}

bool within(QRgb a, QRgb b, int distance) {
    // The distance is inclusive and holds per channel: with 2, the channel values 240 and 242
    // match and 240 and 243 do not. Alpha is not compared.
    return std::abs(qRed(a) - qRed(b)) <= distance && std::abs(qGreen(a) - qGreen(b)) <= distance &&
           std::abs(qBlue(a) - qBlue(b)) <= distance;
}

std::string describe(QPoint point) { return "(" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ")"; }

// The window as the builder makes it, before any creation event writes its boxes: the layout's own texts.
class WindowTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use window_ without
    // checking it for null.
    void SetUp() override { ASSERT_TRUE(openWindow()); }

    // Calling this again replaces the window: the new one is built first, then the assignment
    // destroys the old one, and pointers to the old controls dangle from then on. It waits for
    // activation because focus and key routing depend on the window being active; a timeout
    // returns false.
    bool openWindow() {
        std::string error;
        window_ = ui::buildMainWindow(error);
        EXPECT_NE(window_, nullptr) << error;
        if (!window_) return false;
        window_->show();
        window_->activateWindow();
        return QTest::qWaitForWindowActive(window_.get());
    }

    // grab() renders the widgets in their present state, so a text set just before is in the
    // picture without waiting for a repaint. RGB32 has opaque pixels, which lets the tests compare
    // whole QRgb values with qRgb colours.
    QImage grab() const { return window_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The colour depends on the theme, so the tests read it from the window's palette and do not
    // write it as a constant.
    QColor face() const { return window_->palette().color(QPalette::Window); }

    // Presses a key on the window as the keyboard would: it goes to the focused control, or to an open list.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(window_->windowHandle(), key, modifiers);
    }

    // The name of the control that holds the focus (the combo's field counts as the combo).
    QString focusedControl() const {
        // The walk goes up from the focus widget to the direct child of the window, so the combo's
        // line edit resolves to the combo. Without a focus widget, or with one in another window,
        // it runs out of parents and yields an empty string.
        QWidget* widget = QApplication::focusWidget();
        while (widget && widget->parentWidget() != window_.get()) widget = widget->parentWidget();
        return widget ? widget->objectName() : QString();
    }

    // A failed ASSERT_EQ leaves only this helper; the calling test goes on and reports its own
    // failures after it.
    void focus(std::size_t row) const {
        window_->control(row).setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focusedControl(), nameOf(row));
    }

    // It owns the window and, through Qt's parent relation, the controls in it. References taken
    // from widget() or control() are valid only until openWindow() runs again or the test ends.
    std::unique_ptr<ui::MainWindow> window_;
};

// The fatal assertions after the casts are needed because the lines below dereference the result.
// They end the whole test, so rows after a control of the wrong class are not looked at.
TEST_F(WindowTest, BuiltControlsMatchTheLayout) {
    for (std::size_t row = 0; row < ui::controlLayouts.size(); ++row) {
        const ControlLayout& layout = layoutOf(row);
        SCOPED_TRACE(std::string(layout.name));
        QWidget* control = &window_->control(row);
        EXPECT_EQ(window_->control(layout.name), control);
        EXPECT_EQ(control->parentWidget(), window_.get());
        EXPECT_EQ(control->objectName(), qString(layout.name));
        EXPECT_EQ(control->geometry(), rectOf(layout));
        EXPECT_EQ(control->isVisible(), layout.visible);
        EXPECT_EQ(control->isEnabled(), layout.enabled);
        const QFont font = control->font();
        // Where a control uses the interface font, the pixel height and weight in its own layout
        // row do not count; the shared size and the normal weight apply instead.
        EXPECT_EQ(font.pixelSize(), layout.font.isInterfaceFont ? ui::interfacePixelSize : layout.font.pixelHeight);
        EXPECT_EQ(font.weight(), layout.font.isInterfaceFont ? QFont::Normal : layout.font.weight);
        const QString text = qString(layout.text);
        switch (layout.kind) {
        case ControlKind::Label: {
            auto* label = qobject_cast<ui::PaintedLabel*>(control);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), text);
            EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
            break;
        }
        case ControlKind::Button: {
            auto* button = qobject_cast<QPushButton*>(control);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), text);
            // In a dialog, a default or auto-default button is clicked by Enter. Both must be off
            // for the rule that EnterAndF1DoNothing checks.
            EXPECT_FALSE(button->isDefault());
            EXPECT_FALSE(button->autoDefault());
            break;
        }
        case ControlKind::EditBox: {
            auto* box = qobject_cast<QLineEdit*>(control);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), text);
            // QLineEdit limits text to 32767 characters unless told otherwise, so this holds only
            // if the builder raises the limit explicitly.
            EXPECT_EQ(box->maxLength(), std::numeric_limits<int>::max());
            EXPECT_FALSE(box->isReadOnly());
            // It masks nothing: assistive tools read the text itself, and no password state.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->text(QAccessible::Value), text);
            EXPECT_FALSE(accessible->state().passwordEdit);
            EXPECT_TRUE(accessible->state().editable);
            EXPECT_EQ(box->hasFrame(), layout.frame == ui::EditFrame::Sunken);
            // The mask drops the vertical flags, which would otherwise make the comparison with a
            // purely horizontal alignment fail.
            EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask,
                      layout.horizontalAlignment == ui::HorizontalAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = qobject_cast<QComboBox*>(control);
            ASSERT_NE(combo, nullptr);
            EXPECT_TRUE(combo->isEditable());
            // An editable QComboBox comes with a completer that extends typed text to a matching
            // item. It has to be removed for typed text to stay as it is, which
            // TextTypedIntoTheComboStaysExactlyAsTyped checks through the keyboard.
            EXPECT_EQ(combo->completer(), nullptr);
            ASSERT_EQ(combo->count(), static_cast<int>(layout.items.size()));
            for (int i = 0; i < combo->count(); ++i) EXPECT_EQ(combo->itemText(i), qString(layout.items[i]));
            // QComboBox by itself makes the first item current when an empty list is filled. Index
            // -1 with an empty field holds only where that has been undone.
            EXPECT_EQ(combo->currentIndex(), -1);
            EXPECT_EQ(combo->currentText(), QString());
            break;
        }
        case ControlKind::PictureBox:
            EXPECT_NE(qobject_cast<ui::PictureBox*>(control), nullptr);
            break;
        case ControlKind::GroupBox: {
            auto* group = qobject_cast<QGroupBox*>(control);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->title(), text);
            break;
        }
        }
    }
}

// Every character that the window shows is in the installed font of the control that shows it: none is drawn as an
// empty box, and "微软雅黑" is replaced by an installed face.
TEST_F(WindowTest, EveryCharacterIsInTheFontOfItsControl) {
    for (std::size_t row = 0; row < ui::controlLayouts.size(); ++row) {
        const ControlLayout& layout = layoutOf(row);
        SCOPED_TRACE(std::string(layout.name));
        const QFont font = window_->control(row).font();
        // QFontInfo reports the face that was really matched, whereas QFont would only return the
        // requested name.
        EXPECT_EQ(QFontInfo(font).family(), ui::interfaceFace());
        QString shown = qString(layout.text);
        // The items are checked too, because they appear only when the list is open and are not
        // part of the control's own text.
        for (std::string_view item : layout.items) shown += qString(item);
        const QFontMetrics metrics(font);
        // Going through UCS-4 tests whole code points; a character outside the basic plane would
        // otherwise be looked up as two surrogate halves, which no font contains. Line breaks are
        // skipped because they have no glyph.
        for (char32_t c : shown.toUcs4()) {
            if (c == U'\r' || c == U'\n') continue;
            EXPECT_TRUE(metrics.inFontUcs4(c)) << "U+" << std::hex << std::uint32_t(c);
        }
    }
}

TEST_F(WindowTest, WindowIsTitledFixedCentredAndHasItsIcon) {
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("OrvantaV1.23版 by Pelmar"));
    // Equal minimum and maximum sizes are what stops the user from resizing the window.
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
    EXPECT_EQ(window_->size(), QSize(ui::windowLayout.clientWidth, ui::windowLayout.clientHeight));
    EXPECT_GE(window_->width(), 322);
    EXPECT_GE(window_->height(), 257);

    const Qt::WindowFlags flags = window_->windowFlags();
    EXPECT_TRUE(flags.testFlags(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window_->windowState(), Qt::WindowNoState);
    // The comparison is sensitive to order, so the icon must report exactly these five sizes,
    // smallest first.
    EXPECT_EQ(window_->windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));

    // The full screen geometry is used, not the available one, so a taskbar or panel does not
    // shift the expected position. The screen's own origin is passed along, as it need not be (0,
    // 0).
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const ui::Point want = ui::centredTopLeft({screen.x(), screen.y()}, screen.width(), screen.height(), 329, 286);
    EXPECT_EQ(window_->frameGeometry().topLeft(), QPoint(want.x, want.y));
}

TEST_F(WindowTest, EachLabelShowsOnlyWhereNoEarlierControlLies) {
    for (std::size_t row = 0; row < ui::controlLayouts.size(); ++row) {
        const ControlLayout& layout = layoutOf(row);
        if (layout.kind != ControlKind::Label) continue;
        SCOPED_TRACE(std::string(layout.name));
        auto* label = qobject_cast<ui::PaintedLabel*>(&window_->control(row));
        ASSERT_NE(label, nullptr);
        // The text is removed and the two pictures compared, which isolates the label's ink from
        // everything else in the window. The text is put back before the next row, so the later
        // labels are tested in the complete window.
        const QImage withText = grab();
        label->setText(QString());
        const std::vector<QPoint> changed = changedPixels(withText, grab());
        label->setText(qString(layout.text));
        // Without this check, a label that draws nothing would pass, since the loop below would
        // have no point to test.
        EXPECT_FALSE(changed.empty());
        const QRegion seen = uncoveredPart(row);
        for (QPoint point : changed) ASSERT_TRUE(seen.contains(point)) << describe(point);
    }
}

TEST_F(WindowTest, BackgroundTextIsSeenOnlyBetweenTheOtherControls) {
    const QImage withText = grab();
    window_->widget(backgroundLabel).setText(QString());
    const std::vector<QPoint> changed = changedPixels(withText, grab());
    // The lower bound makes sure that a good part of the text is visible; with few or no changed
    // pixels the loop below would prove next to nothing.
    EXPECT_GT(changed.size(), 1000u);
    for (const ControlLayout& other : ui::controlLayouts) {
        // The comparison is by address: the label is recognised as itself only because layout()
        // refers to the entry in controlLayouts and the loop runs by reference. A copy in either
        // place would test the label against its own rectangle and fail.
        if (&other == &backgroundLabel.layout()) continue;
        for (QPoint point : changed) ASSERT_FALSE(rectOf(other).contains(point)) << other.name << describe(point);
    }
}

TEST_F(WindowTest, EditBox2HidesTheTwoLowestRowsOfLabel3) {
    const QImage withText = grab();
    window_->widget(ui::controlId<"标签3">()).setText(QString());
    // Row 174 is the first that belongs to the edit box, so the label's ink must end at row 173 or
    // above.
    for (QPoint point : changedPixels(withText, grab())) EXPECT_LT(point.y(), 174) << describe(point);
    const QRgb pink = qRgb(255, 168, 255);
    for (int y : {174, 175}) {
        // The picture taken while the label still had its text is the one examined here. Pink
        // across columns 22 to 140 shows that the box's background covers the label there, rather
        // than the label merely having no ink in those rows.
        for (int x = 22; x <= 140; ++x) ASSERT_EQ(withText.pixel(x, y), pink) << describe({x, y});
    }
}

// The pixels where two pictures differ, and the rectangle around them.
struct Ink {
    // The rectangle is null while count is 0, so count has to be checked before the bounds mean
    // anything.
    QRect bounds;
    std::size_t count = 0;
};

Ink inkBetween(const QImage& before, const QImage& after) {
    Ink ink;
    for (QPoint point : changedPixels(before, after)) {
        // Uniting with a null rectangle gives the other one, so the first pixel needs no special
        // case. Pixels (5, 2) and (9, 4) give a rectangle at (5, 2) that is 5 wide and 3 high.
        ink.bounds |= QRect(point, QSize(1, 1));
        ++ink.count;
    }
    return ink;
}

// A label's text with only line k kept, the other lines empty.
QString onlyLine(const QStringList& lines, qsizetype k, const QString& text) {
    // The number of lines stays the same, so line k keeps its vertical place. With two lines and k
    // = 1, the text "b" becomes "\r\nb". k must be a valid index of lines.
    QStringList kept(lines.size(), QString());
    kept[k] = text;
    return kept.join(QStringLiteral("\r\n"));
}

// The ink of a text drawn by the label of layout alone, in a rectangle 40 pixels taller, so nothing is cut off.
Ink unclippedInk(const ControlLayout& layout, const QFont& font, const QString& text) {
    // The label has no parent and no neighbours, so nothing can cover it, and its width is
    // unchanged so that lines break as they do in the window. It inherits no font from the window
    // and must be given one. The ink comes back in the label's own coordinates, not the window's.
    ControlLayout taller = layout;
    taller.height += 40;
    ui::PaintedLabel alone(taller, nullptr);
    alone.setFont(font);
    alone.resize(taller.width, taller.height);
    alone.setText(QString());
    const QImage empty = alone.grab().toImage();
    alone.setText(text);
    return inkBetween(empty, alone.grab().toImage());
}

// Each line of a wrapped label drawn alone, the others left empty: it lies one font pixel height below the line
// above, overlaps it by no more than a row, and shows whole, with the same ink as the line drawn unclipped.
TEST_F(WindowTest, WrappedLinesStepByTheFontHeightAndShowWholeGlyphs) {
    struct Case {
        ui::ControlId<ControlKind::Label> label;
        qsizetype lines;
    };
    for (const Case c : {Case{ui::controlId<"标签9">(), 2}, Case{ui::controlId<"标签10">(), 7}}) {
        SCOPED_TRACE(std::string(c.label.name()));
        ui::PaintedLabel* label = &window_->widget(c.label);
        // The step of k * 12 expected below rests on this size; with another font height the later
        // numbers would be meaningless, so the test stops here.
        ASSERT_EQ(label->font().pixelSize(), 12);
        const QRect rect = rectOf(c.label.layout());
        const QStringList lines = qString(c.label.layout().text).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), c.lines);
        label->setText(QString());
        const QImage empty = grab();
        // Starting at -1 lets the first line pass the overlap check even if its ink begins at row
        // 0 of the label.
        int previousBottom = -1;
        for (qsizetype k = 0; k < lines.size(); ++k) {
            SCOPED_TRACE("line " + std::to_string(k));
            label->setText(onlyLine(lines, k, lines[k]));
            Ink shown = inkBetween(empty, grab());
            ASSERT_GT(shown.count, 0u);
            ASSERT_TRUE(rect.contains(shown.bounds)) << describe(shown.bounds.topLeft());
            // The ink was found in window coordinates, while unclippedInk works from the label's
            // corner. Without the shift, the bounds could agree only for a label at (0, 0).
            shown.bounds.translate(-rect.topLeft());

            const Ink unclipped = unclippedInk(c.label.layout(), label->font(), onlyLine(lines, k, lines[k]));
            EXPECT_EQ(shown.bounds, unclipped.bounds) << "ink rows " << shown.bounds.top() << "-"
                                                      << shown.bounds.bottom() << ", unclipped "
                                                      << unclipped.bounds.top() << "-" << unclipped.bounds.bottom();
            EXPECT_EQ(shown.count, unclipped.count);
            const Ink first = unclippedInk(c.label.layout(), label->font(), onlyLine(lines, 0, lines[k]));
            EXPECT_EQ(unclipped.bounds.top() - first.bounds.top(), k * 12);
            // A 12-pixel glyph inks 13 rows: neighbouring lines may share their outermost, antialiased row.
            EXPECT_GE(shown.bounds.top(), previousBottom) << "overlaps the line above";
            previousBottom = shown.bounds.bottom();
        }
    }
}

// At the 12-pixel interface font every caption shows whole: each label's text has the ink in the window that it
// has drawn by itself in a rectangle 40 pixels wider and taller, and the button's caption fits inside its bevel.
TEST_F(WindowTest, EveryCaptionFitsItsControlAtTheTwelvePixelInterfaceFont) {
    EXPECT_EQ(QFontInfo(QApplication::font()).pixelSize(), 12);
    for (std::size_t row = 0; row < ui::controlLayouts.size(); ++row) {
        const ControlLayout& layout = layoutOf(row);
        if (layout.kind != ControlKind::Label || row == backgroundLabel.index) continue;
        SCOPED_TRACE(std::string(layout.name));
        auto& label = *qobject_cast<ui::PaintedLabel*>(&window_->control(row));
        if (layout.font.isInterfaceFont) {
            EXPECT_EQ(QFontInfo(label.font()).pixelSize(), 12);
        }
        label.setText(QString());
        const QImage empty = grab();
        // The original text goes back in before the second grab, so the loop leaves the window as
        // it found it for the next label.
        label.setText(qString(layout.text));
        const Ink shown = inkBetween(empty, grab());

        ControlLayout larger = layout;
        larger.width += 40;
        larger.height += 40;
        ui::PaintedLabel alone(larger, nullptr);
        alone.setFont(label.font());
        alone.resize(larger.width, larger.height);
        alone.setText(QString());
        const QImage aloneEmpty = alone.grab().toImage();
        alone.setText(qString(layout.text));
        const Ink unclipped = inkBetween(aloneEmpty, alone.grab().toImage());
        // Sizes are compared and not positions, because aligned text may sit elsewhere in the
        // larger rectangle. The pixel count after it catches strokes that are cut or covered
        // without making the bounds smaller.
        EXPECT_EQ(shown.bounds.size(), unclipped.bounds.size())
            << QFontMetrics(label.font()).horizontalAdvance(qString(layout.text)) << " px of text in "
            << layout.width << " px";
        EXPECT_EQ(shown.count, unclipped.count);
    }

    QPushButton& button = window_->widget(ui::computeButton);
    QStyleOptionButton option;
    // initFrom copies the state, rectangle and palette of the button but not its caption, which is
    // set separately. The style then gives the area left for contents inside its bevel, and the
    // caption's bounding box has to fit there in both directions.
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QRect caption = QFontMetrics(button.font()).boundingRect(button.text());
    EXPECT_EQ(QFontInfo(button.font()).pixelSize(), 12);
    EXPECT_LE(caption.width(), contents.width());
    EXPECT_LE(caption.height(), contents.height());
}

// Each caption's colour is reached where its strokes are thickest: some pixel of its ink lies within 8 of the text
// colour in every channel, so no caption is drawn too thin or too small to show its colour.
TEST_F(WindowTest, EveryCaptionReachesItsTextColour) {
    const QImage drawn = grab();
    for (std::size_t row = 0; row < ui::controlLayouts.size(); ++row) {
        const ControlLayout& layout = layoutOf(row);
        if (layout.kind != ControlKind::Label) continue;
        SCOPED_TRACE(std::string(layout.name));
        // A layout colour is resolved against the palette, so the expected value follows the theme
        // wherever the layout asks for a theme colour.
        const QColor want = ui::resolveColour(layout.textColour, window_->palette());
        // The distance is the largest of the three channel differences, and 255 is the most it can
        // be. Text of (0, 0, 0) with a nearest pixel of (6, 3, 8) has distance 8 and just passes.
        int nearest = 255;
        QColor nearestColour;
        // Only the uncovered part is searched, so a pixel of a control lying on top cannot be
        // taken for the caption's ink.
        for (const QRect& part : uncoveredPart(row)) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    const QColor seen(drawn.pixel(x, y));
                    const int distance = std::max({std::abs(seen.red() - want.red()), std::abs(seen.green() - want.green()),
                                                   std::abs(seen.blue() - want.blue())});
                    if (distance < nearest) {
                        nearest = distance;
                        nearestColour = seen;
                    }
                }
            }
        }
        EXPECT_LE(nearest, 8) << "nearest (" << nearestColour.red() << ", " << nearestColour.green() << ", "
                               << nearestColour.blue() << ")";
    }
}

// Where the theme draws a group frame differs between Qt versions (Fusion's top edge is 4 pixels below the box's top
// in Qt 6.4, 1 pixel in Qt 6.8): a group box's face is the part inside the frame that the window drew, found by
// walking in from the middle of each side across the face outside the frame, then across the frame itself.
TEST_F(WindowTest, BackgroundsAreTheirColoursInTheDrawnWindow) {
    struct Case {
        std::size_t row;
        std::optional<QColor> colour;  // none: the face colour
        bool framed;                   // a group box: its face lies inside the theme's frame
    };
    const Case cases[] = {
        {row<"标签8">, QColor(0, 136, 255), false}, {row<"编辑框1">, QColor(255, 168, 255), false},
        {row<"编辑框2">, QColor(255, 168, 255), false}, {row<"图片框1">, std::nullopt, false},
        {row<"标签7">, std::nullopt, false},          {row<"分组框1">, std::nullopt, true},
        {row<"分组框2">, std::nullopt, true},
    };
    const QImage drawn = grab();
    const QRgb faceColour = face().rgb();
    for (const Case& c : cases) {
        const std::string_view name = layoutOf(c.row).name;
        const QRect rect = rectOf(layoutOf(c.row));
        const QRegion uncovered = uncoveredPart(c.row);
        // Controls without a theme frame are sampled one pixel inside their rectangle, clear of
        // the outermost row and column. Group boxes replace this rectangle below.
        QRect inner = rect.adjusted(1, 1, -1, -1);
        if (c.framed) {
            // Returns how many steps from `from` the first face pixel past a frame pixel lies.
            const auto acrossTheFrame = [&](QPoint from, QPoint step, int length) -> int {
                // The walk has three stages: face outside the frame, frame, face inside. With face
                // at steps 0 to 3, frame at step 4 and face again at step 5, it returns 5. The
                // first face pixels do not end it, because crossed is still false there.
                bool crossed = false;
                for (int i = 0; i < length; ++i) {
                    const QPoint at = from + i * step;
                    EXPECT_TRUE(uncovered.contains(at)) << name << describe(at);
                    const bool isFace = drawn.pixel(at) == faceColour;
                    if (crossed && isFace) return i;
                    crossed = crossed || !isFace;
                }
                // The failure is not fatal; returning 0 keeps the side at the control's outer edge
                // so that the remaining checks can still run.
                ADD_FAILURE() << name << ": no frame within " << length << " px of " << describe(from);
                return 0;
            };
            const QPoint centre = rect.center();
            // The steps are added on the left and top and subtracted on the right and bottom,
            // which gives the inclusive corners of the inner face. Each walk is limited to a
            // quarter of the side, so it cannot cross the middle and find the opposite frame.
            inner = QRect(QPoint(rect.left() + acrossTheFrame({rect.left(), centre.y()}, {1, 0}, rect.width() / 4),
                                 rect.top() + acrossTheFrame({centre.x(), rect.top()}, {0, 1}, rect.height() / 4)),
                          QPoint(rect.right() - acrossTheFrame({rect.right(), centre.y()}, {-1, 0}, rect.width() / 4),
                                 rect.bottom() - acrossTheFrame({centre.x(), rect.bottom()}, {0, -1}, rect.height() / 4)));
        }
        const QColor want = c.colour.value_or(face());
        for (QPoint sample : {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
            // A sample under another control would show that control's colour, so an uncovered
            // position is a precondition for the comparison after it.
            ASSERT_TRUE(uncovered.contains(sample)) << name;
            EXPECT_EQ(QColor(drawn.pixel(sample)), want) << name << describe(sample);
        }
    }
}

// A group box fills its rectangle with the face colour, then draws the theme's group frame without the panel some
// themes lay inside it: with the labels' texts gone, its interior, labels included, is the face colour throughout;
// along its edge each pixel is the theme's frame drawn alone over the face colour, or the face colour where that
// frame has its panel; and nothing beneath it shows through.
TEST_F(WindowTest, GroupBoxesAreTheFaceColourInsideTheThemesFrameOutline) {
    // Label texts are cleared because they are drawn inside the group boxes and would count as
    // foreign colours in the interior.
    for (std::size_t row = 0; row < ui::controlLayouts.size(); ++row) {
        if (layoutOf(row).kind == ControlKind::Label) {
            qobject_cast<ui::PaintedLabel*>(&window_->control(row))->setText(QString());
        }
    }
    const QImage drawn = grab();
    const QRgb faceColour = face().rgb();
    for (const auto group : {ui::controlId<"分组框1">(), ui::controlId<"分组框2">()}) {
        const std::string_view name = group.name();
        const QRect rect = rectOf(group.layout());
        // A plain QGroupBox of the same size and font serves as the reference for the theme's
        // frame. It has to fill its own background, because the frame is blended over whatever
        // lies beneath it.
        QGroupBox alone;
        alone.setFont(window_->widget(group).font());
        alone.setAutoFillBackground(true);
        alone.resize(rect.size());
        const QImage theme = alone.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QStyleOptionGroupBox option;
        option.initFrom(&alone);
        // The contents rectangle is shrunk by 3 pixels on each side to stay clear of the frame's
        // blended edge, then moved from the box's coordinates to the window's. Pixels outside it
        // are judged by the looser edge rule.
        const QRect interior = alone.style()
                                   ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, &alone)
                                   .adjusted(3, 3, -3, -3)
                                   .translated(rect.topLeft());
        std::size_t outline = 0;
        for (const QRect& part : uncoveredPart(group.index)) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    const QRgb seen = drawn.pixel(x, y);
                    if (interior.contains(x, y)) {
                        ASSERT_EQ(QColor(seen).name().toStdString(), QColor(faceColour).name().toStdString())
                            << name << " inside at " << describe({x, y});
                        continue;
                    }
                    // The frame is blended over the face colour once here and in two steps in the window.
                    const QRgb frame = theme.pixel(x - rect.left(), y - rect.top());
                    ASSERT_TRUE(within(seen, frame, 2) || seen == faceColour)
                        << name << " edge at " << describe({x, y}) << ": " << QColor(seen).name().toStdString()
                        << ", the theme's frame " << QColor(frame).name().toStdString();
                    // The edge rule also accepts the face colour, so a box with no frame at all
                    // would satisfy it. Counting the other pixels closes that gap: a box of 100 by
                    // 60 needs more than 160 of them, which is over half of its perimeter.
                    if (seen != faceColour) ++outline;
                }
            }
        }
        EXPECT_GT(outline, std::size_t(rect.width() + rect.height())) << name << ": no frame outline";
    }
}

TEST_F(WindowTest, PictureBoxDrawsTheBlendedQrPictureStretchedToItsSize) {
    ui::RgbaImage qr;
    std::string error;
    ASSERT_TRUE(ui::loadQrPicture(qr, error)) << error;
    // The face colour is passed in because the picture is blended over it. The fixed size must
    // agree with the layout's rectangle, which the size check confirms before any pixel is read.
    const QImage want = ui::pictureForBox(qr, face(), QSize(96, 88)).convertToFormat(QImage::Format_RGB32);
    const QImage drawn = grab().copy(rectOf(layoutOf(row<"图片框1">)));
    ASSERT_EQ(drawn.size(), want.size());
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) ASSERT_EQ(drawn.pixel(x, y), want.pixel(x, y)) << describe({x, y});
    }
}

TEST(WindowBuild, FailsWithAClearReasonWhenThePictureDoesNotDecode) {
    // The corrupted inputs are derived from the program's embedded picture, so they differ from a
    // picture that decodes only by the damage done here. This test uses no fixture, as it needs no
    // window that was built successfully.
    QFile file(QStringLiteral(":/qr.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    QByteArray corrupt = png;
    // XOR with 0x55 flips four bits, so the byte is certain to change whatever its value was.
    corrupt[corrupt.size() / 2] = static_cast<char>(corrupt[corrupt.size() / 2] ^ 0x55);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    for (const Case& c : {Case{"truncated", png.left(png.size() / 2)}, Case{"corrupt", corrupt}, Case{"empty", {}}}) {
        // The decoder is handed to the builder in place of its default picture source. It refers
        // to c and runs while c is alive, within the same iteration.
        const auto decode = [&](ui::RgbaImage& out, std::string& error) {
            return ui::decodePng({reinterpret_cast<const std::uint8_t*>(c.bytes.data()), std::size_t(c.bytes.size())},
                                 out, error);
        };
        std::string error;
        const std::unique_ptr<ui::MainWindow> window =
            ui::buildMainWindow(error, ui::windowLayout, ui::controlLayouts, ui::StartPictures{decode});
        EXPECT_EQ(window, nullptr) << c.what;
        EXPECT_TRUE(error.starts_with("cannot build the main window: the QR code picture: ")) << error;
        // The message must be longer than the fixed prefix, which means that the decoder's own
        // reason follows it. The next check keeps the whole message on one line.
        EXPECT_GT(error.size(), std::string_view("cannot build the main window: the QR code picture: ").size());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(WindowTest, FocusStartsInTheComboField) {
    EXPECT_EQ(focusedControl(), nameOf(ui::resolutionBox.index));
    // focusedControl() reports the combo for any widget inside it, so this second check is needed
    // to show that the text field itself takes the typing.
    EXPECT_TRUE(window_->widget(ui::resolutionBox).lineEdit()->hasFocus());
}

TEST_F(WindowTest, TabAndShiftTabGoRoundTheFocusOrder) {
    const int count = static_cast<int>(std::size(focusOrderRows));
    for (int step = 1; step <= count; ++step) {
        press(Qt::Key_Tab);
        // With seven controls, Tab 1 leads to entry 1 and Tab 7 to entry 7 % 7 = 0, back at the
        // start.
        EXPECT_EQ(focusedControl(), nameOf(focusOrderRows[step % count])) << "Tab " << step;
    }
    for (int step = 1; step <= count; ++step) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        // The first loop ended at entry 0, and this one depends on that. Shift+Tab 1 leads to
        // entry 6, the button, and step 7 returns to entry 0.
        EXPECT_EQ(focusedControl(), nameOf(focusOrderRows[(count - step) % count])) << "Shift+Tab " << step;
    }
}

TEST_F(WindowTest, FocusComesBackWhenTheWindowIsActivatedAgain) {
    // Three Tabs from the combo pass 编辑框1 and 编辑框2 and end in 编辑框3. That is not where the focus
    // starts, so a window that merely reset its focus on activation would fail at the end.
    for (int step = 0; step < 3; ++step) press(Qt::Key_Tab);
    ASSERT_EQ(focusedControl(), nameOf(ui::objectiveBox.index));
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(window_->isActiveWindow());
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    EXPECT_EQ(focusedControl(), nameOf(ui::objectiveBox.index));
}

TEST_F(WindowTest, EscClosesTheWindowFromEveryFocusableControl) {
    for (const std::size_t control : focusOrderRows) {
        SCOPED_TRACE(std::string(layoutOf(control).name));
        // Esc has closed the window of the previous round, so each control gets a newly built one.
        // The assertion also stops the test if that window cannot be activated.
        ASSERT_TRUE(openWindow());
        focus(control);
        press(Qt::Key_Escape);
        EXPECT_FALSE(window_->isVisible());
    }
}

TEST_F(WindowTest, EscWithCtrlShiftOrAltLeavesTheWindowOpen) {
    for (Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
        // An edit box, the combo and the button stand for the three kinds of control that take the
        // focus. The window has to stay open, so one window serves all nine combinations.
        for (const std::size_t control : {ui::objectiveBox.index, ui::resolutionBox.index, ui::computeButton.index}) {
            focus(control);
            press(Qt::Key_Escape, modifier);
            EXPECT_TRUE(window_->isVisible()) << layoutOf(control).name << " modifier " << modifier;
        }
    }
}

TEST_F(WindowTest, EscWithTheListOpenClosesOnlyTheList) {
    QComboBox* combo = &window_->widget(ui::resolutionBox);
    combo->showPopup();
    // The list lives in a top-level window of its own, so its visibility can be followed
    // separately from that of the main window.
    QWidget* list = combo->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(combo->currentIndex(), -1);
    // A close request that was only queued would arrive during these 50 ms, so the second check
    // catches a window that closes late.
    QTest::qWait(50);
    EXPECT_TRUE(window_->isVisible());
    // With the list gone, the same key now closes the window, which shows that the open list was
    // what kept it from doing so before.
    press(Qt::Key_Escape);
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(WindowTest, EnterAndF1DoNothing) {
    // The spies are attached before the first key, so the counts at the end cover all 21 presses:
    // three keys in seven controls.
    QSignalSpy clicks(&window_->widget(ui::computeButton), &QPushButton::clicked);
    QComboBox* combo = &window_->widget(ui::resolutionBox);
    QSignalSpy chosen(combo, &QComboBox::activated);
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Key key : {Key{Qt::Key_Return, Qt::NoModifier}, Key{Qt::Key_Enter, Qt::KeypadModifier},
                          Key{Qt::Key_F1, Qt::NoModifier}}) {
        for (const std::size_t control : focusOrderRows) {
            focus(control);
            press(key.key, key.modifiers);
            // Handlers that were queued by the key run here, before the state is examined.
            QCoreApplication::processEvents();
            EXPECT_EQ(focusedControl(), nameOf(control)) << "key " << key.key;
            EXPECT_TRUE(window_->isVisible());
            EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
        }
    }
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_EQ(window_->widget(ui::unitBox).text(), QStringLiteral("00.000"));
}

TEST_F(WindowTest, TextTypedIntoTheComboStaysExactlyAsTyped) {
    QComboBox* combo = &window_->widget(ui::resolutionBox);
    QSignalSpy chosen(combo, &QComboBox::activated);
    for (const char* typed : {"800X600", "8", "1600X1200", "1"}) {
        // Key_unknown stands for pressing nothing, so each text is checked as typed, after Return
        // and after the focus has left by Tab.
        for (Qt::Key after : {Qt::Key_unknown, Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(typed) + " then key " + std::to_string(after));
            focus(ui::resolutionBox.index);
            combo->clearEditText();
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
            if (after != Qt::Key_unknown) press(after);
            QCoreApplication::processEvents();
            EXPECT_EQ(combo->currentText(), QString::fromLatin1(typed));
            // Inline completion would leave the part it added selected, so an empty selection
            // shows that nothing was completed.
            EXPECT_EQ(combo->lineEdit()->selectedText(), QString());
            EXPECT_EQ(combo->currentIndex(), -1);
            // By default an editable QComboBox appends the typed text as a new item on Return; an
            // unchanged count shows that it does not happen here.
            EXPECT_EQ(combo->count(), 4);
        }
    }
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(WindowTest, OpenedListShowsTheFourItemsNoneSelectedAndReaches160Pixels) {
    QComboBox* combo = &window_->widget(ui::resolutionBox);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QWidget* list = view->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    const int controlTop = combo->mapToGlobal(QPoint(0, 0)).y();
    EXPECT_GT(list->geometry().top(), controlTop);
    // QRect::bottom() is the last row inside, hence the + 1. The 160 pixels count from the top of
    // the control, not of the list: with the control at y = 100, the list has to end at 260.
    EXPECT_EQ(list->geometry().bottom() + 1 - controlTop, 160);

    ASSERT_EQ(view->model()->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        EXPECT_EQ(index.data().toString(), qString(ui::resolutionItemTexts[std::size_t(row)]));
        EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(index))) << row;
    }
    // A maximum of 0 means that there is nothing to scroll, so the four rows fit exactly as the
    // loop above found them.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(view->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_FALSE(view->currentIndex().isValid());

    // The style's item height, plus one: a plain combo of the same font and items is the yardstick.
    QComboBox plain;
    // The reference combo is made editable like the tested one, because a style may size list
    // items differently for the two kinds.
    plain.setEditable(true);
    plain.setFont(combo->font());
    for (int i = 0; i < combo->count(); ++i) plain.addItem(combo->itemText(i));
    EXPECT_EQ(view->sizeHintForRow(0), plain.view()->sizeHintForRow(0) + 1);
    combo->hidePopup();
}

// In the 12-pixel interface font, the field of each edit box and of the drop-down shows a typed line whole, and the
// ink of a CJK line, which fills the em square, lies in the middle of the control, above and below alike.
TEST_F(WindowTest, EditBoxesAndTheComboFieldTakeTypedTextOnALineCentredInTheBox) {
    for (const std::size_t row : {ui::unitBox.index, ui::calibrationBox.index, ui::objectiveBox.index,
                                  ui::eyepieceBox.index, ui::zoomBox.index, ui::resolutionBox.index}) {
        SCOPED_TRACE(std::string(layoutOf(row).name));
        const bool isCombo = row == ui::resolutionBox.index;
        QLineEdit* box = isCombo ? window_->widget(ui::resolutionBox).lineEdit() : &window_->widget(
                                                                                      ui::ControlId<ControlKind::EditBox>{row});
        EXPECT_EQ(QFontInfo(box->font()).pixelSize(), 12);
        focus(row);
        box->clear();
        QTest::keyClicks(box, QStringLiteral("12"));
        box->insert(QStringLiteral("物镜"));  // as an input method would
        EXPECT_EQ(box->text(), QStringLiteral("12物镜"));
        // The focus moves to another edit box, so neither the caret nor a selection is counted as
        // ink. The first box needs a different target from the others, since focusing itself would
        // change nothing.
        focus(row == ui::unitBox.index ? ui::calibrationBox.index : ui::unitBox.index);  // no caret in the picture

        const QRect rect = rectOf(layoutOf(row));
        const QImage drawn = grab().copy(rect);
        const QRgb background = box->palette().color(QPalette::Base).rgb();
        // The drop-down's own arrow is no text: only the field's columns count there.
        const QRect field(box->mapTo(window_.get(), QPoint(0, 0)) - rect.topLeft(), box->size());
        // For edit boxes, three columns on either side are left out so that the frame is not taken
        // for text.
        const int left = isCombo ? field.left() : 3;
        const int right = isCombo ? field.right() : rect.width() - 4;
        // The start values lie outside the box on purpose: if no ink is found, top stays above
        // bottom in value and the assertion after the loop stops the test.
        int top = rect.height();
        int bottom = -1;
        for (int y = 2; y < rect.height() - 2; ++y) {
            for (int x = left; x <= right; ++x) {
                if (drawn.pixel(x, y) == background) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_LE(top, bottom);
        // Whatever the face's line height, the line shows whole: its ink touches neither edge of the field.
        EXPECT_GT(top, 2);
        // For a height of 20, rows 2 to 17 are scanned and the ink has to lie within rows 3 to 16.
        // Ink in a scanned row at either end would mean that the line is cut off or touches the
        // edge.
        EXPECT_LT(bottom, rect.height() - 3);
        const int above = top;
        // The free rows are counted on both sides: at height 20, ink in rows 3 to 14 leaves 3
        // above and 5 below, a difference of 2 that is still accepted.
        const int below = rect.height() - 1 - bottom;
        EXPECT_LE(std::abs(above - below), 2) << above << " rows above, " << below << " below";
    }
}

TEST_F(WindowTest, SelectionShowsOnlyWhileTheBoxHasTheFocus) {
    QLineEdit* box = &window_->widget(ui::objectiveBox);
    focus(ui::objectiveBox.index);
    QTest::keyClicks(box, QStringLiteral("4567"));
    const QRect area = rectOf(ui::objectiveBox.layout());
    const QImage plainActive = grab().copy(area);
    box->selectAll();
    // The selection must be visible while the box has the focus; otherwise the comparison of the
    // inactive pictures would pass without showing anything.
    EXPECT_NE(grab().copy(area), plainActive);

    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const QImage selectedInactive = grab().copy(area);
    box->deselect();
    // Both pictures in this comparison are taken while the other window is active. The earlier one
    // would not do as a reference, since the caret and the focus frame may differ in it.
    EXPECT_EQ(selectedInactive, grab().copy(area));
}

TEST_F(WindowTest, FocusableControlsAreNamedByTheirCaptions) {
    struct Case {
        std::size_t control;
        const char* name;
    };
    // The edit boxes and the combo have no caption of their own, so their expected names are the
    // texts of captions shown beside them in the window. The button is named by its own text. The
    // strings have to match in full, including the full-width colon.
    for (const Case& c : {Case{row<"编辑框1">, "单位[1毫米的值是多少微米]："}, Case{row<"编辑框2">, "标定[12毫米]结果[微米]："},
                          Case{row<"编辑框3">, "物镜："}, Case{row<"编辑框4">, "目镜："}, Case{row<"编辑框5">, "增倍镜："},
                          Case{row<"组合框1">, "显示器分辨率："}, Case{row<"按钮1">, "确定"}}) {
        const std::string_view control = layoutOf(c.control).name;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window_->control(c.control));
        ASSERT_NE(accessible, nullptr) << control;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name)) << control;
    }
}

}  // namespace
