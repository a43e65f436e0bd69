// The program's own one-line edit field over a system EDIT window: the window keeps its class name and answers the
// standard edit messages, but the text, caret, input and drawing are the program's, measuring and drawing only a
// stretch around the caret, so that a keystroke costs the same with megabytes of text as with a few characters.
#pragma once

#include "window/layout.hpp"

#include <windows.h>

#include <string_view>

namespace win32 {

// Takes the edit window over, keeping the text and font it holds. In a combo box the field passes Up and Down to
// the box's list and opens and closes it by F4, Alt+Up and Alt+Down, as the system's own field does. centred: the
// line drawn in the middle of the field's height (a single-line EDIT draws it at the top).
void makeEditField(HWND edit, window::HorizontalAlignment alignment, bool inComboBox, bool centred);

// The text of a field made by makeEditField, read in place (valid until the field next changes), where WM_GETTEXT
// would copy megabytes on every keystroke; false for any other window.
bool fieldText(HWND edit, std::wstring_view& text);

}  // namespace win32
