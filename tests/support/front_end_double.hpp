// A front end without a toolkit, for the event rules: the edit boxes' texts, the chosen list item, and a log of
// every call the rules make into it, nested calls between a write and its end.
#pragma once

#include "window/front_end.hpp"
#include "window/layout.hpp"
#include "window/window_events.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace support {

class FrontEndDouble : public window::FrontEnd {
public:
    // Each edit box starts with its layout text, as a built window does; no item is chosen.
    FrontEndDouble();

    // From now on each write raises the box's change event in events, at once; before, writes raise nothing.
    void raiseEventsIn(window::WindowEvents& events) { events_ = &events; }

    std::string boxText(window::ControlIndex box) override;
    void writeBoxText(window::ControlIndex box, std::string_view gbk) override;
    int chosenIndex() override;
    void showMessage(std::string_view gbkCaption, std::string_view gbkText) override;

    // "read 编辑框3", "write 编辑框5 1", "written 编辑框5", "chosen index", "message <caption> <text>", in order.
    std::vector<std::string> log;
    std::array<std::string, window::controlLayouts.size()> texts;
    int chosen = -1;

private:
    window::WindowEvents* events_ = nullptr;
};

}  // namespace support
