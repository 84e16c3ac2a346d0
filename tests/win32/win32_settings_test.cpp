// SPDX-License-Identifier: GPL-3.0-or-later
// The settings in the registry (wine's, in a prefix made for the run) through QSettings: the
// user's own key, integers and truth values as REG_DWORD, texts as REG_SZ, and a value of any
// other type read as its default.
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

namespace versanto {
namespace {

const wchar_t kKey[] = L"Software\\Morvale\\Versanto";

class Win32SettingsTest : public ::testing::Test
{
protected:
    // The real settings key: these programs run in a wine prefix made for the run.
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvale"); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvale"); }

    // The type and size of a value as the registry holds it; nullopt when absent.
    static std::optional<std::pair<DWORD, DWORD>> typeAndSize(const wchar_t *name)
    {
        DWORD type = 0;
        DWORD size = 0;
        if (::RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr,
                           &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::pair(type, size);
    }

    // A value put there as another program or a hand edit would.
    static void setRaw(const wchar_t *name, DWORD type, const void *data, DWORD size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                                    &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(::RegSetValueExW(key, name, 0, type, static_cast<const BYTE *>(data), size),
                  ERROR_SUCCESS);
        ::RegCloseKey(key);
    }
};

TEST_F(Win32SettingsTest, StoredInTheUsersKeyWithTheRegistrysTypes)
{
    EXPECT_EQ(openUserSettings()->fileName(),
              QStringLiteral("\\HKEY_CURRENT_USER\\Software\\Morvale\\Versanto"));
    EXPECT_EQ(loadSettings(*openUserSettings()), Settings{}) << "a first run reads every default";

    // The bounds of an earlier version, which the store replaces by the window's geometry.
    const DWORD seven = 7;
    for (const wchar_t *name : {L"Left", L"Top", L"Width", L"Height"})
        setRaw(name, REG_DWORD, &seven, sizeof seven);
    Settings s;
    s.windowGeometry = QByteArray("\0\1geometry", 10);
    s.viewStatus = false;
    s.defaults.artist = u"\u00C9dith \u2603";
    s.defaults.editor = u"";
    s.defaults.language = 143;
    s.font.family = u"Segoe UI";
    s.font.italic = true;
    s.lastFile = u"C:\\Lyrics\\a song.lrc";
    ASSERT_EQ(storeSettings(*openUserSettings(), s), std::nullopt);

    for (const wchar_t *name :
         {L"ViewPanel", L"ViewStatus", L"DefaultLanguage", L"FontSize", L"FontBold", L"FontItalic",
          L"FontUnderline", L"Version"}) {
        SCOPED_TRACE(QString::fromWCharArray(name).toStdString());
        EXPECT_EQ(typeAndSize(name), std::pair(DWORD{REG_DWORD}, DWORD{4}));
    }
    for (const wchar_t *name :
         {L"DefaultArtist", L"DefaultAlbum", L"DefaultEditor", L"FontName", L"LastFile"}) {
        SCOPED_TRACE(QString::fromWCharArray(name).toStdString());
        const auto stored = typeAndSize(name);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->first, DWORD{REG_SZ});
    }
    // UTF-16 with one closing NUL, as other programs expect a REG_SZ.
    EXPECT_EQ(typeAndSize(L"LastFile"), std::pair(DWORD{REG_SZ}, DWORD{42}));
    EXPECT_EQ(typeAndSize(L"DefaultEditor"), std::pair(DWORD{REG_SZ}, DWORD{2}));
    EXPECT_TRUE(typeAndSize(L"WindowGeometry").has_value());
    for (const wchar_t *name : {L"Left", L"Top", L"Width", L"Height"})
        EXPECT_FALSE(typeAndSize(name).has_value());

    EXPECT_EQ(loadSettings(*openUserSettings()), s);
}

TEST_F(Win32SettingsTest, AValueOfAnotherTypeReadsAsItsDefault)
{
    const wchar_t digits[] = L"200";
    const std::uint64_t qword = 7;
    const BYTE binary[] = {1, 2, 3, 4};
    const BYTE shortDword[] = {11, 0};
    const DWORD zero = 0;
    const DWORD one = 1;
    const DWORD five = 5;
    const wchar_t fiveText[] = L"5";
    const wchar_t multi[] = L"a\0b\0";
    const wchar_t me[] = L"Me";
    const wchar_t expand[] = L"%WINDIR%";
    setRaw(L"Left", REG_SZ, digits, sizeof digits);
    setRaw(L"Top", REG_QWORD, &qword, sizeof qword);
    setRaw(L"Width", REG_BINARY, binary, sizeof binary);
    setRaw(L"Height", REG_DWORD, shortDword, sizeof shortDword);
    setRaw(L"ViewPanel", REG_DWORD_BIG_ENDIAN, &zero, sizeof zero);
    setRaw(L"DefaultLanguage", REG_SZ, fiveText, sizeof fiveText);
    setRaw(L"DefaultArtist", REG_DWORD, &one, sizeof one);
    setRaw(L"DefaultAlbum", REG_MULTI_SZ, multi, sizeof multi);
    setRaw(L"DefaultEditor", REG_BINARY, me, sizeof me);
    setRaw(L"FontName", REG_EXPAND_SZ, expand, sizeof expand); // a text, not expanded
    setRaw(L"FontSize", REG_NONE, nullptr, 0);
    setRaw(L"FontBold", REG_DWORD, &five, sizeof five); // any non-zero integer is true

    Settings expected;
    expected.font.family = u"%WINDIR%";
    expected.font.bold = true;
    EXPECT_EQ(loadSettings(*openUserSettings()), expected);

    // The next store writes every value in its own type again, and drops the old bounds.
    ASSERT_EQ(storeSettings(*openUserSettings(), expected), std::nullopt);
    EXPECT_FALSE(typeAndSize(L"Left").has_value());
    EXPECT_FALSE(typeAndSize(L"Height").has_value());
    EXPECT_EQ(typeAndSize(L"FontBold"), std::pair(DWORD{REG_DWORD}, DWORD{4}));
    EXPECT_EQ(typeAndSize(L"DefaultAlbum"), std::pair(DWORD{REG_SZ}, DWORD{16}));
    EXPECT_EQ(loadSettings(*openUserSettings()), expected);
}

} // namespace
} // namespace versanto
