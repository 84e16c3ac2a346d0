#include "registry_file_type_association.h"
#include "settings.h"
#include "win32_registry_store.h"

#include <gtest/gtest.h>

#include <string>

namespace versanto {
namespace {

// Everything below one key of the current user that no one else uses, removed afterwards.
class ScratchKey : public ::testing::Test
{
protected:
    const std::string m_key = "Software\\VersantoTest" + std::to_string(::GetCurrentProcessId());

    void TearDown() override
    {
        std::u16string key(m_key.begin(), m_key.end());
        ::RegDeleteTreeW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(key.c_str()));
        ::RegDeleteKeyW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(key.c_str()));
    }

    // Values of types the store never writes, put there as another program would.
    void setRaw(const char *name, DWORD type, const void *data, DWORD size)
    {
        HKEY key = nullptr;
        std::wstring path(m_key.begin(), m_key.end());
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE,
                                    nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        std::wstring wideName(name, name + std::char_traits<char>::length(name));
        ASSERT_EQ(
            ::RegSetValueExW(key, wideName.c_str(), 0, type, static_cast<const BYTE *>(data), size),
            ERROR_SUCCESS);
        ::RegCloseKey(key);
    }
};

using Win32RegistryStoreTest = ScratchKey;

TEST_F(Win32RegistryStoreTest, ReadRulesFollowTheValueType)
{
    const wchar_t expand[] = L"%HOME%\0tail";
    const BYTE binary[] = {10, 0, 0, 0};
    setRaw("Expand", REG_EXPAND_SZ, expand, sizeof expand);
    setRaw("Binary", REG_BINARY, binary, sizeof binary);

    Win32RegistryStore store;
    store.selectRoot(RegistryStore::Root::CurrentUser);
    ASSERT_TRUE(store.openKey(m_key, false));
    store.writeInteger("Left", -7);
    store.writeText("Digits", u"200");
    store.writeText("Path", u"C:\\Lyrics \"x\" \u00E9");

    EXPECT_EQ(store.readInteger("Left"), -7);
    EXPECT_EQ(store.readInteger("Digits"), std::nullopt);
    EXPECT_EQ(store.readInteger("Binary"), std::nullopt);
    EXPECT_EQ(store.readText("Digits"), u"200");
    EXPECT_EQ(store.readText("Path"), u"C:\\Lyrics \"x\" \u00E9");
    EXPECT_EQ(store.readText("Expand"), u"%HOME%");
    EXPECT_EQ(store.readText("Binary"), std::nullopt);
    EXPECT_EQ(store.readText("Left"), std::nullopt);
    EXPECT_EQ(store.readText("Absent"), u"");
    EXPECT_EQ(readStringDef(store, "Absent", u"Unknown"), u"Unknown");
    EXPECT_EQ(readIntegerDef(store, "Digits", 10), 10);
}

TEST_F(Win32RegistryStoreTest, KeysOpenAndDeleteByThePathRules)
{
    Win32RegistryStore store;
    store.selectRoot(RegistryStore::Root::CurrentUser);
    EXPECT_THROW(store.writeText("x", u"y"), StoreError) << "no key open";
    EXPECT_EQ(store.readText("x"), u"");

    ASSERT_TRUE(store.openKey("\\" + m_key + "\\A\\B", true));
    store.writeText("", u"deep");
    ASSERT_TRUE(store.openKey("\\" + m_key, false));
    ASSERT_TRUE(store.openKey("a\\b", false)) << "relative to the current key, any case";
    EXPECT_EQ(store.readText(""), u"deep");
    EXPECT_FALSE(store.openKey("\\" + m_key + "\\Missing", false));
    EXPECT_EQ(store.readText(""), u"deep") << "a failed open keeps the current key";

    EXPECT_TRUE(store.deleteKey("\\" + m_key + "\\A"));
    EXPECT_FALSE(store.openKey("\\" + m_key + "\\A\\B", false));
    EXPECT_FALSE(store.openKey("\\" + m_key + "\\A", false));
}

TEST_F(Win32RegistryStoreTest, SettingsAndTheAssociationRunOnTheRegistry)
{
    {
        Settings s;
        s.left = 123;
        s.defaults.artist = u"\u00C9dith";
        s.font.family = u"Segoe UI";
        Win32RegistryStore writer;
        ASSERT_EQ(storeSettings(writer, s), std::nullopt);
        Win32RegistryStore reader;
        EXPECT_EQ(loadSettings(reader), s);
    }

    RegistryFileTypeAssociation association([] { return std::make_unique<Win32RegistryStore>(); },
                                            RegistryStore::Root::CurrentUser, m_key + "\\Classes");
    const std::filesystem::path program = L"C:\\Program Files\\Versanto\\versanto.exe";
    EXPECT_FALSE(association.isRegistered(program));
    association.registerFileType(program);
    EXPECT_TRUE(association.isRegistered(program));
    EXPECT_FALSE(association.isRegistered(L"C:\\PROGRA~1\\Versanto\\versanto.exe"));
    association.unregisterFileType();
    EXPECT_FALSE(association.isRegistered(program));
}

} // namespace
} // namespace versanto
