// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/registry_file_type_association.h"
#include "association/win32_registry_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace versanto {
namespace {

// Everything below one key of the current user that no one else uses, removed afterwards.
class ScratchKey : public ::testing::Test
{
protected:
    // The process id in the name keeps test processes that run at the same time from sharing one
    // key. Every test creates its values and subkeys below it.
    const std::string m_key = "Software\\VersantoTest" + std::to_string(::GetCurrentProcessId());

    // Both return codes are ignored, so tear-down also runs quietly for a test that never created
    // the key. The first call clears the subtree, and the second removes whatever key is left.
    void TearDown() override
    {
        // Widening one char to one char16_t is enough here because the key name is all ASCII. The
        // cast relies on wchar_t being 16 bits wide on Windows.
        std::u16string key(m_key.begin(), m_key.end());
        ::RegDeleteTreeW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(key.c_str()));
        ::RegDeleteKeyW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(key.c_str()));
    }

    // Values of types the store never writes, put there as another program would.
    void setRaw(const char *name, DWORD type, const void *data, DWORD size)
    {
        // The key is created if absent, so raw values can be placed before any store opens it.
        HKEY key = nullptr;
        std::wstring path(m_key.begin(), m_key.end());
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE,
                                    nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        std::wstring wideName(name, name + std::char_traits<char>::length(name));
        // The size is passed through unchanged, so a test can store text without a closing NUL, an
        // odd byte count, or a DWORD shorter than four bytes.
        ASSERT_EQ(
            ::RegSetValueExW(key, wideName.c_str(), 0, type, static_cast<const BYTE *>(data), size),
            ERROR_SUCCESS);
        ::RegCloseKey(key);
    }

    // The type and size of a value as the registry holds it; nullopt when absent.
    static std::optional<std::pair<DWORD, DWORD>> rawTypeAndSize(const std::wstring &key,
                                                                 const char *name)
    {
        // A null name stands for the key's default value.
        std::wstring wideName = name ? std::wstring(name, name + std::strlen(name)) : L"";
        DWORD type = 0;
        DWORD size = 0;
        // RRF_RT_ANY accepts every value type, and RRF_NOEXPAND keeps REG_EXPAND_SZ unexpanded.
        // With no data buffer, only the type and the byte size come back.
        if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name ? wideName.c_str() : nullptr,
                           RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::pair(type, size);
    }
};

using Win32RegistryStoreTest = ScratchKey;

TEST_F(Win32RegistryStoreTest, ReadRulesFollowTheValueType)
{
    // sizeof counts the embedded NUL, "tail" and the closing NUL. The read is expected to stop at
    // the first NUL and leave the %HOME% unexpanded.
    const wchar_t expand[] = L"%HOME%\0tail";
    // These bytes would read as 10 if they were a DWORD. As REG_BINARY they are expected to fail
    // as text.
    const BYTE binary[] = {10, 0, 0, 0};
    const DWORD seven = 7;
    setRaw("Expand", REG_EXPAND_SZ, expand, sizeof expand);
    setRaw("Binary", REG_BINARY, binary, sizeof binary);
    setRaw("Left", REG_DWORD, &seven, sizeof seven);

    Win32RegistryStore store;
    store.selectRoot(RegistryStore::Root::CurrentUser);
    // False means the key is not created. It exists already because setRaw made it.
    ASSERT_TRUE(store.openKey(m_key, false));
    store.writeText("Digits", u"200");
    store.writeText("Path", u"C:\\Lyrics \"x\" \u00E9");

    EXPECT_EQ(store.readText("Digits"), u"200");
    EXPECT_EQ(store.readText("Path"), u"C:\\Lyrics \"x\" \u00E9");
    EXPECT_EQ(store.readText("Expand"), u"%HOME%");
    // A value of a type that readText refuses gives nullopt, while an absent value gives empty
    // text.
    EXPECT_EQ(store.readText("Binary"), std::nullopt);
    EXPECT_EQ(store.readText("Left"), std::nullopt);
    EXPECT_EQ(store.readText("Absent"), u"");
}

TEST_F(Win32RegistryStoreTest, KeysOpenAndDeleteByThePathRules)
{
    Win32RegistryStore store;
    store.selectRoot(RegistryStore::Root::CurrentUser);
    // A write with no key open throws, but a read answers empty text.
    EXPECT_THROW(store.writeText("x", u"y"), StoreError) << "no key open";
    EXPECT_EQ(store.readText("x"), u"");

    // A leading backslash starts from the root, and true creates A and B along the way.
    ASSERT_TRUE(store.openKey("\\" + m_key + "\\A\\B", true));
    store.writeText("", u"deep");
    ASSERT_TRUE(store.openKey("\\" + m_key, false));
    // Without the backslash the path is resolved from the current key, so "a\b" reaches A\B.
    ASSERT_TRUE(store.openKey("a\\b", false)) << "relative to the current key, any case";
    EXPECT_EQ(store.readText(""), u"deep");
    EXPECT_FALSE(store.openKey("\\" + m_key + "\\Missing", false));
    EXPECT_EQ(store.readText(""), u"deep") << "a failed open keeps the current key";

    // Deleting A takes B with it, as the two failed opens below show.
    EXPECT_TRUE(store.deleteKey("\\" + m_key + "\\A"));
    EXPECT_FALSE(store.openKey("\\" + m_key + "\\A\\B", false));
    EXPECT_FALSE(store.openKey("\\" + m_key + "\\A", false));
}

TEST_F(Win32RegistryStoreTest, TheAssociationRunsOnTheRegistry)
{
    // The association gets a new store from the factory each time it asks for one. Its classes
    // live under the scratch key.
    RegistryFileTypeAssociation association([] { return std::make_unique<Win32RegistryStore>(); },
                                            RegistryStore::Root::CurrentUser, m_key + "\\Classes");
    const std::filesystem::path program = L"C:\\Program Files\\Versanto\\versanto.exe";
    EXPECT_FALSE(association.isRegistered(program));
    association.registerFileType(program);
    EXPECT_TRUE(association.isRegistered(program));
    // The same program under its short name does not count as registered, so the check depends on
    // the exact path text.
    EXPECT_FALSE(association.isRegistered(L"C:\\PROGRA~1\\Versanto\\versanto.exe"));
    association.unregisterFileType();
    EXPECT_FALSE(association.isRegistered(program));
}

TEST_F(Win32RegistryStoreTest, ForeignTypesAndMalformedDataFailTheirReads)
{
    const DWORD ten = 10;
    const std::uint64_t qword = 7;
    const BYTE shortDword[] = {11, 0};
    // Three bytes hold one whole UTF-16 character and a half, and the expected read keeps only
    // "a".
    const BYTE oddText[] = {'a', 0, 'b'}; // no NUL, and half a character at the end
    const wchar_t multi[] = L"a\0b\0";
    setRaw("BigEndian", REG_DWORD_BIG_ENDIAN, &ten, sizeof ten);
    setRaw("Qword", REG_QWORD, &qword, sizeof qword);
    setRaw("ShortDword", REG_DWORD, shortDword, sizeof shortDword);
    setRaw("OddText", REG_SZ, oddText, sizeof oddText);
    setRaw("None", REG_NONE, nullptr, 0);
    setRaw("Multi", REG_MULTI_SZ, multi, sizeof multi);
    setRaw("Dword", REG_DWORD, &ten, sizeof ten);

    Win32RegistryStore store;
    store.selectRoot(RegistryStore::Root::CurrentUser);
    ASSERT_TRUE(store.openKey(m_key, false));
    struct Row
    {
        const char *name;
        std::optional<std::u16string> text;
    };
    // Each row pairs a value name with the text readText should give, or nullopt where the read
    // must fail.
    const Row rows[] = {
        {"BigEndian", std::nullopt}, {"Qword", std::nullopt}, {"ShortDword", std::nullopt},
        {"None", std::nullopt},      {"Multi", std::nullopt}, {"OddText", u"a"},
        {"dWORD", std::nullopt}, // names ignore letter case
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(store.readText(row.name), row.text);
    }
}

TEST_F(Win32RegistryStoreTest, DeletedCurrentKeyRefusesWritesAndTheRootIsNeverDeleted)
{
    Win32RegistryStore store;
    store.selectRoot(RegistryStore::Root::CurrentUser);
    EXPECT_EQ(store.readText("x"), u"") << "no key open";
    // This opens Shell, two levels below the key that the next line deletes.
    ASSERT_TRUE(store.openKey("\\" + m_key + "\\Type\\Shell", true));
    EXPECT_TRUE(store.deleteKey("\\" + m_key + "\\Type"));
    EXPECT_THROW(store.writeText("", u"lost"), StoreError) << "the current key was deleted";
    EXPECT_FALSE(store.deleteKey("\\" + m_key + "\\Type")) << "nothing left to delete";
    // Neither "\" nor "" deletes anything; both name the root.
    EXPECT_FALSE(store.deleteKey("\\"));
    EXPECT_FALSE(store.deleteKey(""));
    ASSERT_TRUE(store.openKey("\\" + m_key, false)) << "the parent stays";
}

TEST_F(Win32RegistryStoreTest, TextsLandAsUnicodeRegSz)
{
    struct Row
    {
        const char *name;
        std::u16string text;
    };
    // The expected size is (size() + 1) * 2. For BeyondTheCodePage, size() is 8 because U+1D11E
    // takes a surrogate pair, so the value holds 18 bytes.
    const Row rows[] = {
        {"Empty", u""},
        {"Command", u"\"C:\\Program Files\\v.exe\" \"%1\""},
        {"BeyondTheCodePage", u"Zo\u00EB \u2603 \U0001D11E"},
        {"LineBreaks", u"one\r\ntwo"},
    };
    {
        // The writing store is destroyed at the end of this block. The second store therefore
        // reads what the registry holds, not state kept by the writer.
        Win32RegistryStore store;
        store.selectRoot(RegistryStore::Root::CurrentUser);
        ASSERT_TRUE(store.openKey(m_key, true));
        for (const Row &row : rows)
            store.writeText(row.name, row.text);
    }
    Win32RegistryStore again;
    again.selectRoot(RegistryStore::Root::CurrentUser);
    ASSERT_TRUE(again.openKey(m_key, false));
    // This wide copy of the key path is what rawTypeAndSize needs to query the raw values.
    const std::wstring key(m_key.begin(), m_key.end());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(again.readText(row.name), row.text);
        // UTF-16 with one closing NUL, as other programs expect a REG_SZ.
        EXPECT_EQ(rawTypeAndSize(key, row.name),
                  std::pair(DWORD{REG_SZ}, DWORD((row.text.size() + 1) * 2)));
    }
}

} // namespace
} // namespace versanto
