// Lists the visible top-level windows of the Wine desktop it runs on, one a line:
// "left top width height title", the position and size being the client area's on the screen.
// With "--close TITLE" it sends WM_CLOSE to the visible windows of that title instead, as their
// close button does (taskkill would close the framework's hidden message window too).
// The Wine start test counts and photographs the program's window with it, since in Wine's
// virtual desktop the program's windows are no X windows of their own.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace
{
    BOOL CALLBACK printWindow (HWND window, LPARAM)
    {
        if (! IsWindowVisible (window))
            return TRUE;

        wchar_t title[256] = {};
        GetWindowTextW (window, title, 255);

        RECT client {};
        GetClientRect (window, &client);
        POINT origin { 0, 0 };
        ClientToScreen (window, &origin);

        char utf8[1024] = {};
        WideCharToMultiByte (CP_UTF8, 0, title, -1, utf8, sizeof (utf8) - 1, nullptr, nullptr);
        std::printf ("%ld %ld %ld %ld %s\n", origin.x, origin.y, client.right - client.left, client.bottom - client.top, utf8);
        return TRUE;
    }

    BOOL CALLBACK closeWindow (HWND window, LPARAM title)
    {
        wchar_t text[256] = {};
        GetWindowTextW (window, text, 255);

        if (IsWindowVisible (window) && std::wcscmp (text, reinterpret_cast<const wchar_t*> (title)) == 0)
            PostMessageW (window, WM_CLOSE, 0, 0);

        return TRUE;
    }
}

int main()
{
    int argc = 0;
    auto** argv = CommandLineToArgvW (GetCommandLineW(), &argc);

    if (argc == 3 && std::wcscmp (argv[1], L"--close") == 0)
        EnumWindows (closeWindow, reinterpret_cast<LPARAM> (argv[2]));
    else
        EnumWindows (printWindow, 0);

    return 0;
}
