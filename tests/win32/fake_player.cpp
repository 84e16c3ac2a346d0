// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the media player, in a process of its own: one top-level window of the
// player's class that answers the version, position, length and playing-state queries, jumps
// to a time when told (WM_USER 106), and records every WM_COMMAND it receives. It acts on the
// commands as a player does: play, pause and stop set its state, and while it plays the
// position moves on with the clock (up to the track's length, when it has one); previous and
// next go to the start of a track, forward and back move the position by 5 seconds.
//
//   fake_player [--version N] [--position MS] [--length S] [--title TEXT] [--record FILE]
//               [--hang]
//
// --record appends each command number, one a line, to FILE before the send returns.
// --hang creates the window and then stops handling messages, like a player that hangs.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <windows.h>

namespace {

struct Script
{
    LRESULT version = 0x5666;
    LRESULT length = 0; // seconds
    std::string title = "fake player";
    std::string record;
    bool hang = false;
    LRESULT playing = 0; // 1 playing, 3 paused, 0 stopped
    // The position at `since`; while playing it moves on from there.
    LONGLONG position = 0;
    ULONGLONG since = 0;
};

Script g_script;

LONGLONG clampToTrack(LONGLONG position)
{
    if (g_script.length > 0 && position > LONGLONG(g_script.length) * 1000)
        position = LONGLONG(g_script.length) * 1000;
    return position < 0 ? 0 : position;
}

LONGLONG currentPosition()
{
    if (g_script.playing != 1)
        return g_script.position;
    const auto elapsed = static_cast<LONGLONG>(GetTickCount64() - g_script.since);
    return clampToTrack(g_script.position + elapsed);
}

// Freezes the moving position at now, so that a state change or a jump starts from it.
void moveTo(LONGLONG position)
{
    g_script.position = position;
    g_script.since = GetTickCount64();
}

void recordCommand(WPARAM command)
{
    if (g_script.record.empty())
        return;
    if (FILE *file = std::fopen(g_script.record.c_str(), "a")) {
        std::fprintf(file, "%llu\n", static_cast<unsigned long long>(command));
        std::fclose(file);
    }
}

void followCommand(WPARAM command)
{
    const LONGLONG now = currentPosition();
    moveTo(now);
    switch (command) {
    case 40044: // previous track
    case 40048: // next track
        moveTo(0);
        break;
    case 40045:
        g_script.playing = 1;
        break;
    case 40046:
        if (g_script.playing != 0)
            g_script.playing = g_script.playing == 1 ? 3 : 1;
        break;
    case 40047:
        g_script.playing = 0;
        break;
    case 40060:
        moveTo(clampToTrack(now + 5000));
        break;
    case 40061:
        moveTo(clampToTrack(now - 5000));
        break;
    default:
        break;
    }
}

LRESULT CALLBACK playerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_USER:
        if (lParam == 0)
            return g_script.version;
        if (lParam == 105)
            return wParam == 0   ? static_cast<LRESULT>(currentPosition())
                   : wParam == 1 ? g_script.length
                                 : 0;
        if (lParam == 104)
            return g_script.playing;
        if (lParam == 106)
            moveTo(static_cast<LONGLONG>(wParam));
        return 0;
    case WM_COMMAND:
        recordCommand(wParam);
        followCommand(wParam);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool parse(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--hang") {
            g_script.hang = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char *value = argv[++i];
        if (arg == "--version")
            g_script.version = std::strtol(value, nullptr, 0);
        else if (arg == "--position")
            g_script.position = std::strtol(value, nullptr, 0);
        else if (arg == "--length")
            g_script.length = std::strtol(value, nullptr, 0);
        else if (arg == "--title")
            g_script.title = value;
        else if (arg == "--record")
            g_script.record = value;
        else
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (!parse(argc, argv)) {
        std::fprintf(stderr, "fake_player: bad arguments\n");
        return 2;
    }
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = playerProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "Winamp v1.x";
    if (RegisterClassA(&windowClass) == 0)
        return 1;
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, g_script.title.c_str(),
                                  WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 200, 100,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr)
        return 1;
    if (g_script.hang) {
        // Alive but deaf: the window stays, no message is ever handled.
        for (;;)
            Sleep(INFINITE);
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
