// Finds the running program's picture box from beside it and prints where it is: "LEFT TOP WIDTH HEIGHT SCREENX
// SCREENY", its client rectangle in the main window's client area and the screen point of its top-left pixel.
// (Wine hands one process no other process's window pixels, so the pixels are read from the screen.)
#include <windows.h>

#include <cstdio>

int main() {
    HWND main = FindWindowW(L"OrvantaMainWindow", nullptr);
    HWND box = main ? FindWindowExW(main, nullptr, L"OrvantaPicture", nullptr) : nullptr;
    if (box == nullptr) {
        std::fprintf(stderr, "picture_probe: no picture box\n");
        return 1;
    }
    RECT client{};
    GetClientRect(box, &client);
    POINT inMain{0, 0};
    MapWindowPoints(box, main, &inMain, 1);
    POINT onScreen{0, 0};
    ClientToScreen(box, &onScreen);
    std::printf("%ld %ld %ld %ld %ld %ld\n", inMain.x, inMain.y, client.right, client.bottom, onScreen.x, onScreen.y);
    return 0;
}
