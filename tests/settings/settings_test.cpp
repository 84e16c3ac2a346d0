#include "settings/reg_file_store.h"
#include "settings/settings.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

const std::string kSection = "[HKEY_USERS\\.DEFAULT\\Software\\Morvale\\Versanto]\r\n";

Settings loadFrom(const fs::path &file)
{
    RegFileStore store(file);
    return loadSettings(store);
}

std::optional<std::u16string> storeTo(const fs::path &file, const Settings &settings)
{
    RegFileStore store(file);
    return storeSettings(store, settings);
}

TEST(Settings, FirstRunGivesDefaultsAndTheFirstCloseWritesAllValuesInOrder)
{
    TempFolder dir;
    fs::path file = dir / "versanto" / "settings.reg";
    Settings loaded = loadFrom(file);
    EXPECT_EQ(loaded, Settings{});
    EXPECT_EQ(loaded.left, 10);
    EXPECT_EQ(loaded.width, 600);
    EXPECT_EQ(loaded.height, 380);
    EXPECT_EQ(loaded.defaults.language, 31);
    EXPECT_EQ(loaded.font.family, u"Tahoma");
    EXPECT_EQ(loaded.font.pointSize, 9);
    EXPECT_TRUE(loaded.lastFile.empty());

    ASSERT_EQ(storeTo(file, loaded), std::nullopt);
    EXPECT_EQ(readFile(file), "REGEDIT4\r\n\r\n" + kSection +
                                  "\"Left\"=dword:0000000a\r\n"
                                  "\"Top\"=dword:0000000a\r\n"
                                  "\"Width\"=dword:00000258\r\n"
                                  "\"Height\"=dword:0000017c\r\n"
                                  "\"ViewPanel\"=dword:00000001\r\n"
                                  "\"ViewStatus\"=dword:00000001\r\n"
                                  "\"DefaultArtist\"=\"Unknown\"\r\n"
                                  "\"DefaultAlbum\"=\"Unknown\"\r\n"
                                  "\"DefaultEditor\"=\"Unknown\"\r\n"
                                  "\"DefaultLanguage\"=dword:0000001f\r\n"
                                  "\"FontName\"=\"Tahoma\"\r\n"
                                  "\"FontSize\"=dword:00000009\r\n"
                                  "\"FontBold\"=dword:00000000\r\n"
                                  "\"FontItalic\"=dword:00000000\r\n"
                                  "\"FontUnderline\"=dword:00000000\r\n"
                                  "\"LastFile\"=\"\"\r\n"
                                  "\"Version\"=dword:00000192\r\n"
                                  "\r\n");
}

TEST(Settings, StoredValuesComeBack)
{
    TempFolder dir;
    Settings s;
    s.left = -1200;
    s.top = 0;
    s.width = 0;
    s.height = -5; // bounds go back as they were stored, unchecked
    s.viewPanel = false;
    s.viewStatus = false;
    s.defaults.artist = u"Beyonc\u00E9";
    s.defaults.album = u"\"Live\" \\ 2003";
    s.defaults.editor = u"";
    s.defaults.language = 143;
    s.font.family = u"DejaVu Sans Mono";
    s.font.pointSize = 14;
    s.font.bold = true;
    s.font.italic = true;
    s.font.underline = true;
    s.lastFile = u"/home/me/My Lyrics/a \"b\".lrc";
    ASSERT_EQ(storeTo(dir / "s.reg", s), std::nullopt);
    EXPECT_EQ(loadFrom(dir / "s.reg"), s);
}

TEST(Settings, ReadRulesAndDefaults)
{
    struct Row
    {
        const char *name;
        std::string lines;
        void (*check)(const Settings &);
    };
    const Row rows[] = {
        {"LeftAsDigitText", "\"Left\"=\"200\"\r\n",
         [](const Settings &s) { EXPECT_EQ(s.left, 10); }},
        {"LanguageAboveRange", "\"DefaultLanguage\"=dword:00000090\r\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.language, 0); }},
        {"LanguageNegative", "\"DefaultLanguage\"=dword:ffffffff\r\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.language, 0); }},
        {"LanguageLast", "\"DefaultLanguage\"=dword:0000008f\r\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.language, 143); }},
        {"LanguageAsText", "\"DefaultLanguage\"=\"5\"\r\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.language, 31); }},
        {"PanelFive", "\"ViewPanel\"=dword:00000005\r\n",
         [](const Settings &s) { EXPECT_TRUE(s.viewPanel); }},
        {"StatusZero", "\"ViewStatus\"=dword:00000000\r\n",
         [](const Settings &s) { EXPECT_FALSE(s.viewStatus); }},
        {"EmptyFontName", "\"FontName\"=\"\"\r\n",
         [](const Settings &s) { EXPECT_EQ(s.font.family, u""); }},
        {"FontNameExpandable", "\"FontName\"=hex(2):41,72,69,61,6c,00\r\n",
         [](const Settings &s) { EXPECT_EQ(s.font.family, u"Arial"); }},
        {"ArtistOfWrongType", "\"DefaultArtist\"=dword:00000001\r\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.artist, u"Unknown"); }},
        {"EmptyArtistStaysEmpty", "\"DefaultArtist\"=\"\"\r\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.artist, u""); }},
        {"VersionIgnored", "\"Version\"=dword:00000007\r\n",
         [](const Settings &s) { EXPECT_EQ(s, Settings{}); }},
        {"LastFileKept", "\"LastFile\"=\"/gone/song.lrc\"\r\n",
         [](const Settings &s) { EXPECT_EQ(s.lastFile, u"/gone/song.lrc"); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder dir;
        writeFile(dir / "s.reg", "REGEDIT4\r\n\r\n" + kSection + row.lines);
        row.check(loadFrom(dir / "s.reg"));
    }
}

TEST(Settings, TruthValuesAndVersionAreWrittenInTheirOwnForm)
{
    TempFolder dir;
    writeFile(dir / "s.reg", "REGEDIT4\r\n\r\n" + kSection +
                                 "\"ViewPanel\"=dword:00000005\r\n\"Version\"=dword:00000007\r\n");
    ASSERT_EQ(storeTo(dir / "s.reg", loadFrom(dir / "s.reg")), std::nullopt);
    std::string file = readFile(dir / "s.reg");
    EXPECT_NE(file.find("\"ViewPanel\"=dword:00000001\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\"Version\"=dword:00000192\r\n"), std::string::npos) << file;
}

TEST(Settings, SystemStoreLivesInTheUsersConfigFolder)
{
    TempFolder dir;
    const char *saved = std::getenv("XDG_CONFIG_HOME");
    std::string restore = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    Settings s;
    s.lastFile = u"/music/a.lrc";
    EXPECT_EQ(storeSettings(*createSettingsStore(), s), std::nullopt);
    EXPECT_EQ(loadSettings(*createSettingsStore()), s);
    EXPECT_TRUE(fs::exists(dir / "versanto/settings.reg"));
    if (saved)
        ::setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

TEST(Settings, DamagedFileGivesDefaults)
{
    TempFolder dir;
    writeFile(dir / "s.reg", "REGEDIT4\r\n" + kSection + "\"Left\"=dword:zz\r\n");
    EXPECT_EQ(loadFrom(dir / "s.reg"), Settings{});
}

TEST(Settings, FailedStoreReportsTheReasonAndKeepsTheOldFile)
{
    TempFolder dir;
    fs::path file = dir / "cfg" / "settings.reg";
    Settings s;
    s.left = 77;
    ASSERT_EQ(storeTo(file, s), std::nullopt);
    const std::string before = readFile(file);

    // The folder becomes a file: nothing can be written beside the settings any more.
    fs::rename(dir / "cfg", dir / "moved");
    writeFile(dir / "cfg", "not a folder");
    auto error = storeTo(file, Settings{});
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(u"settings.reg"), std::u16string::npos);
    EXPECT_EQ(readFile(dir / "moved" / "settings.reg"), before);
}

} // namespace
} // namespace versanto
