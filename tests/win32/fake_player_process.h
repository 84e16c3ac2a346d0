// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

namespace versanto::testing_support {

// The folder of the running test program, where fake_player.exe is built beside it.
inline std::filesystem::path programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    path.resize(length);
    return std::filesystem::path(path).parent_path();
}

// A fake player started in its own process; stopped (closed, or killed when it hangs) when the
// object goes. start() returns once its window can be found.
class FakePlayerProcess
{
public:
    explicit FakePlayerProcess(std::wstring arguments) : m_arguments(std::move(arguments)) {}
    FakePlayerProcess(const FakePlayerProcess &) = delete;
    FakePlayerProcess &operator=(const FakePlayerProcess &) = delete;
    ~FakePlayerProcess() { stop(); }

    bool start()
    {
        std::wstring commandLine =
            L"\"" + (programFolder() / L"fake_player.exe").wstring() + L"\" " + m_arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &m_process)) {
            ADD_FAILURE() << "cannot start fake_player.exe, error " << GetLastError();
            return false;
        }
        CloseHandle(m_process.hThread);
        m_running = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (window() != nullptr)
                return true;
            if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0) {
                ADD_FAILURE() << "fake_player.exe ended before its window appeared";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "the fake player's window did not appear";
        return false;
    }

    // Its window, found by class and owning process.
    HWND window() const
    {
        HWND found = nullptr;
        while ((found = FindWindowExA(nullptr, found, "Winamp v1.x", nullptr)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(found, &owner);
            if (owner == m_process.dwProcessId)
                return found;
        }
        return nullptr;
    }

    // Closes the window as a user would and waits for the process to end; a player that does
    // not end in time is killed.
    void stop() { end(true); }
    // Ends it at once, as a crash or the task manager would.
    void kill() { end(false); }

private:
    void end(bool closeFirst)
    {
        if (!m_running)
            return;
        HWND w = closeFirst ? window() : nullptr;
        if (w != nullptr)
            PostMessageA(w, WM_CLOSE, 0, 0);
        if (w == nullptr || WaitForSingleObject(m_process.hProcess, 5000) != WAIT_OBJECT_0) {
            TerminateProcess(m_process.hProcess, 1);
            WaitForSingleObject(m_process.hProcess, 5000);
        }
        CloseHandle(m_process.hProcess);
        m_running = false;
    }

    std::wstring m_arguments;
    PROCESS_INFORMATION m_process = {};
    bool m_running = false;
};

// A file name in the temporary folder, removed when the object goes.
class TempFileName
{
public:
    TempFileName()
    {
        wchar_t folder[MAX_PATH + 1] = {};
        wchar_t name[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, folder);
        GetTempFileNameW(folder, L"vst", 0, name);
        m_path = name;
    }
    TempFileName(const TempFileName &) = delete;
    TempFileName &operator=(const TempFileName &) = delete;
    ~TempFileName()
    {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    const std::filesystem::path &path() const { return m_path; }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        std::ifstream in(m_path);
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }

private:
    std::filesystem::path m_path;
};

} // namespace versanto::testing_support
