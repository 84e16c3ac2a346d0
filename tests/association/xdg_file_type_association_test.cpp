// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/desktop_entry.h"
#include "association/file_type_association.h"
#include "association/xdg_file_type_association.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Standard output of a program run from an argument vector.
std::string runCapture(std::vector<std::string> argv)
{
    // If the pipe cannot be made, the result is an empty string, the same as a program that
    // printed nothing.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    // In the child, stdout goes into the pipe and stderr to /dev/null. execv needs args[0] to be a
    // full path because it does not search PATH. If exec fails, _exit(127) leaves the pipe empty.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 2);
        ::close(pipeFds[0]);
        // argv is a by-value copy, so data() gives non-const pointers that stay valid until exec.
        std::vector<char *> args;
        for (std::string &arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // read only returns 0 once every write end is closed, which is why the parent closes its own
    // write end before this loop.
    std::string out;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    // The exit status is ignored; waitpid only reaps the child before returning.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Trims trailing newlines and spaces, so "competitor.desktop\n" becomes "competitor.desktop".
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// A home, user folders and a "system" all inside one temporary folder. The system folders
// already hold another handler for the type, named the default there, so that a default
// query can only name ours when our registration took effect.
struct Desktop
{
    TempFolder root;
    XdgDirs dirs;
    fs::path program;

    Desktop()
    {
        // Every folder points inside root, so the whole desktop is removed with the temporary
        // folder.
        dirs.configHome = root / "home/.config";
        dirs.dataHome = root / "home/.local/share";
        dirs.configDirs = {root / "etc/xdg"};
        dirs.dataDirs = {root / "usr/share"};
        fs::create_directories(dirs.dataHome);
        // The competing entry claims text/x-lrc with a high InitialPreference, and the system list
        // makes it the default.
        writeFile(root / "usr/share/applications/competitor.desktop",
                  "[Desktop Entry]\nType=Application\nName=Competitor\nExec=/bin/true %f\n"
                  "MimeType=text/x-lrc;\nInitialPreference=99\n");
        writeFile(root / "etc/xdg/mimeapps.list",
                  "[Default Applications]\ntext/x-lrc=competitor.desktop;\n");
        program = makeProgram(root / "bin");
    }

    // xdg-mime resolves the Exec program to decide that an entry is installed, so ours
    // must name a real executable.
    static fs::path makeProgram(const fs::path &folder)
    {
        // A file holding only a shebang line. owner_all replaces its permissions with read, write
        // and execute for the owner.
        fs::path path = folder / "versanto";
        writeFile(path, "#!/bin/sh\n");
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    // A clean environment makes xdg-mime take its generic, file-based path.
    std::string queryDefault(const std::string &type) const
    {
        // Returns a marker instead of running a missing program, so comparisons fail plainly
        // instead of running nothing.
        if (::access("/usr/bin/xdg-mime", X_OK) != 0)
            return "(no xdg-mime)";
        // env -i clears the inherited environment and sets only these variables. Only the first
        // entry of configDirs and dataDirs is passed on.
        return runCapture({"/usr/bin/env", "-i", "HOME=" + (root / "home").string(),
                           "XDG_CONFIG_HOME=" + dirs.configHome.string(),
                           "XDG_DATA_HOME=" + dirs.dataHome.string(),
                           "XDG_CONFIG_DIRS=" + dirs.configDirs[0].string(),
                           "XDG_DATA_DIRS=" + dirs.dataDirs[0].string(), "PATH=/usr/bin:/bin",
                           "/usr/bin/xdg-mime", "query", "default", type});
    }
};

TEST(XdgFileTypeAssociation, RegisterMakesOursTheDefaultAndRemoveRestores)
{
    if (::access("/usr/bin/xdg-mime", X_OK) != 0)
        GTEST_SKIP() << "xdg-utils is not installed";
    Desktop desktop;
    // Holds a comment, an added association and a default for another type. After unregistering,
    // the file must equal this text byte for byte.
    const std::string userList = "# kept\n[Added Associations]\ntext/plain=gedit.desktop;\n\n"
                                 "[Default Applications]\ntext/plain=gedit.desktop;\n";
    writeFile(desktop.dirs.configHome / "mimeapps.list", userList);
    XdgFileTypeAssociation association(desktop.dirs);

    // If the competitor were not already the default, a later "versanto.desktop" answer would
    // prove nothing.
    ASSERT_EQ(desktop.queryDefault("text/x-lrc"), "competitor.desktop") << "the setup must bite";
    EXPECT_FALSE(association.isRegistered(desktop.program));

    association.registerFileType(desktop.program);
    EXPECT_EQ(desktop.queryDefault("text/x-lrc"), "versanto.desktop");
    // The first 60 characters of the user's list must still appear after registering.
    EXPECT_NE(readFile(desktop.dirs.configHome / "mimeapps.list").find(userList.substr(0, 60)),
              std::string::npos)
        << "the user's other lines stay";
    EXPECT_TRUE(association.isRegistered(desktop.program));
    // The test system has no glob for .lrc, so registering writes its own type definition under
    // the user's data folder.
    EXPECT_TRUE(fs::exists(desktop.dirs.dataHome / "mime/packages/versanto-lrc.xml"));
    // globs2 is only checked when update-mime-database is installed, because only that tool builds
    // the file.
    if (::access("/usr/bin/update-mime-database", X_OK) == 0) {
        EXPECT_NE(readFile(desktop.dirs.dataHome / "mime/globs2").find("text/x-lrc:*.lrc"),
                  std::string::npos);
    }
    std::string entry = readFile(desktop.dirs.dataHome / "applications/versanto.desktop");
    EXPECT_NE(entry.find("\nComment=Tagged Lyrics\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=versanto\n"), std::string::npos) << entry;
    // A path without spaces appears unquoted, followed by %f.
    EXPECT_NE(entry.find("\nExec=" + desktop.program.string() + " %f\n"), std::string::npos)
        << entry;

    association.unregisterFileType();
    EXPECT_EQ(desktop.queryDefault("text/x-lrc"), "competitor.desktop");
    EXPECT_EQ(readFile(desktop.dirs.configHome / "mimeapps.list"), userList);
    EXPECT_FALSE(fs::exists(desktop.dirs.dataHome / "applications/versanto.desktop"));
    EXPECT_FALSE(fs::exists(desktop.dirs.dataHome / "mime/packages/versanto-lrc.xml"));
    EXPECT_FALSE(association.isRegistered(desktop.program));
}

TEST(XdgFileTypeAssociation, CheckAsksForTheExactProgramAndAnInstalledEntry)
{
    Desktop desktop;
    XdgFileTypeAssociation association(desktop.dirs, false);
    association.registerFileType(desktop.program);
    ASSERT_TRUE(association.isRegistered(desktop.program));

    struct Row
    {
        const char *name;
        fs::path program;
    };
    // The check compares the program path as given: another folder, another letter case, and the
    // same file reached through "./" all fail.
    const Row others[] = {
        {"OtherFolder", desktop.root / "elsewhere/versanto"},
        {"OtherCase", desktop.root / "bin/Versanto"},
        {"SpelledWithDot", desktop.root / "bin/./versanto"},
    };
    for (const Row &row : others) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(association.isRegistered(row.program));
    }

    // The user picks the other program again in the file manager.
    writeFile(desktop.dirs.configHome / "mimeapps.list",
              "[Default Applications]\ntext/x-lrc=competitor.desktop;versanto.desktop;\n");
    // Our entry still appears in the list but not first, and that counts as not registered;
    // registering again must restore it.
    EXPECT_FALSE(association.isRegistered(desktop.program));
    association.registerFileType(desktop.program);
    EXPECT_TRUE(association.isRegistered(desktop.program));

    // A desktop's own list outranks the general one, so registering fixes it there too.
    desktop.dirs.currentDesktops = {"gnome"};
    // A list named after the current desktop outranks mimeapps.list. onGnome is built after
    // currentDesktops is set, so it sees this list.
    writeFile(desktop.dirs.configHome / "gnome-mimeapps.list",
              "[Default Applications]\ntext/x-lrc=competitor.desktop;\n");
    XdgFileTypeAssociation onGnome(desktop.dirs, false);
    EXPECT_FALSE(onGnome.isRegistered(desktop.program));
    onGnome.registerFileType(desktop.program);
    EXPECT_TRUE(onGnome.isRegistered(desktop.program));

    // Deleting the type definition alone is enough to make the check fail.
    fs::remove(desktop.dirs.dataHome / "mime/packages/versanto-lrc.xml");
    EXPECT_FALSE(onGnome.isRegistered(desktop.program)) << "the type is no longer defined";
}

TEST(XdgFileTypeAssociation, PathWithSpacesAndQuotesRoundTripsThroughExec)
{
    Desktop desktop;
    // A folder name with spaces, double quotes, a dollar sign and an apostrophe tests the Exec
    // quoting.
    fs::path program = Desktop::makeProgram(desktop.root / "My \"Lyrics\" $App's");
    XdgFileTypeAssociation association(desktop.dirs, false);
    association.registerFileType(program);
    EXPECT_TRUE(association.isRegistered(program));
    // The text up to the first space must not count as the registered program.
    EXPECT_FALSE(association.isRegistered(desktop.root / "My"));

    fs::path file = desktop.dirs.dataHome / "applications/versanto.desktop";
    std::string entry = readFile(file);
    // Unescaping the raw Exec value and splitting it must give back exactly the program path and
    // %f.
    auto exec = keyFileValue(entry, "Desktop Entry", "Exec");
    ASSERT_TRUE(exec);
    EXPECT_EQ(splitExecLine(unescapeDesktopString(*exec)),
              (std::vector<std::string>{program.string(), "%f"}));
    // Runs only if the validator is installed; any output from it fails the test.
    if (::access("/usr/bin/desktop-file-validate", X_OK) == 0) {
        // The validator prints nothing for a valid entry.
        EXPECT_EQ(runCapture({"/usr/bin/desktop-file-validate", file.string()}), "") << entry;
    }
}

TEST(XdgFileTypeAssociation, UsesTheSystemTypeWhenTheMimeDatabaseHasOne)
{
    Desktop desktop;
    // Lines have the form weight:type:pattern. The test expects the uppercase *.LRC pattern to
    // supply the type for .lrc.
    writeFile(desktop.root / "usr/share/mime/globs2",
              "# comment\n50:text/plain:*.txt\n40:application/x-lyrics-test:*.LRC\n");
    XdgFileTypeAssociation association(desktop.dirs, false);
    EXPECT_EQ(association.mimeType(), "application/x-lyrics-test");
    association.registerFileType(desktop.program);
    // When the system already defines the type, no package file is written, and both the entry and
    // the user's list use the system's type name.
    EXPECT_FALSE(fs::exists(desktop.dirs.dataHome / "mime/packages/versanto-lrc.xml"));
    EXPECT_NE(readFile(desktop.dirs.dataHome / "applications/versanto.desktop")
                  .find("\nMimeType=application/x-lyrics-test;\n"),
              std::string::npos);
    EXPECT_NE(readFile(desktop.dirs.configHome / "mimeapps.list")
                  .find("application/x-lyrics-test=versanto.desktop;"),
              std::string::npos);
    EXPECT_TRUE(association.isRegistered(desktop.program));
}

TEST(XdgFileTypeAssociation, UnreadableUserListFailsInsteadOfBeingOverwritten)
{
    Desktop desktop;
    // A directory where the list file should be makes reading it fail. Both register and check
    // must throw, the directory must survive, and unregistering must not throw.
    fs::create_directories(desktop.dirs.configHome / "mimeapps.list");
    XdgFileTypeAssociation association(desktop.dirs, false);
    EXPECT_THROW(association.registerFileType(desktop.program), StoreError);
    EXPECT_THROW(association.isRegistered(desktop.program), StoreError);
    EXPECT_TRUE(fs::is_directory(desktop.dirs.configHome / "mimeapps.list"));
    association.unregisterFileType(); // reports nothing
}

} // namespace
} // namespace versanto
