/*
 * Tests a registry-style settings store kept in a REGEDIT4 text file: how values read by type, how
 * key paths open and delete, which texts survive a write and a read back, what a rewrite keeps,
 * and how damaged, unreadable or linked files are handled. Each test works in its own TempFolder.
 * It either seeds a file with writeFile and reads it through a store, or writes through a store,
 * calls commit and then inspects the file with readFile or with a second store. RegistryTree is
 * used directly only where a value type has to be grown that the store itself cannot write. Tests
 * share nothing but the files they make and the environment variables the last test changes and
 * restores.
 */
#include "settings/reg_file_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Key path under the Users root that most tests open; seeded files spell it as a section under
// HKEY_USERS.
constexpr std::string_view kKey = ".DEFAULT\\Software\\Morvale\\Versanto";

// Selects the root before opening the key, since the path is taken relative to that root; passing
// true creates the key when the file lacks it, so writes work on an empty or missing file.
RegFileStore openSettingsKey(const fs::path &file)
{
    RegFileStore store(file);
    store.selectRoot(RegistryStore::Root::Users);
    store.openKey(kKey, true);
    return store;
}

// A read gives nullopt when the value's type does not fit. A dword, and a hex(4) of exactly four
// bytes, read as signed 32-bit integers, so ffffffff reads as -1. A two-byte hex(4), plain binary
// and multi-string values read as neither integer nor text.
TEST(RegFileStore, ReadRulesFollowTheValueType)
{
    TempFolder dir;
    // One value of each form the parser accepts, with the CRLF line ends these files use.
    writeFile(dir / "s.reg",
              "REGEDIT4\r\n\r\n[HKEY_USERS\\.DEFAULT\\Software\\Morvale\\Versanto]\r\n"
              "\"Dword\"=dword:0000000a\r\n"
              "\"Negative\"=dword:ffffffff\r\n"
              "\"Five\"=dword:00000005\r\n"
              "\"Digits\"=\"200\"\r\n"
              "\"Empty\"=\"\"\r\n"
              "\"Expand\"=hex(2):25,48,4f,4d,45,25,00,78,00\r\n"
              "\"DwordAsHex\"=hex(4):0b,00,00,00\r\n"
              "\"ShortDword\"=hex(4):0b,00\r\n"
              "\"Binary\"=hex:0a,00,00,00\r\n"
              "\"Multi\"=hex(7):61,00,62,00,00\r\n"
              "\"Ansi\"=hex(1):5a,6f,eb,00\r\n");
    RegFileStore store = openSettingsKey(dir / "s.reg");
    // Had any line failed to parse, the store would be empty and every row below would fail for
    // that reason alone.
    ASSERT_FALSE(store.wasDamaged());

    // In integer and text, nullopt is the expected result of readInteger or readText for a value
    // that is missing or of another type.
    struct Row
    {
        const char *name;
        std::optional<std::int32_t> integer;
        std::optional<std::u16string> text;
    };
    const Row rows[] = {
        {"Dword", 10, std::nullopt},
        {"dWORD", 10, std::nullopt}, // names ignore letter case, as the registry's do
        {"Negative", -1, std::nullopt},
        {"Five", 5, std::nullopt},
        {"Digits", std::nullopt, u"200"}, // a text holding digits is no integer
        {"Empty", std::nullopt, u""},
        {"Expand", std::nullopt, u"%HOME%"}, // not expanded, cut at the first NUL
        {"DwordAsHex", 11, std::nullopt},
        {"ShortDword", std::nullopt, std::nullopt},
        {"Binary", std::nullopt, std::nullopt},
        {"Multi", std::nullopt, std::nullopt},
        {"Ansi", std::nullopt, u"Zo\u00EB"}, // not UTF-8: the old 8-bit code page
        {"Absent", std::nullopt, u""},       // absent text reads empty without failing
    };
    // SCOPED_TRACE puts the row's name into each failure message raised inside the loop.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(store.readInteger(row.name), row.integer);
        EXPECT_EQ(store.readText(row.name), row.text);
    }

    // The Def helpers return the default wherever the typed read gives nothing: "Digits" holds
    // text, so the integer read falls back to 10.
    EXPECT_EQ(readIntegerDef(store, "Digits", 10), 10);
    EXPECT_EQ(readIntegerDef(store, "Absent", 10), 10);
    // Any nonzero integer counts as true; 5 reads true although the default is false.
    EXPECT_TRUE(readBoolDef(store, "Five", false));
    // "Digits" is text and not an integer, so the bool falls back to its default of true.
    EXPECT_TRUE(readBoolDef(store, "Digits", true));
    EXPECT_EQ(readStringDef(store, "Absent", u"Unknown"), u"Unknown");
    // readText gives u"" for both "Empty" and "Absent", yet readStringDef tells them apart: a
    // stored empty text wins over the default.
    EXPECT_EQ(readStringDef(store, "Empty", u"Unknown"), u"");
    EXPECT_EQ(readStringDef(store, "Dword", u"Unknown"), u"Unknown");
}

// A path that begins with a backslash starts at the selected root; any other path starts at the
// current key. With create true, openKey makes every missing level. With no key open, reads come
// back empty and writes throw StoreError.
TEST(RegFileStore, KeysOpenByTheRegistryPathRules)
{
    TempFolder dir;
    RegFileStore store(dir / "s.reg");
    store.selectRoot(RegistryStore::Root::ClassesRoot);

    EXPECT_EQ(store.readText("x"), u"") << "no key open reads empty";
    EXPECT_EQ(store.readInteger("x"), std::nullopt);
    EXPECT_THROW(store.writeText("x", u"y"), StoreError);

    // With create false, a key that does not exist yields false.
    EXPECT_FALSE(store.openKey("\\.lrc", false));
    // One call creates all four levels, and the last of them becomes the current key.
    ASSERT_TRUE(store.openKey("\\Cantabrel.Lyrics\\Shell\\open\\command", true));
    // The empty name addresses the key's default value, written as @ in the file.
    store.writeText("", u"cmd");
    ASSERT_TRUE(store.openKey("\\Cantabrel.Lyrics", false));
    // Relative to the current key, and case-blind.
    ASSERT_TRUE(store.openKey("SHELL\\Open\\Command", false));
    EXPECT_EQ(store.readText(""), u"cmd");
    EXPECT_FALSE(store.openKey("\\Missing", false));
    EXPECT_EQ(store.readText(""), u"cmd") << "a failed open keeps the current key";
    // A doubled backslash makes an empty path part, which is refused even when creating.
    EXPECT_FALSE(store.openKey("\\a\\\\b", true)) << "empty path part";

    // Deleting takes every subkey along with the key. A second delete of the same path finds
    // nothing and returns false.
    EXPECT_TRUE(store.deleteKey("\\Cantabrel.Lyrics"));
    EXPECT_FALSE(store.openKey("\\Cantabrel.Lyrics\\Shell", false)) << "subkeys go too";
    // The store still points at the command key, which no longer exists, so writing through it
    // throws.
    EXPECT_THROW(store.writeText("", u"lost"), StoreError) << "the current key was deleted";
    EXPECT_FALSE(store.deleteKey("\\Cantabrel.Lyrics"));
}

// Each text is written, committed and read back by a second store opened on the same file. The raw
// file is then searched for the escaped forms.
TEST(RegFileStore, TextsRoundTripThroughTheFile)
{
    struct Row
    {
        const char *name;
        std::u16string text;
    };
    // Rows cover backslash and quote escaping, a backslash just before the closing quote,
    // non-ASCII text up to a character that needs a UTF-16 surrogate pair, line breaks, and a tab.
    // The tab must go into the file raw, because a \t escape marks the file damaged.
    const Row rows[] = {
        {"Plain", u"Unknown"},
        {"Backslash", u"C:\\Music\\song.lrc"},
        {"Quotes", u"say \"hi\""},
        {"QuoteBackslashEnd", u"ends with \\"},
        {"Empty", u""},
        {"NonAscii", u"Zo\u00EB \u2603 \U0001D11E"},
        {"LineBreaks", u"one\r\ntwo\nthree"},
        {"Tab", u"a\tb"},
    };
    TempFolder dir;
    {
        // The first store goes out of scope before the second opens the file, so only what commit
        // wrote can be read back.
        RegFileStore store = openSettingsKey(dir / "s.reg");
        for (const Row &row : rows)
            store.writeText(row.name, row.text);
        // INT32_MIN has only the sign bit set, so it must come back as dword:80000000 and read as
        // negative.
        store.writeInteger("Min", INT32_MIN);
        store.commit();
    }
    RegFileStore store = openSettingsKey(dir / "s.reg");
    // Printing the file in the message shows which line failed to parse.
    ASSERT_FALSE(store.wasDamaged()) << readFile(dir / "s.reg");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(store.readText(row.name), row.text);
    }
    EXPECT_EQ(store.readInteger("Min"), INT32_MIN);

    std::string file = readFile(dir / "s.reg");
    // The file doubles each backslash and writes a quote as backslash-quote; the C++ literal
    // doubles every backslash once more.
    EXPECT_NE(file.find("\"Backslash\"=\"C:\\\\Music\\\\song.lrc\"\r\n"), std::string::npos)
        << file;
    EXPECT_NE(file.find("\"Quotes\"=\"say \\\"hi\\\"\"\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\"Min\"=dword:80000000\r\n"), std::string::npos) << file;
}

// The seeded key holds multi-string, binary, expand and 8-bit text values that the store only
// reads, plus a second key. Rewriting one value must leave all of these byte for byte and in their
// order, with "Left" kept in its place after them.
TEST(RegFileStore, RewriteKeepsValuesOfOtherTypesAndOtherKeys)
{
    TempFolder dir;
    const std::string foreign = "\"Multi\"=hex(7):61,00,62,00,00,00\r\n"
                                "\"Blob\"=hex:de,ad,be,ef\r\n"
                                "\"Path\"=hex(2):25,48,4f,4d,45,25,00\r\n"
                                "\"Odd\"=hex(1):41,42\r\n";
    writeFile(dir / "s.reg",
              "REGEDIT4\r\n\r\n[HKEY_USERS\\.DEFAULT\\Software\\Morvale\\Versanto]\r\n" + foreign +
                  "\"Left\"=\"200\"\r\n\r\n[HKEY_CURRENT_USER\\Other]\r\n@=\"kept\"\r\n");
    {
        RegFileStore store = openSettingsKey(dir / "s.reg");
        // "Left" changes from text "200" to a dword and stays where it was.
        store.writeInteger("Left", 10);
        store.commit();
    }
    std::string file = readFile(dir / "s.reg");
    EXPECT_NE(file.find(foreign + "\"Left\"=dword:0000000a\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Other]\r\n@=\"kept\"\r\n"), std::string::npos) << file;
}

TEST(RegFileStore, LongBinaryValuesWrapAndComeBack)
{
    TempFolder dir;
    std::string bytes;
    // i runs from 0 to 299 as char, so the byte values wrap after 255 and include NUL.
    for (int i = 0; i < 300; ++i)
        bytes += static_cast<char>(i);
    // The seed needs no blank line after the header, and short key and value names are enough
    // here.
    writeFile(dir / "seed.reg", "REGEDIT4\r\n[HKEY_USERS\\K]\r\n\"B\"=hex:00\r\n");
    {
        // Only the file carries foreign types in, so seed one and grow it through the tree.
        auto tree = RegistryTree::parse(readFile(dir / "seed.reg"));
        ASSERT_TRUE(tree);
        // Replacing "B" with 300 bytes makes a list far too long for one line.
        tree->setValue("HKEY_USERS\\K", "B", {kRegBinary, bytes});
        writeFile(dir / "s.reg", tree->format());
    }
    std::string file = readFile(dir / "s.reg");
    // A wrapped list ends its line with ",\" and carries on, indented by two spaces, after CRLF.
    EXPECT_NE(file.find(",\\\r\n  "), std::string::npos) << "long lists continue on the next line";
    auto again = RegistryTree::parse(file);
    ASSERT_TRUE(again);
    // The lookup uses "k" and "b" for the "K" and "B" that were written; key paths and names match
    // whatever their letter case.
    ASSERT_NE(again->value("HKEY_USERS\\k", "b"), nullptr);
    EXPECT_EQ(again->value("HKEY_USERS\\k", "b")->data, bytes);
}

// Each row holds bytes the parser must reject as a whole. The store then reads as empty, a write
// and commit succeed, the new file parses cleanly, and the rejected bytes are kept beside it under
// a .damaged suffix.
TEST(RegFileStore, DamagedFileGivesAnEmptyStoreAndIsReplacedOnCommit)
{
    struct Row
    {
        const char *name;
        std::string bytes;
    };
    const std::string head = "REGEDIT4\r\n[HKEY_USERS\\.DEFAULT\\Software\\Morvale\\Versanto]\r\n";
    // A file must begin with the REGEDIT4 header; the version 5.00 header is refused. Values need
    // a section and quoted names, a dword needs at most eight hex digits, and only the known
    // escapes are accepted. Nothing may follow a closing quote, and a continuation may not run
    // past the end of the file. Deletion forms, empty path parts, binary bytes and an empty file
    // are all refused.
    const Row rows[] = {
        {"NoHeader", "[HKEY_USERS\\.DEFAULT]\r\n\"Left\"=dword:00000001\r\n"},
        {"OtherHeader", "Windows Registry Editor Version 5.00\r\n"},
        {"Garbage", head + "Left=1\r\n"},
        {"ValueOutsideSection", "REGEDIT4\r\n\"Left\"=dword:00000001\r\n"},
        {"BadDword", head + "\"Left\"=dword:xyz\r\n"},
        {"LongDword", head + "\"Left\"=dword:000000001\r\n"},
        {"UnterminatedText", head + "\"Name\"=\"abc\r\n"},
        {"UnknownEscape", head + "\"Name\"=\"a\\tb\"\r\n"},
        {"TrailingJunk", head + "\"Name\"=\"a\" b\r\n"},
        {"BadHexByte", head + "\"B\"=hex:0g\r\n"},
        {"HexContinuesPastEnd", head + "\"B\"=hex:01,\\\r\n"},
        {"DeletionLine", head + "\"Left\"=-\r\n"},
        {"DeletedKey", "REGEDIT4\r\n[-HKEY_USERS\\X]\r\n"},
        {"EmptyPathPart", "REGEDIT4\r\n[HKEY_USERS\\\\X]\r\n"},
        {"Binary", std::string("\x00\xff\x10REGEDIT4", 11)},
        {"Empty", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder dir;
        writeFile(dir / "s.reg", row.bytes);
        RegFileStore store = openSettingsKey(dir / "s.reg");
        EXPECT_TRUE(store.wasDamaged());
        // Even rows whose "Left" line looks valid come back empty, since a damaged file gives no
        // values at all.
        EXPECT_EQ(readIntegerDef(store, "Left", 10), 10);
        store.writeInteger("Left", 3);
        store.commit();
        RegFileStore again = openSettingsKey(dir / "s.reg");
        EXPECT_FALSE(again.wasDamaged());
        EXPECT_EQ(again.readInteger("Left"), 3);
        EXPECT_EQ(readFile(dir / "s.reg.damaged"), row.bytes) << "the damaged file is kept";
    }
}

// Forms a hand edit may bring are accepted.
TEST(RegFileStore, AcceptsHandEditedForms)
{
    // LF line ends, a BOM, comments, blank lines, spaces around '=' and a repeated section.
    TempFolder dir;
    writeFile(dir / "s.reg",
              "\xEF\xBB\xBFREGEDIT4\n; mine\n\n[HKEY_USERS\\.DEFAULT\\Software\\Morvale\\"
              "Versanto]\n\"Left\" = dword:1f\n[HKEY_USERS\\.default\\software\\morvale\\"
              "versanto]\n\"Top\"=hex(4):02,\\\n   00,00,00\n");
    RegFileStore store = openSettingsKey(dir / "s.reg");
    EXPECT_FALSE(store.wasDamaged());
    // Dword digits are hexadecimal and need not be eight wide: 1f is 31.
    EXPECT_EQ(store.readInteger("Left"), 31);
    // The section repeated in lower case adds to the same key. The continuation is joined, and
    // 02,00,00,00 read little-endian is 2.
    EXPECT_EQ(store.readInteger("Top"), 2);
}

// A folder in the file's place cannot be read, so the store counts as damaged and starts empty.
TEST(RegFileStore, UnreadableFileGivesAnEmptyStore)
{
    TempFolder dir;
    fs::create_directories(dir / "s.reg" / "inside");
    RegFileStore store = openSettingsKey(dir / "s.reg");
    EXPECT_TRUE(store.wasDamaged());
    EXPECT_EQ(readIntegerDef(store, "Left", 10), 10);
    store.writeInteger("Left", 1);
    // A folder in the file's place cannot be replaced: the failure is reported, nothing left.
    EXPECT_THROW(store.commit(), StoreError);
    EXPECT_TRUE(fs::is_directory(dir / "s.reg" / "inside"));
    // The temp folder still holds exactly one entry, the folder itself, so the failed commit left
    // neither a temporary file nor a .damaged copy behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // The superuser ignores mode bits, so the unreadable-file case cannot be produced and the rest
    // is skipped.
    if (::getuid() == 0)
        GTEST_SKIP() << "root reads files whatever their mode";
    writeFile(dir / "t.reg", "REGEDIT4\r\n[HKEY_USERS\\.DEFAULT\\Software\\Morvale\\Versanto]\r\n"
                             "\"Left\"=dword:00000005\r\n");
    // A valid file whose mode forbids reading is also treated as damaged.
    fs::permissions(dir / "t.reg", fs::perms::none);
    EXPECT_TRUE(openSettingsKey(dir / "t.reg").wasDamaged());
}

TEST(RegFileStore, CommitReplacesTheFileWholeWithOwnerOnlyMode)
{
    TempFolder dir;
    fs::path file = dir / "versanto" / "settings.reg";
    // A zero umask means the modes checked below come from the store alone. umask returns the
    // previous mask, which is restored after the first commit.
    mode_t old = ::umask(0);
    {
        RegFileStore store = openSettingsKey(file);
        store.writeInteger("Left", 1);
        store.commit(); // creates the folder too
    }
    ::umask(old);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

    // The mode is widened by hand; the second commit must bring it back to owner read and write
    // only.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    // The stream opens the file before the second commit. If the file is replaced rather than
    // rewritten, the stream still reads the first contents.
    std::ifstream reader(file, std::ios::binary); // a reader holding the old file
    {
        RegFileStore store = openSettingsKey(file);
        store.writeInteger("Left", 2);
        store.commit();
    }
    std::string seen{std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()};
    EXPECT_NE(seen.find("\"Left\"=dword:00000001"), std::string::npos)
        << "the old file must be replaced, not rewritten in place";
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The folder's single entry is settings.reg itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1)
        << "no temporary file left behind";
}

// Commit writes through a symbolic link to its target and leaves the link in place as a link.
TEST(RegFileStore, CommitThroughASymbolicLinkReplacesItsTarget)
{
    TempFolder dir;
    writeFile(dir / "dotfiles" / "settings.reg", "REGEDIT4\r\n");
    fs::create_directories(dir / "config");
    fs::create_symlink(dir / "dotfiles" / "settings.reg", dir / "config" / "settings.reg");
    RegFileStore store = openSettingsKey(dir / "config" / "settings.reg");
    store.writeInteger("Left", 7);
    store.commit();
    EXPECT_TRUE(fs::is_symlink(dir / "config" / "settings.reg"));
    EXPECT_NE(readFile(dir / "dotfiles" / "settings.reg").find("dword:00000007"),
              std::string::npos);
}

// userSettingsFile takes $XDG_CONFIG_HOME when it is an absolute path and otherwise $HOME/.config,
// then appends the program's folder and file name.
TEST(RegFileStore, UserSettingsFileFollowsXdgConfigHome)
{
    // getenv's pointer may not survive setenv, so the saved value is copied into a string before
    // any change.
    const char *saved = std::getenv("XDG_CONFIG_HOME");
    std::string restore = saved ? saved : "";
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    // An absolute XDG_CONFIG_HOME is used as it stands.
    EXPECT_EQ(RegFileStore::userSettingsFile(), fs::path("/tmp/cfg/versanto/settings.reg"));
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    ::setenv("HOME", "/home/someone", 1);
    // The relative XDG_CONFIG_HOME set just before is ignored in favour of $HOME/.config.
    EXPECT_EQ(RegFileStore::userSettingsFile(),
              fs::path("/home/someone/.config/versanto/settings.reg"));
    ::setenv("HOME", home.c_str(), 1);
    // HOME is put back first; XDG_CONFIG_HOME is restored, or removed again if it was unset at the
    // start.
    if (saved)
        ::setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace versanto
