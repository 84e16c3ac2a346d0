// SPDX-License-Identifier: GPL-3.0-or-later
// The .lrc association against the real registry (wine's, in a prefix made for the run): written
// into the user's own classes, checked as the shell sees the classes, the user's before the
// machine's.
#include "association/file_type_association.h"
#include "association/file_type_commands.h"

#include "scripted_prompt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <windows.h>

namespace versanto {
namespace {

// The space in this path is why the command must quote it.
const std::filesystem::path kProgram = L"C:\\Program Files\\Versanto\\versanto.exe";
// The shell replaces %1 with the opened file's path. Both parts are quoted so paths with spaces
// stay single arguments.
const std::wstring kQuotedCommand = L"\"C:\\Program Files\\Versanto\\versanto.exe\" \"%1\"";
// Both roots use the same relative path. The shell's merged view of the classes takes a key from
// the user's root before the machine's.
const wchar_t kUserClasses[] = L"Software\\Classes\\";
const wchar_t kMachineClasses[] = L"Software\\Classes\\";

// Values written and read behind the association's back; a null name is the key's default.
void setText(HKEY root, const std::wstring &key, const wchar_t *name, const std::wstring &text)
{
    HKEY opened = nullptr;
    ASSERT_EQ(
        RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr),
        ERROR_SUCCESS);
    // The size in bytes counts the terminating null: "text/plain" has 10 characters, so 22 bytes.
    RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
}

void setDefault(HKEY root, const std::wstring &key, const std::wstring &text)
{
    setText(root, key, nullptr, text);
}

// Any failure gives nullopt: a missing key, a missing default, a value that is not REG_SZ, or one
// longer than the 1024-character buffer. RegGetValueW takes that buffer's size in bytes.
std::optional<std::wstring> defaultOf(HKEY root, const std::wstring &key)
{
    wchar_t text[1024] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(text);
}

// Each test starts and ends with no association keys under either root, so tests and rows cannot
// see each other's registrations.
class Win32FileTypeAssociationTest : public ::testing::Test
{
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        // RegDeleteTreeW removes a key with all its subkeys. For a key that is not there the call
        // just fails, and that is ignored.
        for (const wchar_t *key : {L".lrc", L"Cantabrel.Lyrics"}) {
            RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kUserClasses) + key).c_str());
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(kMachineClasses) + key).c_str());
        }
    }

    // A fresh association is made for each test by the factory.
    std::unique_ptr<FileTypeAssociation> association = createFileTypeAssociation();
};

TEST_F(Win32FileTypeAssociationTest, RegisterWritesTheUsersFourKeys)
{
    association->registerFileType(kProgram);
    const std::wstring user = kUserClasses;
    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER, user + L".lrc"), L"Cantabrel.Lyrics");
    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER, user + L"Cantabrel.Lyrics"), L"Tagged Lyrics");
    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER, user + L"Cantabrel.Lyrics\\DefaultIcon"),
              kProgram.wstring());
    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER, user + L"Cantabrel.Lyrics\\Shell\\open\\command"),
              kQuotedCommand);
    EXPECT_EQ(defaultOf(HKEY_LOCAL_MACHINE, std::wstring(kMachineClasses) + L".lrc"), std::nullopt)
        << "nothing lands in the machine's classes";
    // The check compares the stored command with the one built from the given program, so another
    // install path reads as not registered.
    EXPECT_TRUE(association->isRegistered(kProgram));
    EXPECT_FALSE(association->isRegistered(L"D:\\Elsewhere\\versanto.exe"));
}

TEST_F(Win32FileTypeAssociationTest, CheckReadsWhatTheShellReads)
{
    // Relative to the classes root; each row writes it under the machine's root only.
    const std::wstring command = L"Cantabrel.Lyrics\\Shell\\open\\command";
    struct Row
    {
        const char *name;
        // nullopt: the key is there without a default value; an empty command: no key at all.
        std::optional<std::wstring> type;
        std::wstring openCommand;
        // The expected answer of isRegistered before this program registers.
        bool intact;
    };
    // The rows show the check is exact. The command must match the quoted form character for
    // character, path case included. The extension's default must name Cantabrel.Lyrics in exactly
    // that case. A missing default or a missing command key also fails.
    const Row rows[] = {
        {"Ours", L"Cantabrel.Lyrics", kQuotedCommand, true},
        {"UnquotedPath", L"Cantabrel.Lyrics", L"C:\\Program Files\\Versanto\\versanto.exe \"%1\"",
         false},
        {"PathInOtherCase", L"Cantabrel.Lyrics",
         L"\"C:\\PROGRAM FILES\\Versanto\\versanto.exe\" \"%1\"", false},
        {"OtherFolder", L"Cantabrel.Lyrics", L"\"D:\\Old\\versanto.exe\" \"%1\"", false},
        {"OtherFileType", L"Other.Lyrics", kQuotedCommand, false},
        {"TypeNameInOtherCase", L"cantabrel.lyrics", kQuotedCommand, false},
        {"NoDefaultValue", std::nullopt, kQuotedCommand, false},
        {"NoCommandKey", L"Cantabrel.Lyrics", L"", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // In the machine's classes only: the check must find them there.
        clear();
        const std::wstring machine = kMachineClasses;
        if (row.type)
            setDefault(HKEY_LOCAL_MACHINE, machine + L".lrc", *row.type);
        else
            setText(HKEY_LOCAL_MACHINE, machine + L".lrc", L"Content Type", L"text/plain");
        if (!row.openCommand.empty())
            setDefault(HKEY_LOCAL_MACHINE, machine + command, row.openCommand);
        EXPECT_EQ(association->isRegistered(kProgram), row.intact);
        // The user's own keys stand before the machine's.
        association->registerFileType(kProgram);
        EXPECT_TRUE(association->isRegistered(kProgram));
    }
}

// A default value of the wrong registry type is not read as absent. isRegistered throws
// StoreError, while a missing default (the NoDefaultValue row) only gives false.
TEST_F(Win32FileTypeAssociationTest, DefaultValueOfAnotherTypeIsAnError)
{
    association->registerFileType(kProgram);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kUserClasses) + L".lrc").c_str(), 0,
                            KEY_WRITE, &key),
              ERROR_SUCCESS);
    const DWORD one = 1;
    // A REG_DWORD replaces the REG_SZ default that registerFileType wrote.
    RegSetValueExW(key, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&one), sizeof one);
    RegCloseKey(key);
    EXPECT_THROW(association->isRegistered(kProgram), StoreError);
}

TEST_F(Win32FileTypeAssociationTest, RemovalTakesTheUsersKeysAndLeavesTheMachines)
{
    // The machine's .lrc names another type before registering. The user's keys cover it, and
    // removing them must leave it untouched.
    setDefault(HKEY_LOCAL_MACHINE, std::wstring(kMachineClasses) + L".lrc", L"Other.Lyrics");
    association->registerFileType(kProgram);
    // A subkey registerFileType never wrote; after removal its default reads as absent too.
    setDefault(HKEY_CURRENT_USER, std::wstring(kUserClasses) + L".lrc\\OpenWithProgids", L"x");
    association->unregisterFileType();

    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER, std::wstring(kUserClasses) + L".lrc"), std::nullopt);
    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER, std::wstring(kUserClasses) + L"Cantabrel.Lyrics"),
              std::nullopt);
    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER, std::wstring(kUserClasses) + L".lrc\\OpenWithProgids"),
              std::nullopt);
    EXPECT_EQ(defaultOf(HKEY_LOCAL_MACHINE, std::wstring(kMachineClasses) + L".lrc"),
              L"Other.Lyrics");
    // With the user's keys gone, the merged view falls back to the machine's .lrc, which names
    // another type.
    EXPECT_FALSE(association->isRegistered(kProgram));
    association->unregisterFileType(); // nothing left of ours: no error either
}

// Registering writes the four default values and leaves everything else under the keys;
// removal takes our file type whole but an extension another program has taken over since.
TEST_F(Win32FileTypeAssociationTest, OnlyOurOwnPartsAreWrittenAndRemoved)
{
    const std::wstring user = kUserClasses;
    // Values left by someone else before registering. Registration overwrites only the extension's
    // default and keeps the Content Type value and the edit verb.
    setDefault(HKEY_CURRENT_USER, user + L".lrc", L"Other.Lyrics");
    setText(HKEY_CURRENT_USER, user + L".lrc", L"Content Type", L"text/plain");
    setDefault(HKEY_CURRENT_USER, user + L"Cantabrel.Lyrics\\Shell\\edit\\command", L"notepad");
    association->registerFileType(kProgram);
    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER, user + L".lrc"), L"Cantabrel.Lyrics");
    // The buffer holds 64 characters; RegGetValueW takes its size in bytes, hence sizeof.
    wchar_t text[64] = {};
    DWORD size = sizeof text;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, (user + L".lrc").c_str(), L"Content Type",
                           RRF_RT_REG_SZ, nullptr, text, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(text), L"text/plain");
    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER, user + L"Cantabrel.Lyrics\\Shell\\edit\\command"),
              L"notepad");

    // Another program takes .lrc over; removing ours leaves theirs.
    setDefault(HKEY_CURRENT_USER, user + L".lrc", L"Other.Lyrics");
    // Removal keeps an extension whose default no longer names our type. It still deletes our
    // type's key with everything under it, including the edit verb it did not write.
    association->unregisterFileType();
    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER, user + L".lrc"), L"Other.Lyrics");
    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER, user + L"Cantabrel.Lyrics"), std::nullopt);
    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER, user + L"Cantabrel.Lyrics\\Shell\\edit\\command"),
              std::nullopt);
}

TEST_F(Win32FileTypeAssociationTest, FirstShowOffersTheRepairForThisProgram)
{
    test::ScriptedPrompt prompt;
    // One Yes is queued for the repair question.
    prompt.answers.push_back(Prompt::Answer::Yes);
    // currentProgramPath gives the running executable, here the test binary itself, so the command
    // written must name that file.
    const std::filesystem::path program = currentProgramPath();
    ASSERT_EQ(program.filename(), L"win32_file_type_association_test.exe");
    FileTypeCommands commands(*association, prompt, program);

    EXPECT_EQ(commands.checkAtFirstShow(), std::nullopt);
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, FileTypeCommands::kRepairQuestion);
    EXPECT_EQ(prompt.messages[1].text, FileTypeCommands::kRegistered);
    EXPECT_EQ(defaultOf(HKEY_CURRENT_USER,
                        std::wstring(kUserClasses) + L"Cantabrel.Lyrics\\Shell\\open\\command"),
              L"\"" + program.wstring() + L"\" \"%1\"");

    // A second FileTypeCommands with the same prompt stands for the program's next run, over the
    // registry the first one repaired.
    FileTypeCommands nextRun(*association, prompt, program);
    EXPECT_EQ(nextRun.checkAtFirstShow(), std::nullopt);
    EXPECT_EQ(prompt.messages.size(), 2u) << "an intact association asks nothing";
}

} // namespace
} // namespace versanto
