/*
 * Tests the registry-backed association against a .reg text file instead of the live registry.
 * Each Classes fixture gives the association a factory that opens a RegFileStore on that file, so
 * the file on disk is the only state the calls share. Tests seed the file with sections
 * beforehand, or read it back afterwards through defaultOf or plain text searches. Registration is
 * expected to point .lrc at the Cantabrel.Lyrics class and give that class its name, icon and
 * quoted open command. isRegistered must accept only that exact layout, and unregistering removes
 * whole key trees.
 */
#include "association/registry_file_type_association.h"
#include "settings/reg_file_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Quoted and followed by " \"%1\"", this path forms the open command the tests expect.
const fs::path kProgram = "C:\\Program Files\\Versanto\\Versanto.exe";
// Start of a .reg section header; the tests append a key path and the closing bracket.
const std::string kClasses = "[HKEY_CLASSES_ROOT\\";

struct Classes
{
    TempFolder dir;
    fs::path file = dir / "classes.reg";
    // Each time the association calls this factory, it gets a new store opened on file. The lambda
    // captures this, so the fixture must outlive the association.
    RegistryFileTypeAssociation association{[this] { return std::make_unique<RegFileStore>(file); },
                                            RegistryStore::Root::ClassesRoot};

    // A .reg file needs the REGEDIT4 line and a blank line first; an empty argument leaves a file
    // with only that header.
    void seed(const std::string &sections) { writeFile(file, "REGEDIT4\r\n\r\n" + sections); }
    // Reads the unnamed default value through a separate store. It returns the markers "(no key)"
    // or "(not text)", so a missing key or a non-text value shows up as a readable mismatch.
    std::u16string defaultOf(std::string_view key)
    {
        RegFileStore store(file);
        store.selectRoot(RegistryStore::Root::ClassesRoot);
        if (!store.openKey(key, false))
            return u"(no key)";
        return store.readText("").value_or(u"(not text)");
    }
};

TEST(RegistryFileTypeAssociation, RegisterWritesTheFourKeys)
{
    Classes classes;
    classes.association.registerFileType(kProgram);
    EXPECT_EQ(classes.defaultOf("\\.lrc"), u"Cantabrel.Lyrics");
    EXPECT_EQ(classes.defaultOf("\\Cantabrel.Lyrics"), u"Tagged Lyrics");
    EXPECT_EQ(classes.defaultOf("\\Cantabrel.Lyrics\\DefaultIcon"), kProgram.u16string());
    // Program path in quotes, then a space and "%1" in quotes.
    EXPECT_EQ(classes.defaultOf("\\Cantabrel.Lyrics\\Shell\\open\\command"),
              u"\"C:\\Program Files\\Versanto\\Versanto.exe\" \"%1\"");
    EXPECT_TRUE(classes.association.isRegistered(kProgram));
}

TEST(RegistryFileTypeAssociation, CheckFindsEveryBrokenForm)
{
    const std::string command = kClasses + "Cantabrel.Lyrics\\Shell\\open\\command]\r\n";
    // Inside the .reg text, backslashes are doubled and quotes escaped, so this stores the same
    // quoted command that the register test reads back.
    const std::string good =
        kClasses + ".lrc]\r\n@=\"Cantabrel.Lyrics\"\r\n\r\n" + command +
        "@=\"\\\"C:\\\\Program Files\\\\Versanto\\\\Versanto.exe\\\" \\\"%1\\\"\"\r\n";
    struct Row
    {
        const char *name;
        std::string sections;
        bool intact;
    };
    // Only the first row is intact. The others cover a missing key, another class, the class name
    // in another letter case (so the name comparison is case-sensitive), no default value, no
    // command, an unquoted path and another folder. Each broken row must become intact after
    // registerFileType.
    const Row rows[] = {
        {"Intact", good, true},
        {"NothingThere", "", false},
        {"OtherFileType", kClasses + ".lrc]\r\n@=\"Other.Lyrics\"\r\n", false},
        {"TypeNameInOtherCase",
         kClasses + ".lrc]\r\n@=\"cantabrel.lyrics\"\r\n\r\n" + command +
             "@=\"\\\"C:\\\\Program Files\\\\Versanto\\\\Versanto.exe\\\" \\\"%1\\\"\"\r\n",
         false},
        {"NoDefaultValue", kClasses + ".lrc]\r\n\"Content Type\"=\"text/plain\"\r\n", false},
        {"NoCommandKey", kClasses + ".lrc]\r\n@=\"Cantabrel.Lyrics\"\r\n", false},
        {"UnquotedProgramPath",
         kClasses + ".lrc]\r\n@=\"Cantabrel.Lyrics\"\r\n\r\n" + command +
             "@=\"C:\\\\Program Files\\\\Versanto\\\\Versanto.exe \\\"%1\\\"\"\r\n",
         false},
        {"OtherFolder",
         kClasses + ".lrc]\r\n@=\"Cantabrel.Lyrics\"\r\n\r\n" + command +
             "@=\"\\\"D:\\\\Old\\\\Versanto.exe\\\" \\\"%1\\\"\"\r\n",
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Classes classes;
        classes.seed(row.sections);
        EXPECT_EQ(classes.association.isRegistered(kProgram), row.intact);
        if (!row.intact) {
            classes.association.registerFileType(kProgram);
            EXPECT_TRUE(classes.association.isRegistered(kProgram));
        }
    }
}

TEST(RegistryFileTypeAssociation, DefaultValueOfAnotherTypeIsAnError)
{
    // Swaps the default value of each of these keys for a DWORD in turn; isRegistered must then
    // throw StoreError rather than return false.
    for (const char *key : {".lrc", "Cantabrel.Lyrics\\Shell\\open\\command"}) {
        SCOPED_TRACE(key);
        Classes classes;
        classes.association.registerFileType(kProgram);
        std::string file = readFile(classes.file);
        std::string header = kClasses + key + "]\r\n@=";
        size_t at = file.find(header);
        ASSERT_NE(at, std::string::npos) << file;
        size_t end = file.find("\r\n", at + header.size());
        // Replaces the text from just after "@=" to the end of that line. For example,
        // @="Cantabrel.Lyrics" becomes @=dword:00000001.
        file.replace(at + header.size(), end - at - header.size(), "dword:00000001");
        writeFile(classes.file, file);
        EXPECT_THROW(classes.association.isRegistered(kProgram), StoreError);
    }
}

// Registering overwrites only the default values it needs and keeps other values, subkeys and
// verbs. Unregistering then deletes the .lrc and Cantabrel.Lyrics trees with all of these, and
// leaves .txt alone.
TEST(RegistryFileTypeAssociation, RegisterKeepsOtherValuesAndRemoveTakesWholeTrees)
{
    Classes classes;
    classes.seed(kClasses +
                 ".lrc]\r\n@=\"Other.Lyrics\"\r\n\"Content Type\"=\"text/plain\"\r\n\r\n" +
                 kClasses + ".lrc\\OpenWithProgids]\r\n\"Other.Lyrics\"=\"\"\r\n\r\n" + kClasses +
                 "Cantabrel.Lyrics\\Shell\\edit\\command]\r\n@=\"notepad \\\"%1\\\"\"\r\n\r\n" +
                 kClasses + ".txt]\r\n@=\"txtfile\"\r\n");
    classes.association.registerFileType(kProgram);
    std::string file = readFile(classes.file);
    EXPECT_NE(file.find("\"Content Type\"=\"text/plain\""), std::string::npos) << file;
    EXPECT_NE(file.find(".lrc\\OpenWithProgids]"), std::string::npos) << file;
    EXPECT_NE(file.find("Shell\\edit\\command]"), std::string::npos) << file;

    classes.association.unregisterFileType();
    file = readFile(classes.file);
    // No ".lrc" text at all also shows that the OpenWithProgids subkey went with its parent.
    EXPECT_EQ(file.find(".lrc"), std::string::npos) << file;
    EXPECT_EQ(file.find("Cantabrel"), std::string::npos) << file;
    EXPECT_NE(file.find(".txt]\r\n@=\"txtfile\""), std::string::npos) << file;
    EXPECT_FALSE(classes.association.isRegistered(kProgram));
    classes.association.unregisterFileType(); // nothing there: no error either
}

// An .lrc key whose default names another class is kept as it is, while the Cantabrel.Lyrics tree
// is still removed.
TEST(RegistryFileTypeAssociation, RemoveLeavesAnExtensionThatAnotherProgramTookOver)
{
    Classes classes;
    classes.seed(kClasses + ".lrc]\r\n@=\"Other.Lyrics\"\r\n\r\n" + kClasses +
                 "Cantabrel.Lyrics\\DefaultIcon]\r\n@=\"x\"\r\n");
    classes.association.unregisterFileType();
    EXPECT_EQ(classes.defaultOf("\\.lrc"), u"Other.Lyrics");
    EXPECT_EQ(classes.defaultOf("\\Cantabrel.Lyrics"), u"(no key)");
}

TEST(RegistryFileTypeAssociation, PerUserClassesLiveBelowTheirOwnKey)
{
    TempFolder dir;
    fs::path file = dir / "user.reg";
    // With a subkey prefix, every key is written below Software\Classes under the current-user
    // root instead of directly under the root.
    RegistryFileTypeAssociation association([&] { return std::make_unique<RegFileStore>(file); },
                                            RegistryStore::Root::CurrentUser, "Software\\Classes");
    association.registerFileType(kProgram);
    EXPECT_TRUE(association.isRegistered(kProgram));
    EXPECT_NE(readFile(file).find("[HKEY_CURRENT_USER\\Software\\Classes\\.lrc]"),
              std::string::npos);
}

} // namespace
} // namespace versanto
