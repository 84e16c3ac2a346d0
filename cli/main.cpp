// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_commands.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include "core/text_codec.h"

#include <windows.h>

#include <shellapi.h>
#else
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// argv holds the arguments in the ANSI code page, which cannot name every file; the wide
// command line can. The tool works on UTF-8, and prints UTF-8 to a console set to show it.
std::vector<std::string> utf8Arguments()
{
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> arguments;
    int count = 0;
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) {
            const std::wstring_view argument = wide[i];
            arguments.push_back(versanto::toUtf8(std::u16string(argument.begin(), argument.end())));
        }
        LocalFree(wide);
    }
    return arguments;
}
#else

// The tool holds a whole file several times over (bytes, text, lines, the text to save), tens
// of megabytes for a long file, touched once each. Page by page, the faults on that fresh
// memory cost more than the work; so the heap grows in one large step that freed memory goes
// back to, and that step asks for huge pages where the kernel offers them on request.
// Anything refused here only costs speed.
void prepareHeap()
{
    constexpr std::size_t kStep = std::size_t(64) << 20;
    constexpr std::size_t kFirstBlock = std::size_t(30) << 20; // below the mmap threshold
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, int(kStep));
    // One large block makes the heap grow now, by the block and the pad; freed, it stays.
    void *block = std::malloc(kFirstBlock);
    if (block == nullptr)
        return;
    const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t begin =
        (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    if (top > begin)
        madvise(reinterpret_cast<void *>(begin), top - begin, MADV_HUGEPAGE);
    std::free(block);
}
#endif

} // namespace

int main(int argc, char **argv)
{
#ifndef _WIN32
    prepareHeap();
#endif
    try {
#ifdef _WIN32
        (void)argc;
        (void)argv;
        const std::vector<std::string> utf8 = utf8Arguments();
        const std::vector<std::string_view> arguments(utf8.begin(), utf8.end());
#else
        const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
        return versanto::cli::runCli(arguments, std::cout, std::cerr);
    } catch (const std::bad_alloc &) {
        // The commands tell a file too large to hold themselves; this is what is left.
        std::cerr << "versanto-cli: Not enough memory.\n";
        return 1;
    } catch (const std::exception &error) {
        std::cerr << "versanto-cli: " << error.what() << '\n';
        return 1;
    }
}
