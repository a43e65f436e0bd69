// The entry point: the floating-point reset, the main window built hidden, its creation event, the event loop.
#include "calc/calibration.hpp"
#include "win32/gbk.hpp"
#include "win32/main_window.hpp"

#include <commctrl.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    calc::resetFloatingPointUnit();  // MinGW's start-up ran fninit; this states the mode outright
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    win32::MainWindow window(instance);
    if (!window.valid()) {
        MessageBoxW(nullptr, L"The main window could not be built.", win32::fromUtf8(window::windowLayout.title).c_str(),
                    MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return -1;
    }
    window.created();
    window.show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.handleKey(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
