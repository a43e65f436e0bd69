// The main window as constant data: the window's own properties and its 21 controls in creation order.
#pragma once

#include "calc/calibration.hpp"
#include "window/placement.hpp"  // where the window goes, by its outer size

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace window {

enum class ControlKind { Label, Button, EditBox, ComboBox, PictureBox, GroupBox };
enum class HorizontalAlignment { Left, Centre, Right };
enum class VerticalAlignment { Top, Centre, Bottom };
enum class EditFrame { None, Sunken };
enum class Picture { None, QrCode };

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// An RGB colour, or the face colour of the platform's theme, looked up when the control is drawn.
struct Colour {
    bool isFace = true;
    Rgb rgb{};

    static constexpr Colour face() { return {}; }
    static constexpr Colour of(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        return {false, {red, green, blue}};
    }
    friend constexpr bool operator==(Colour, Colour) = default;
};

// The default interface font, or a character height in pixels, a weight (400 normal, 700 bold) and a face;
// an empty face is the default interface face.
struct FontSpec {
    bool isInterfaceFont = true;
    std::int32_t pixelHeight = 0;
    std::int32_t weight = 400;
    std::string_view face;

    static constexpr FontSpec defaultInterface() { return {}; }
    static constexpr FontSpec described(std::int32_t pixelHeight, std::int32_t weight, std::string_view face = {}) {
        return {false, pixelHeight, weight, face};
    }
};

inline constexpr std::int32_t normalWeight = 400;
inline constexpr std::int32_t boldWeight = 700;

struct ControlLayout {
    std::string_view name;
    ControlKind kind = ControlKind::Label;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool visible = true;
    bool enabled = true;
    bool tabStop = false;
    std::int32_t tabOrder = 0;
    // A label's text, a button's caption, an edit box's initial text, a group box's caption.
    std::string_view text;
    FontSpec font;
    Colour textColour = Colour::of(0, 0, 0);
    Colour background = Colour::face();
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Centre;
    bool wordWrap = false;
    EditFrame frame = EditFrame::None;
    // Combo box: its list items in order, unsorted; the item selected at start (-1: none); how far the opened
    // list reaches below the control's top edge.
    std::span<const std::string_view> items;
    std::int32_t initialSelection = -1;
    std::int32_t dropDownHeight = 0;
    bool isDefaultButton = false;
    Picture picture = Picture::None;
    // The label whose text names this control to assistive technology; empty: the control's own text.
    std::string_view captionLabel;

    // The control with one field changed; each builder below states which.
    template <typename Field, typename Value>
    constexpr ControlLayout with(Field ControlLayout::*field, Value value) const {
        ControlLayout copy = *this;
        copy.*field = value;
        return copy;
    }
    constexpr ControlLayout withTabStop() const { return with(&ControlLayout::tabStop, true); }
    constexpr ControlLayout withFont(FontSpec value) const { return with(&ControlLayout::font, value); }
    constexpr ControlLayout withTextColour(Colour value) const { return with(&ControlLayout::textColour, value); }
    constexpr ControlLayout withBackground(Colour value) const { return with(&ControlLayout::background, value); }
    constexpr ControlLayout centred() const {
        return with(&ControlLayout::horizontalAlignment, HorizontalAlignment::Centre);
    }
    constexpr ControlLayout withWordWrap() const { return with(&ControlLayout::wordWrap, true); }
    constexpr ControlLayout withoutFrame() const { return with(&ControlLayout::frame, EditFrame::None); }
    constexpr ControlLayout captionedBy(std::string_view label) const {
        return with(&ControlLayout::captionLabel, label);
    }
};

// The plain control of each kind; a row of the table states only what differs from it.
constexpr ControlLayout plainControl(std::string_view name, ControlKind kind, std::int32_t left, std::int32_t top,
                                     std::int32_t width, std::int32_t height, std::string_view text = {}) {
    ControlLayout control;
    control.name = name;
    control.kind = kind;
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    control.text = text;
    switch (kind) {
    case ControlKind::EditBox:
    case ControlKind::ComboBox:
        control.background = Colour::of(255, 255, 255);
        control.frame = EditFrame::Sunken;
        break;
    case ControlKind::Button:
        control.horizontalAlignment = HorizontalAlignment::Centre;
        break;
    case ControlKind::Label:
    case ControlKind::PictureBox:
    case ControlKind::GroupBox:
        break;
    }
    return control;
}

// Step 1: every line is the phrase, a space and the phrase again; step 2: the listed lines (counted from 1) end
// with one more space; step 3: the lines are joined by "\r\n".
inline constexpr std::string_view backgroundPhrase = "win 98 /win XP win 2000/win 7 win 8 / win 10";
inline constexpr std::size_t backgroundLineCount = 20;
inline constexpr std::array<std::size_t, 12> backgroundLinesWithTrailingSpace{1, 3, 5, 6, 8, 10, 11, 13, 15, 16, 18, 20};

constexpr std::size_t backgroundTextLength() {
    return backgroundLineCount * (2 * backgroundPhrase.size() + 1) + backgroundLinesWithTrailingSpace.size() +
           (backgroundLineCount - 1) * 2;
}

constexpr std::array<char, backgroundTextLength()> makeBackgroundText() {
    std::array<char, backgroundTextLength()> text{};
    std::size_t at = 0;
    const auto put = [&](std::string_view part) {
        for (char c : part) text[at++] = c;
    };
    for (std::size_t line = 1; line <= backgroundLineCount; ++line) {
        put(backgroundPhrase);
        put(" ");
        put(backgroundPhrase);
        for (std::size_t withSpace : backgroundLinesWithTrailingSpace) {
            if (withSpace == line) put(" ");
        }
        if (line != backgroundLineCount) put("\r\n");
    }
    return text;
}

inline constexpr std::array<char, backgroundTextLength()> backgroundTextChars = makeBackgroundText();
inline constexpr std::string_view backgroundText{backgroundTextChars.data(), backgroundTextChars.size()};

inline constexpr std::array<std::string_view, calc::resolutionPresets.size()> resolutionItemTexts = [] {
    std::array<std::string_view, calc::resolutionPresets.size()> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = calc::resolutionPresets[i].itemText;
    return texts;
}();

struct WindowLayout {
    std::string_view title;
    // The outer size, title bar and frame included, is what the window is centred by.
    std::int32_t outerWidth = 0;
    std::int32_t outerHeight = 0;
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;
    bool fixedFrame = true;
    bool windowMenu = true;
    bool minimiseButton = true;
    bool maximiseButton = false;
    bool closeButton = true;
    bool alwaysOnTop = false;
    Colour background = Colour::face();
    // Esc without Ctrl, Shift or Alt closes the window from any control.
    bool escapeCloses = true;
};

// The caption of the message box that shows a press's result, "信息：", as the GBK bytes the front ends are given.
inline constexpr std::string_view resultCaptionGbk = "\xD0\xC5\xCF\xA2\xA3\xBA";

// The name of the program's desktop entry, without ".desktop".
inline constexpr std::string_view desktopEntryName = "example.orvanta.Orvanta";

// The client size is the outer size less a fixed frame of 3 pixels a side and a title bar of 20 pixels.
inline constexpr WindowLayout windowLayout{
    .title = "OrvantaV1.23版 by Pelmar",
    .outerWidth = 329,
    .outerHeight = 286,
    .clientWidth = 323,
    .clientHeight = 260,
};

namespace detail {
constexpr ControlLayout label(std::string_view name, std::int32_t left, std::int32_t top, std::int32_t width,
                              std::int32_t height, std::string_view text) {
    return plainControl(name, ControlKind::Label, left, top, width, height, text);
}
constexpr ControlLayout editBox(std::string_view name, std::int32_t left, std::int32_t top, std::int32_t width,
                                std::int32_t height, std::string_view text = {}) {
    return plainControl(name, ControlKind::EditBox, left, top, width, height, text).withTabStop();
}
constexpr ControlLayout resolutionComboBox(std::string_view name, std::int32_t left, std::int32_t top,
                                           std::int32_t width, std::int32_t height, std::int32_t dropDownHeight) {
    ControlLayout control = plainControl(name, ControlKind::ComboBox, left, top, width, height).withTabStop();
    control.items = resolutionItemTexts;
    control.dropDownHeight = dropDownHeight;
    return control;
}
constexpr ControlLayout qrPictureBox(std::string_view name, std::int32_t left, std::int32_t top, std::int32_t width,
                                     std::int32_t height) {
    ControlLayout control = plainControl(name, ControlKind::PictureBox, left, top, width, height);
    control.picture = Picture::QrCode;
    return control;
}

inline constexpr Colour grey = Colour::of(128, 128, 128);
inline constexpr Colour darkRed = Colour::of(128, 0, 0);
inline constexpr Colour yellow = Colour::of(255, 255, 0);
inline constexpr Colour azure = Colour::of(0, 136, 255);
inline constexpr Colour green = Colour::of(0, 128, 0);
inline constexpr Colour violet = Colour::of(88, 48, 224);
inline constexpr Colour pink = Colour::of(255, 168, 255);
inline constexpr Colour orange = Colour::of(192, 96, 0);
inline constexpr Colour lightGrey = Colour::of(192, 192, 192);
inline constexpr FontSpec bold12 = FontSpec::described(12, boldWeight);
}  // namespace detail

// Creation order: the first lies on top and, with equal tabOrder, comes last in the focus order.
inline constexpr std::array<ControlLayout, 21> controlLayouts{{
    plainControl("按钮1", ControlKind::Button, 141, 224, 48, 24, "确定").withTabStop(),
    detail::label("标签10", 300, 165, 16, 88, "软\r\n件\r\n网\r\n址\r\n二\r\n维\r\n码")
        .withTextColour(detail::grey)
        .withWordWrap(),
    detail::label("标签9", 24, 66, 153, 27, "显示器两个点是.247毫米\r\n60倍目镜两点是2.80微米")
        .withFont(detail::bold12)
        .withTextColour(detail::darkRed)
        .centred()
        .withWordWrap(),
    detail::label("标签8", 11, 32, 196, 24, "60倍200W像素目镜 22吋显示器")
        .withFont(detail::bold12)
        .withTextColour(detail::yellow)
        .withBackground(detail::azure)
        .centred(),
    detail::qrPictureBox("图片框1", 200, 163, 96, 88),
    detail::label("标签7", 19, 104, 158, 17, "单位[1毫米的值是多少微米]：").withTextColour(detail::green),
    detail::label("标签6", 234, 10, 48, 24, "增倍镜：").withTextColour(detail::violet),
    detail::editBox("编辑框5", 234, 34, 64, 24).captionedBy("标签6"),
    detail::label("标签5", 233, 59, 56, 16, "目镜：").withTextColour(detail::violet),
    detail::editBox("编辑框4", 233, 75, 64, 24).captionedBy("标签5"),
    detail::editBox("编辑框3", 233, 116, 64, 24).captionedBy("标签4"),
    detail::label("标签4", 233, 99, 40, 16, "物镜：").withTextColour(detail::violet),
    detail::editBox("编辑框2", 22, 174, 119, 24, "00.000")
        .withoutFrame()
        .withTextColour(detail::azure)
        .withBackground(detail::pink)
        .centred()
        .captionedBy("标签3"),
    detail::label("标签3", 18, 152, 152, 24, "标定[12毫米]结果[微米]：").withTextColour(detail::green),
    detail::label("标签2", 12, 209, 84, 16, "显示器分辨率：").withTextColour(detail::violet),
    detail::editBox("编辑框1", 23, 125, 119, 24, "00.000")
        .withoutFrame()
        .withTextColour(detail::azure)
        .withBackground(detail::pink)
        .centred()
        .captionedBy("标签7"),
    detail::resolutionComboBox("组合框1", 10, 229, 120, 20, 160).captionedBy("标签2"),
    detail::label("标签1", 8, 3, 168, 24, "Orvanta")
        .withFont(FontSpec::described(21, normalWeight, "微软雅黑"))
        .withTextColour(detail::orange),
    plainControl("分组框1", ControlKind::GroupBox, 223, 2, 88, 150),
    plainControl("分组框2", ControlKind::GroupBox, 9, 96, 184, 107),
    detail::label("标签11", 0, 4, 322, 253, backgroundText)
        .withFont(FontSpec::described(9, normalWeight))
        .withTextColour(detail::lightGrey)
        .centred()
        .withWordWrap(),
}};

// The kinds that can take the keyboard focus.
constexpr bool takesFocus(ControlKind kind) {
    return kind == ControlKind::EditBox || kind == ControlKind::ComboBox || kind == ControlKind::Button;
}

// Indices into controls of the visible, enabled tab stops of the focusable kinds, lowest tabOrder first and,
// among equals, the one later in the table first.
std::vector<std::size_t> focusOrder(std::span<const ControlLayout> controls);

// Index of the control named name, or controls.size() where there is none.
constexpr std::size_t indexOfControl(std::span<const ControlLayout> controls, std::string_view name) {
    std::size_t index = 0;
    while (index < controls.size() && controls[index].name != name) ++index;
    return index;
}

// A control's name as a template argument, so that its lookup in the table happens at compile time.
template <std::size_t Size>
struct ControlName {
    char chars[Size]{};
    consteval ControlName(const char (&name)[Size]) {
        for (std::size_t i = 0; i < Size; ++i) chars[i] = name[i];
    }
    constexpr std::string_view view() const { return {chars, Size - 1}; }
};

// A row of controlLayouts: what a front end and the event rules name a control by.
using ControlIndex = std::size_t;

// A row of controlLayouts, of a kind known to the compiler.
template <ControlKind Kind>
struct ControlId {
    ControlIndex index = 0;
    static constexpr ControlKind kind = Kind;
    constexpr const ControlLayout& layout() const { return controlLayouts[index]; }
    constexpr std::string_view name() const { return layout().name; }
    friend constexpr bool operator==(ControlId, ControlId) = default;
};

// The index in controlLayouts of the control named Name; a name that the table lacks does not compile.
template <ControlName Name>
consteval std::size_t controlIndex() {
    constexpr std::size_t index = indexOfControl(controlLayouts, Name.view());
    static_assert(index < controlLayouts.size(), "controlLayouts has no control of that name");
    return index;
}

// The row of controlLayouts named Name, typed by its kind.
template <ControlName Name>
consteval auto controlId() {
    constexpr std::size_t index = controlIndex<Name>();
    return ControlId<controlLayouts[index].kind>{index};
}

// The controls that the event handlers read and write.
inline constexpr auto unitBox = controlId<"编辑框1">();
inline constexpr auto calibrationBox = controlId<"编辑框2">();
inline constexpr auto objectiveBox = controlId<"编辑框3">();
inline constexpr auto eyepieceBox = controlId<"编辑框4">();
inline constexpr auto zoomBox = controlId<"编辑框5">();
inline constexpr auto resolutionBox = controlId<"组合框1">();
inline constexpr auto computeButton = controlId<"按钮1">();

}  // namespace window
