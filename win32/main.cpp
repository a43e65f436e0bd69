// The entry point: the floating-point reset, the main window built hidden, its creation event, the event loop.
#include "calc/calibration.hpp"
#include "win32/gbk.hpp"
#include "win32/main_window.hpp"

#include <commctrl.h>
#include <windows.h>

namespace {

// Aware of each monitor's resolution, as the manifest declares, where the manifest is not read: per monitor v2 on
// Windows 10, per monitor on 8.1, the system's resolution on 7. Where the manifest has already set it, the calls
// fail and change nothing.
void becomeDpiAware() {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    using SetContext = BOOL(WINAPI*)(HANDLE);
    if (auto set = reinterpret_cast<SetContext>(reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDpiAwarenessContext")))) {
        // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, else DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE
        if (set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) || set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3)))) return;
        if (GetLastError() == ERROR_ACCESS_DENIED) return;
    }
    if (HMODULE shell = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {  // none on Windows 7
        using SetAwareness = HRESULT(WINAPI*)(int);
        if (auto set = reinterpret_cast<SetAwareness>(reinterpret_cast<void*>(GetProcAddress(shell, "SetProcessDpiAwareness")))) {
            const HRESULT result = set(2);  // PROCESS_PER_MONITOR_DPI_AWARE
            if (SUCCEEDED(result) || result == E_ACCESSDENIED) return;
        }
    }
    SetProcessDPIAware();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    calc::resetFloatingPointUnit();  // MinGW's start-up ran fninit; this states the mode outright
    becomeDpiAware();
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
