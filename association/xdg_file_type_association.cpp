// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/xdg_file_type_association.h"

#include "association/ascii_case.h"
#include "association/desktop_entry.h"
#include "association/file_type_association.h"
#include "association/mime_apps_list.h"
#include "core/file_writer.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The process environment, handed unchanged to each spawned cache tool.
extern char **environ;

namespace versanto {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLrcGlob = "*.lrc";

// The file's bytes; nullopt when there is no such file. A file that is there but cannot be
// read throws, so that a choice of the user's is never overwritten unseen.
std::optional<std::string> readExisting(const fs::path &path)
{
    std::error_code ec;
    auto status = fs::status(path, ec);
    // Only a missing path means "no file". Any other status, including one that could not be read,
    // falls through and throws unless it is a readable regular file.
    if (status.type() == fs::file_type::not_found)
        return std::nullopt;
    std::ifstream in;
    std::string bytes;
    if (!ec && fs::is_regular_file(status)) {
        in.open(path, std::ios::binary);
        try {
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const std::ios_base::failure &) {
            // A failure while copying marks the stream bad, so the check below reports it as
            // unreadable rather than returning partial bytes.
            in.setstate(std::ios::badbit);
        }
    }
    // A folder or other non-regular path never opens the stream, so it throws here too.
    if (!in.is_open() || in.bad())
        throw StoreError("Cannot read " + path.string() + ".");
    return bytes;
}

// Unreadable is treated like missing; used where a file outside the user's control must not stop
// the work.
std::optional<std::string> readQuietly(const fs::path &path)
{
    try {
        return readExisting(path);
    } catch (const StoreError &) {
        return std::nullopt;
    }
}

void writeText(const fs::path &path, const std::string &bytes)
{
    std::error_code ec;
    // The parent folders come first; if creating them fails, the write is not attempted and that
    // error is reported.
    fs::create_directories(path.parent_path(), ec);
    if (!ec)
        ec = writeFileAtomically(path, bytes);
    if (ec)
        throw StoreError("Cannot write " + path.string() + ": " + ec.message() + ".");
}

std::optional<fs::path> findTool(std::string_view name)
{
    const char *env = std::getenv("PATH");
    // An unset or empty PATH falls back to the standard binary folders.
    std::string_view path = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        size_t end = path.find(':');
        fs::path candidate = fs::path(path.substr(0, end)) / name;
        // Relative entries, including empty ones, are skipped, so the current folder is never
        // searched.
        if (candidate.is_absolute() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string_view::npos)
            return std::nullopt;
        path.remove_prefix(end + 1);
    }
}

// Runs the tool with the folder as its one argument, straight from an argument vector, so no
// shell ever sees a path. Its output is of no interest and its failure harms only a cache.
void runTool(std::string_view name, const fs::path &folder)
{
    auto tool = findTool(name);
    std::error_code ec;
    // A missing tool or target folder is silently skipped.
    if (!tool || !fs::is_directory(folder, ec))
        return;
    std::string program = tool->string();
    std::string argument = folder.string();
    char *argv[] = {program.data(), argument.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input, output and error all point at /dev/null so the tool can neither block on
    // input nor print.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        // Waits for the child, retrying when a signal interrupts the wait, so the tool has
        // finished and been reaped before the caller goes on. If the spawn fails, there is nothing
        // to wait for.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

// One matching glob line: its weight and the MIME type it names.
struct Glob
{
    int weight = 0;
    std::string type;
};

// Lines of globs2 ("weight:type:pattern[:flags]") or of the older globs ("type:pattern").
std::optional<Glob> lrcGlobIn(std::string_view contents, bool weighted)
{
    std::optional<Glob> best;
    while (!contents.empty()) {
        size_t end = contents.find('\n');
        std::string_view line = contents.substr(0, end);
        contents = end == std::string_view::npos ? std::string_view() : contents.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        // 50 is the weight given to every line of the unweighted globs file.
        Glob glob{50, {}};
        if (weighted) {
            size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                continue;
            // A weight that is not a number reads as 0.
            glob.weight = std::atoi(std::string(line.substr(0, colon)).c_str());
            line.remove_prefix(colon + 1);
        }
        size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        glob.type = std::string(line.substr(0, colon));
        std::string_view pattern = line.substr(colon + 1);
        // Any flags after a further colon are cut off before the pattern is compared.
        pattern = pattern.substr(0, pattern.find(':'));
        // The match ignores ASCII case, and a tie keeps the earlier line. With
        // "50:text/x-lrc:*.lrc" and "80:application/x-foo:*.LRC", the second wins.
        if (equalsIgnoringAsciiCase(pattern, kLrcGlob) && (!best || glob.weight > best->weight))
            best = glob;
    }
    return best;
}

} // namespace

XdgFileTypeAssociation::XdgFileTypeAssociation(XdgDirs dirs, bool refreshCaches)
    : m_dirs(std::move(dirs)), m_refreshCaches(refreshCaches)
{
}

std::string XdgFileTypeAssociation::desktopEntry(const fs::path &program, std::string_view mimeType)
{
    const std::string path = program.string();
    // Exec is the quoted, desktop-escaped program path followed by %f, which is the shape
    // isRegistered checks for.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Versanto\n"
           "GenericName=Lyrics Editor\n"
           "Comment=Tagged Lyrics\n"
           // The installed theme icon (hicolor's apps/versanto), which a program path is not.
           "Icon=versanto\n"
           "Exec=" +
           escapeDesktopString(quoteExecArgument(path)) +
           " %f\n"
           "Terminal=false\n"
           "MimeType=" +
           std::string(mimeType) +
           ";\n"
           "Categories=AudioVideo;Audio;\n";
}

std::string XdgFileTypeAssociation::mimePackage()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"text/x-lrc\">\n"
           "    <comment>Tagged Lyrics</comment>\n"
           "    <sub-class-of type=\"text/plain\"/>\n"
           "    <glob pattern=\"*.lrc\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

fs::path XdgFileTypeAssociation::ownPackage() const
{
    return m_dirs.dataHome / "mime" / "packages" / kPackageName;
}

fs::path XdgFileTypeAssociation::ownDesktopEntry() const
{
    return m_dirs.dataHome / "applications" / kDesktopId;
}

std::optional<std::string> XdgFileTypeAssociation::systemMimeType() const
{
    // Only the system folders: our own package in the user's folder does not count.
    std::optional<Glob> best;
    for (const fs::path &dir : m_dirs.dataDirs) {
        std::optional<Glob> found;
        // A folder's globs2 is preferred; the older globs file is read only when globs2 is missing
        // or unreadable.
        if (auto globs2 = readQuietly(dir / "mime" / "globs2"))
            found = lrcGlobIn(*globs2, true);
        else if (auto globs = readQuietly(dir / "mime" / "globs"))
            found = lrcGlobIn(*globs, false);
        // Across folders the highest weight wins, and on a tie the earlier folder in dataDirs
        // keeps it.
        if (found && (!best || found->weight > best->weight))
            best = found;
    }
    if (best)
        return best->type;
    return std::nullopt;
}

std::vector<fs::path> XdgFileTypeAssociation::userMimeAppsLists() const
{
    std::vector<fs::path> lists;
    for (const std::string &desktop : m_dirs.currentDesktops)
        lists.push_back(m_dirs.configHome / (desktop + "-mimeapps.list"));
    lists.push_back(m_dirs.configHome / "mimeapps.list");
    return lists;
}

std::optional<fs::path> XdgFileTypeAssociation::installedDesktopEntry(std::string_view id) const
{
    std::vector<fs::path> roots{m_dirs.dataHome};
    roots.insert(roots.end(), m_dirs.dataDirs.begin(), m_dirs.dataDirs.end());
    std::string nested(id);
    // Only the first dash is replaced: "a-b-c.desktop" is also looked for as a/b-c.desktop.
    if (size_t dash = nested.find('-'); dash != std::string::npos)
        nested[dash] = '/'; // "vendor-app.desktop" may live as vendor/app.desktop
    std::error_code ec;
    for (const fs::path &root : roots) {
        // In each root the plain name is tried before the nested one; roots go from the user's
        // data folder through dataDirs. Errors from the check count as "not there".
        for (const std::string &name : {std::string(id), nested}) {
            fs::path file = root / "applications" / name;
            if (fs::is_regular_file(file, ec))
                return file;
        }
    }
    return std::nullopt;
}

std::optional<std::string>
XdgFileTypeAssociation::defaultApplication(std::string_view mimeType) const
{
    // The lists in their order of precedence; within each, the first installed entry wins.
    std::vector<fs::path> folders{m_dirs.configHome};
    folders.insert(folders.end(), m_dirs.configDirs.begin(), m_dirs.configDirs.end());
    folders.push_back(m_dirs.dataHome / "applications");
    for (const fs::path &dir : m_dirs.dataDirs)
        folders.push_back(dir / "applications");

    for (const fs::path &folder : folders) {
        std::vector<fs::path> lists;
        for (const std::string &desktop : m_dirs.currentDesktops)
            lists.push_back(folder / (desktop + "-mimeapps.list"));
        lists.push_back(folder / "mimeapps.list");
        for (const fs::path &list : lists) {
            // The user's own lists must be readable; an unreadable system list is skipped.
            auto contents = folder == m_dirs.configHome ? readExisting(list) : readQuietly(list);
            if (!contents)
                continue;
            for (const std::string &id : defaultApplications(*contents, mimeType)) {
                // Ids named in a list but not installed are passed over in favour of the next.
                if (installedDesktopEntry(id))
                    return id;
            }
        }
    }
    return std::nullopt;
}

// Does nothing when cache refreshing is off. The desktop database is always refreshed; the MIME
// database only when asked.
void XdgFileTypeAssociation::refresh(bool mime) const
{
    if (!m_refreshCaches)
        return;
    if (mime)
        runTool("update-mime-database", m_dirs.dataHome / "mime");
    runTool("update-desktop-database", m_dirs.dataHome / "applications");
}

void XdgFileTypeAssociation::registerFileType(const fs::path &program)
{
    const auto systemType = systemMimeType();
    const std::string type = systemType.value_or(std::string(kOwnMimeType));
    std::error_code ec;
    // Taken before anything is written, so the final refresh knows whether the MIME package
    // changed.
    const bool hadPackage = fs::exists(ownPackage(), ec);
    if (!systemType) {
        // Our package is written, or rewritten, only while the system defines no type for *.lrc.
        writeText(ownPackage(), mimePackage());
    } else if (hadPackage) {
        // The system knows the type now; a second definition of *.lrc would only compete.
        fs::remove(ownPackage(), ec);
    }
    // The entry carries the chosen type, so it matches whichever definition is in force.
    writeText(ownDesktopEntry(), desktopEntry(program, type));

    for (const fs::path &list : userMimeAppsLists()) {
        // The general list is always written, and is created when missing. A desktop-specific list
        // is touched only if it exists and already names a default for the type. An unreadable
        // list throws and stops the rest.
        const bool general = list.filename() == "mimeapps.list";
        auto contents = readExisting(list);
        // A desktop's own list overrides the general one only where it names the type.
        if (!general && (!contents || defaultApplications(*contents, type).empty()))
            continue;
        writeText(list, withDefaultApplication(contents.value_or(""), type, kDesktopId));
    }
    // The MIME cache is rebuilt only when our package was written or removed.
    refresh(!systemType || hadPackage);
}

void XdgFileTypeAssociation::unregisterFileType()
{
    std::error_code ec;
    // remove reports true only when the file existed, which decides whether the MIME cache needs
    // rebuilding.
    const bool hadPackage = fs::remove(ownPackage(), ec);
    fs::remove(ownDesktopEntry(), ec);
    for (const fs::path &list : userMimeAppsLists()) {
        try {
            auto contents = readExisting(list);
            if (!contents)
                continue;
            std::string edited = withoutApplication(*contents, kDesktopId);
            // Lists that did not name our entry are left untouched on disk.
            if (edited != *contents)
                writeText(list, edited);
        } catch (const StoreError &) {
            // Removal reports nothing; what could not be changed stays.
        }
    }
    refresh(hadPackage);
}

std::optional<fs::path> XdgFileTypeAssociation::mimeSettingsFile() const
{
    return m_dirs.configHome / "mimeapps.list";
}

bool XdgFileTypeAssociation::isRegistered(const fs::path &program) const
{
    const auto systemType = systemMimeType();
    std::error_code ec;
    // Without a system type or our own package, no type for *.lrc exists to be associated.
    if (!systemType && !fs::exists(ownPackage(), ec))
        return false;
    const std::string type = systemType.value_or(std::string(kOwnMimeType));
    // Also fails when another application, or none, is the type's default; an unreadable user list
    // throws from here.
    if (defaultApplication(type) != kDesktopId)
        return false;
    auto entry = installedDesktopEntry(kDesktopId);
    if (!entry)
        return false;
    // The entry found may be in a system folder, not necessarily the one written by
    // registerFileType.
    auto contents = readExisting(*entry);
    auto exec = contents ? keyFileValue(*contents, "Desktop Entry", "Exec") : std::nullopt;
    if (!exec)
        return false;
    // Exactly the program, then the file: the same path in other letters or through a link
    // is another program as far as the check goes.
    auto args = splitExecLine(unescapeDesktopString(*exec));
    // For example, "/opt/v/versanto" registered as Exec "/opt/v/versanto" %f matches.
    // "/opt/v/../v/versanto" does not.
    return args && *args == std::vector<std::string>{program.string(), "%f"};
}

} // namespace versanto
