// SPDX-License-Identifier: GPL-3.0-or-later
// The settings over real INI files in temporary folders, read and written by QSettings.
#include "settings/settings.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QRect>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// fromStdString reads the narrow path string as UTF-8.
QString qPath(const fs::path &path)
{
    return QString::fromStdString(path.string());
}

// Builds its own QSettings on the file in INI format for a single load, then lets it go.
Settings loadFrom(const fs::path &file)
{
    QSettings store(qPath(file), QSettings::IniFormat);
    return loadSettings(store);
}

// storeSettings gives nullopt on success and otherwise a message naming the file, as the
// failed-store test shows.
std::optional<std::u16string> storeTo(const fs::path &file, const Settings &settings)
{
    QSettings store(qPath(file), QSettings::IniFormat);
    return storeSettings(store, settings);
}

// A missing folder and file load as Settings{}. The first store creates both and writes all 21
// keys in sorted order, with no Left, Top, Width or Height key.
TEST(Settings, FirstRunGivesDefaultsAndTheFirstCloseWritesEveryValue)
{
    TempFolder dir;
    const fs::path file = dir / "Versanto" / "Versanto.ini";
    const Settings loaded = loadFrom(file);
    EXPECT_EQ(loaded, Settings{});
    EXPECT_EQ(loaded.left, 10);
    EXPECT_EQ(loaded.top, 10);
    EXPECT_EQ(loaded.width, 600);
    EXPECT_EQ(loaded.height, 380);
    EXPECT_TRUE(loaded.windowGeometry.isEmpty());
    EXPECT_TRUE(loaded.viewPanel);
    EXPECT_TRUE(loaded.viewStatus);
    EXPECT_FALSE(loaded.followPlayback);
    EXPECT_TRUE(loaded.viewWaveform);
    EXPECT_EQ(loaded.defaults.artist, u"Unknown");
    EXPECT_EQ(loaded.defaults.language, 31);
    EXPECT_TRUE(loaded.fillFromLastSong);
    EXPECT_EQ(loaded.font, (FontSpec{u"Tahoma", 9, false, false, false}));
    EXPECT_TRUE(loaded.lastFile.empty());

    Settings closing = loaded;
    // A nonempty geometry shows the @ByteArray(...) form in which QSettings stores byte arrays.
    closing.windowGeometry = "geometry";
    ASSERT_EQ(storeTo(file, closing), std::nullopt);
    // QSettings keeps the keys of a file sorted.
    EXPECT_EQ(readFile(file), "[General]\n"
                              "DefaultAlbum=Unknown\n"
                              "DefaultArtist=Unknown\n"
                              "DefaultEditor=Unknown\n"
                              "DefaultLanguage=31\n"
                              "FillFromLastSong=1\n"
                              "FollowPlayback=0\n"
                              "FontBold=0\n"
                              "FontItalic=0\n"
                              "FontName=Tahoma\n"
                              "FontSize=9\n"
                              "FontUnderline=0\n"
                              "Language=\n"
                              "LastFile=\n"
                              "LrclibServer=https://lrclib.net\n"
                              "Player=\n"
                              "Version=403\n"
                              "ViewPanel=1\n"
                              "ViewStatus=1\n"
                              "ViewWaveform=1\n"
                              "WindowGeometry=@ByteArray(geometry)\n"
                              "WordTiming=0\n");
    struct stat info = {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The umask is left as it is here, so the 0600 mode must come from the store itself.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the user's own file";
}

// Every field is moved off its default, with values an INI file has to quote or escape, and the
// whole Settings object must come back equal.
TEST(Settings, StoredValuesComeBack)
{
    TempFolder dir;
    Settings s;
    // Any bytes, also those an INI file must escape.
    s.windowGeometry = QByteArray("\x00\x01\xff[x]=,;\"\\ \n\r@", 16);
    s.viewPanel = false;
    s.viewStatus = false;
    s.followPlayback = true;
    s.wordTiming = true;
    s.viewWaveform = false;
    s.defaults.artist = u"Beyonc\u00E9, \"Live\"";
    s.defaults.album = u"  a \\ b; c = d  ";
    s.defaults.editor = u"";
    // 143 is the highest language index kept on reading; 144 reads as 0.
    s.defaults.language = 143;
    s.fillFromLastSong = false;
    // A family name that starts with "@Variant(" must not be read back as a QSettings variant.
    s.font.family = u"@Variant(0)";
    s.font.pointSize = 14;
    s.font.bold = true;
    s.font.italic = true;
    s.font.underline = true;
    // The path holds spaces, brackets and '#', which an INI line could mistake for syntax.
    s.lastFile = u"/home/me/My Lyrics/[x] a #b.lrc";
    s.player = u"vlc.instance4321";
    s.lrclibServer = u"http://127.0.0.1:8080/lyrics";
    s.language = u"zh_CN";
    ASSERT_EQ(storeTo(dir / "s.ini", s), std::nullopt);
    EXPECT_EQ(loadFrom(dir / "s.ini"), s);
}

// Integers are taken only as plain signed decimal text that fits in 32 bits; anything else leaves
// the field at its default. A language outside 0 to 143 reads as 0, while a language that is not a
// number keeps its default of 31. Text given as an unquoted comma list is refused, and the
// geometry is taken only in the @ByteArray form.
TEST(Settings, ReadRules)
{
    struct Row
    {
        const char *name;
        std::string lines;
        // Each check is a lambda without captures, converted to a plain function pointer.
        void (*check)(const Settings &);
    };
    const Row rows[] = {
        {"WholeNumberText", "Left=200\n", [](const Settings &s) { EXPECT_EQ(s.left, 200); }},
        {"Negative", "Top=-7\n", [](const Settings &s) { EXPECT_EQ(s.top, -7); }},
        {"NotANumber", "Left=abc\n", [](const Settings &s) { EXPECT_EQ(s.left, 10); }},
        {"Fraction", "Width=12.5\n", [](const Settings &s) { EXPECT_EQ(s.width, 600); }},
        {"Hexadecimal", "Width=0x10\n", [](const Settings &s) { EXPECT_EQ(s.width, 600); }},
        {"Beyond32Bits", "Height=4294967306\n",
         [](const Settings &s) { EXPECT_EQ(s.height, 380); }},
        {"EmptyInteger", "FontSize=\n", [](const Settings &s) { EXPECT_EQ(s.font.pointSize, 9); }},
        {"ListForInteger", "Left=1, 2\n", [](const Settings &s) { EXPECT_EQ(s.left, 10); }},
        {"LanguageAboveRange", "DefaultLanguage=144\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.language, 0); }},
        {"LanguageNegative", "DefaultLanguage=-1\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.language, 0); }},
        {"LanguageLast", "DefaultLanguage=143\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.language, 143); }},
        {"LanguageNotANumber", "DefaultLanguage=en\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.language, 31); }},
        {"PanelFive", "ViewPanel=5\n", [](const Settings &s) { EXPECT_TRUE(s.viewPanel); }},
        {"StatusZero", "ViewStatus=0\n", [](const Settings &s) { EXPECT_FALSE(s.viewStatus); }},
        {"TruthAsWord", "ViewStatus=false\nFontBold=true\n",
         [](const Settings &s) {
             // "false" and "true" are not integers, so both fields keep their defaults: status
             // stays true and bold stays false.
             EXPECT_TRUE(s.viewStatus);
             EXPECT_FALSE(s.font.bold);
         }},
        {"EmptyFontName", "FontName=\n", [](const Settings &s) { EXPECT_EQ(s.font.family, u""); }},
        {"DigitsAsText", "DefaultArtist=200\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.artist, u"200"); }},
        {"UnquotedListForText", "DefaultArtist=a, b\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.artist, u"Unknown"); }},
        {"QuotedText", "DefaultArtist=\"a, b\"\n",
         [](const Settings &s) { EXPECT_EQ(s.defaults.artist, u"a, b"); }},
        {"OtherSection", "[Other]\nLeft=5\n", [](const Settings &s) { EXPECT_EQ(s.left, 10); }},
        {"Geometry", "WindowGeometry=@ByteArray(\\0\\x1\\xffg)\n",
         [](const Settings &s) { EXPECT_EQ(s.windowGeometry, QByteArray("\0\1\xffg", 4)); }},
        {"GeometryAsText", "WindowGeometry=abc\n",
         [](const Settings &s) { EXPECT_TRUE(s.windowGeometry.isEmpty()); }},
        {"GeometryBesideOldBounds", "WindowGeometry=@ByteArray(g)\nLeft=5\n",
         [](const Settings &s) {
             // The old bounds are still read when a geometry is present beside them.
             EXPECT_EQ(s.windowGeometry, "g");
             EXPECT_EQ(s.left, 5);
         }},
        {"VersionIgnored", "Version=7\n", [](const Settings &s) { EXPECT_EQ(s, Settings{}); }},
        {"LastFileKept", "LastFile=/gone/song.lrc\n",
         [](const Settings &s) { EXPECT_EQ(s.lastFile, u"/gone/song.lrc"); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder dir;
        // A row that begins with '[' brings its own section; every other row is put under
        // [General], where QSettings keeps keys that have no group.
        const bool ownSection = row.lines.starts_with('[');
        writeFile(dir / "s.ini", (ownSection ? "" : "[General]\n") + row.lines);
        row.check(loadFrom(dir / "s.ini"));
    }
}

// A file from an earlier version is loaded and stored again. The store normalises ViewPanel 5 to
// 1, writes Version 403 whatever was read, cuts texts at a NUL and leaves out the old bounds.
TEST(Settings, TruthValuesVersionAndLastFileAreWrittenInTheirOwnForm)
{
    TempFolder dir;
    writeFile(dir / "s.ini",
              "[General]\nViewPanel=5\nVersion=7\nLeft=5\nTop=6\nWidth=700\nHeight=800\n");
    Settings s = loadFrom(dir / "s.ini");
    EXPECT_EQ(QRect(s.left, s.top, s.width, s.height), QRect(5, 6, 700, 800));
    // The string is 8 code units long with a NUL in the middle; only "cut" reaches the file.
    s.defaults.artist = std::u16string(u"cut\0here", 8); // a registry text ends at its NUL
    s.lastFile = u"songs/../songs/a.lrc";
    ASSERT_EQ(storeTo(dir / "s.ini", s), std::nullopt);
    const std::string file = readFile(dir / "s.ini");
    EXPECT_NE(file.find("\nViewPanel=1\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\nVersion=403\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\nDefaultArtist=cut\n"), std::string::npos) << file;
    // The bounds of earlier versions were read once; the window's geometry replaces them.
    for (const char *old : {"Left=", "Top=", "Width=", "Height="})
        EXPECT_EQ(file.find(old), std::string::npos) << file;

    // A name given relative to the folder the program was started in.
    const Settings back = loadFrom(dir / "s.ini");
    // Read back, the name is absolute against the current folder, with the "songs/.." step gone.
    EXPECT_EQ(QString::fromStdU16String(back.lastFile),
              QDir::currentPath() + QStringLiteral("/songs/a.lrc"));
}

// Each row is a file QSettings reports as a format error. Loading gives defaults; storing writes a
// complete file and keeps the old bytes as s.ini.damaged.
TEST(Settings, DamagedFileGivesDefaultsAndIsReplacedAtTheNextStore)
{
    const struct
    {
        const char *name;
        std::string bytes;
    } rows[] = {
        {"binary junk", std::string("\x00\xff\xfe\x01garbage\r\n\x00", 13)},
        {"a line that is no value", "[General]\nLeft=5\njunk\n"},
        {"cut off in a section name", "[General]\nLeft=5\n[Gen"},
        {"section name left open", "[General\nLeft=5\nTop=6\n"},
    };
    // The store either opens the file anew (the program) or goes on with the object that read
    // the damage, which QSettings leaves in its error state.
    for (const auto &row : rows) {
        // With sameObject true, the store goes through the object that read the damage and still
        // holds its error status.
        for (const bool sameObject : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (sameObject ? ", same object" : ""));
            TempFolder dir;
            const fs::path file = dir / "s.ini";
            writeFile(file, row.bytes);
            QSettings first(qPath(file), QSettings::IniFormat);
            Settings s = loadSettings(first);
            EXPECT_EQ(s, Settings{});

            // A nonempty geometry makes WindowGeometry count among the 21 keys checked below.
            s.windowGeometry = "geometry";
            ASSERT_EQ(sameObject ? storeSettings(first, s) : storeTo(file, s), std::nullopt);
            QSettings again(qPath(file), QSettings::IniFormat);
            EXPECT_EQ(again.status(), QSettings::NoError);
            // 21 is the full key set the first-run test lists.
            EXPECT_EQ(again.allKeys().size(), 21) << readFile(file);
            EXPECT_EQ(loadSettings(again), s);
            // Kept for the user: a hand edit gone wrong is not lost.
            EXPECT_EQ(readFile(dir / "s.ini.damaged"), row.bytes);
        }
    }
}

// After a good store, the folder is moved away and a plain file is put at its name, so the path
// can no longer be created. The store must fail with a message naming the file and leave the moved
// copy untouched.
TEST(Settings, FailedStoreNamesTheFileAndKeepsTheOldOne)
{
    TempFolder dir;
    const fs::path file = dir / "cfg" / "s.ini";
    Settings s;
    s.windowGeometry = "geometry";
    ASSERT_EQ(storeTo(file, s), std::nullopt);
    const std::string before = readFile(file);

    // The folder becomes a file: nothing can be written there any more.
    fs::rename(dir / "cfg", dir / "moved");
    writeFile(dir / "cfg", "not a folder");
    const auto error = storeTo(file, Settings{});
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(u"cfg/s.ini"), std::u16string::npos);
    EXPECT_EQ(readFile(dir / "moved" / "s.ini"), before);
}

// openUserSettings resolves the file under XDG_CONFIG_HOME on every call: with two different
// values it follows each in turn. Storing through one returned object and loading through a new
// one finds the same values.
TEST(Settings, TheUsersFileLivesInTheirConfigFolder)
{
    TempFolder dir;
    const char *saved = std::getenv("XDG_CONFIG_HOME");
    const std::optional<std::string> restore =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    for (const char *home : {"one", "two"}) {
        SCOPED_TRACE(home);
        ::setenv("XDG_CONFIG_HOME", (dir / home).c_str(), 1);
        Settings s;
        s.lastFile = u"/music/a.lrc";
        EXPECT_EQ(openUserSettings()->fileName(), qPath(dir / home / "Versanto/Versanto.ini"));
        EXPECT_EQ(storeSettings(*openUserSettings(), s), std::nullopt);
        EXPECT_EQ(loadSettings(*openUserSettings()), s);
    }
    // The variable is restored, or removed if it was unset at the start.
    if (restore)
        ::setenv("XDG_CONFIG_HOME", restore->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace versanto
