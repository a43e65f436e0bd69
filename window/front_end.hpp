// What the event rules need of a front end: the boxes' texts, the list's chosen item and the message box.
#pragma once

#include "window/layout.hpp"

#include <string>
#include <string_view>

namespace window {

// A front end's window, as the event rules see it. Every text is GBK bytes; a front end converts at this seam.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // The text that the edit box of that row shows.
    virtual std::string boxText(ControlIndex box) = 0;
    // Puts text into the edit box of that row and raises the box's text-changed event exactly once, before
    // returning, with the new text in place; also when the text equals the old one.
    virtual void writeBoxText(ControlIndex box, std::string_view gbk) = 0;
    // The index of the item chosen in the list of 组合框1, -1 where none is.
    virtual int chosenIndex() = 0;
    // Shows the modal message box and returns once the user has dismissed it.
    virtual void showMessage(std::string_view gbkCaption, std::string_view gbkText) = 0;
};

}  // namespace window
