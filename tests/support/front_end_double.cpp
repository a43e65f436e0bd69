// The test double of a front end.
#include "tests/support/front_end_double.hpp"

#include <stdexcept>

namespace support {

namespace {

// Stops a rule that addresses the wrong control: an index past the layout table throws
// out_of_range, and a row of another kind throws invalid_argument.
std::string nameOf(window::ControlIndex box) {
    if (box >= window::controlLayouts.size()) throw std::out_of_range("no control of that index");
    const window::ControlLayout& control = window::controlLayouts[box];
    if (control.kind != window::ControlKind::EditBox) throw std::invalid_argument("not an edit box");
    return std::string(control.name);
}

}  // namespace

FrontEndDouble::FrontEndDouble() {
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = window::controlLayouts[i].text;
}

// The name lookup throws before the log grows, so a bad index leaves no entry and never reaches
// texts.
std::string FrontEndDouble::boxText(window::ControlIndex box) {
    log.push_back("read " + nameOf(box));
    return texts[box];
}

// The text is stored before the event is raised, so a handler that reads this box gets the new
// value. If the handler writes the box again, the inner text is the one that stays.
void FrontEndDouble::writeBoxText(window::ControlIndex box, std::string_view gbk) {
    const std::string name = nameOf(box);
    log.push_back("write " + name + " " + std::string(gbk));
    texts[box] = gbk;
    if (events_ != nullptr) events_->boxTextChanged(box);
    log.push_back("written " + name);
}

int FrontEndDouble::chosenIndex() {
    log.push_back("chosen index");
    return chosen;
}

void FrontEndDouble::showMessage(std::string_view gbkCaption, std::string_view gbkText) {
    log.push_back("message " + std::string(gbkCaption) + " " + std::string(gbkText));
}

}  // namespace support
