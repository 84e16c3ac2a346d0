// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/recovery_store.h"

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;
using testing_support::writeBytes;

// A document holding what a file name, a text and the fields can hold at their oddest.
RecoveryCopy oddCopy()
{
    RecoveryCopy copy;
    copy.fileName = fs::path("/lyrics/\xff odd name\n.lrc"); // not UTF-8, with a line break
    copy.encoding = {TextEncoding::Kind::Utf16BE, true};
    copy.lineEnd = LineEnd::Lf;
    copy.title = u"Title \xD800 lone";
    copy.artist = u"Art\u00e9ist";
    copy.album = u"";
    copy.editor = u"\u7DE8\u8005";
    copy.language = 143;
    copy.offsetText = u"-250";
    copy.text = std::u16string(u"[00:01.00]One\r\n\0Two 7 \r\n", 24) + u"\U0001F3B5\r\n";
    copy.diskStamp = DiskStamp{true, 1234, -5};
    copy.keptAt = 1'800'000'000;
    return copy;
}

TEST(RecoveryCopy, PutsBackEverythingItKept)
{
    const RecoveryCopy kept = oddCopy();
    const std::optional<RecoveryCopy> parsed = RecoveryCopy::parse(kept.serialize());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->diskStamp, kept.diskStamp);
    EXPECT_EQ(parsed->keptAt, kept.keptAt);

    MemoryTextBuffer buffer;
    Document document(buffer);
    document.startFresh();
    parsed->restoreInto(document);
    EXPECT_TRUE(buffer.isModified());
    EXPECT_TRUE(document.hasUnsavedChanges());
    const RecoveryCopy again = RecoveryCopy::of(document, kept.diskStamp, kept.keptAt);
    EXPECT_EQ(again.serialize(), kept.serialize());
    EXPECT_EQ(document.currentFileName(), kept.fileName);
    EXPECT_EQ(buffer.text(), kept.text);
}

// A copy cut short anywhere (a full disk, a crash of the system) is refused, never half read.
TEST(RecoveryCopy, RefusesWhatItDidNotWriteWhole)
{
    const std::string whole = oddCopy().serialize();
    for (std::size_t length = 0; length < whole.size(); ++length)
        ASSERT_FALSE(RecoveryCopy::parse(std::string_view(whole).substr(0, length))) << length;
    RecoveryCopy unnamed;
    unnamed.diskStamp.reset();
    EXPECT_TRUE(RecoveryCopy::parse(unnamed.serialize()));
    EXPECT_FALSE(RecoveryCopy::parse("[ti:Song]\r\nFirst\r\n"));
}

class Store : public testing::Test
{
protected:
    fs::path recovery() const { return folder / "state" / "recovery"; }
    RecoveryCopy copyKeptAt(std::int64_t when)
    {
        RecoveryCopy copy = oddCopy();
        copy.keptAt = when;
        return copy;
    }

    ScratchFolder folder;
};

TEST_F(Store, KeepsOneFilePerProcessForItsOwnerOnly)
{
    RecoveryStore store(recovery(), 4242);
    ASSERT_FALSE(store.keep(copyKeptAt(1)));
    ASSERT_FALSE(store.keep(copyKeptAt(2)));
    EXPECT_EQ(store.ownFile(), recovery() / "4242.recovery");
    std::set<fs::path> files;
    for (const fs::directory_entry &entry : fs::directory_iterator(recovery()))
        files.insert(entry.path().filename());
    EXPECT_EQ(files, std::set<fs::path>{"4242.recovery"});
    EXPECT_EQ(fs::status(recovery()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(store.ownFile()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    store.drop();
    EXPECT_FALSE(fs::exists(store.ownFile()));
    store.drop();
}

// Only copies of processes that no longer run are left over, the oldest first; this process's
// own id counts as gone (it was reused); files that are not copies are left alone.
TEST_F(Store, LeftoversAreTheCopiesOfProcessesNoLongerRunning)
{
    const auto keepAs = [&](long id, std::int64_t when) {
        ASSERT_FALSE(RecoveryStore(recovery(), id).keep(copyKeptAt(when)));
    };
    keepAs(11, 300); // gone
    keepAs(12, 100); // gone
    keepAs(13, 200); // still running
    keepAs(14, 400); // this process's id
    writeBytes(recovery() / "15.recovery", "damaged");
    writeBytes(recovery() / "notes.txt", "not a copy");
    const RecoveryStore store(recovery(), 14);
    const auto running = [](long id) { return id == 13 || id == 14; };

    std::vector<std::string> found;
    for (const RecoveryStore::Leftover &leftover : store.leftovers(running))
        found.push_back(leftover.file.filename().string());
    EXPECT_EQ(found, (std::vector<std::string>{"12.recovery", "11.recovery", "14.recovery"}));

    RecoveryStore::discard(recovery() / "12.recovery");
    EXPECT_EQ(store.leftovers(running).size(), 2U);
    EXPECT_TRUE(fs::exists(recovery() / "15.recovery"));
    EXPECT_TRUE(RecoveryStore(folder / "none").leftovers().empty());
}

TEST(RecoveryStoreProcesses, ThisOneRunsAndAnEndedOneDoesNot)
{
    EXPECT_TRUE(RecoveryStore::processIsRunning(RecoveryStore::currentProcessId()));
    // Past the largest process id the system hands out.
    EXPECT_FALSE(RecoveryStore::processIsRunning(0x7FFFFFF0));
}

} // namespace
} // namespace versanto
