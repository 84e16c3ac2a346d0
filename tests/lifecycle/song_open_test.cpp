// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/document_lifecycle.h"

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"
#include "song_maker.h"
#include "songtags/song_embed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using testing_support::makeSong;
using testing_support::ScratchFolder;

// Open, a drop and the command line all read a song through the same step.
TEST(OpenSong, BringsTheLyricsInsideItOrLeavesTheDocument)
{
    ScratchFolder folder;
    const fs::path withLyrics = makeSong(folder.path(), "sung.opus");
    // Lyrics with an artist tag are embedded into the first song; the second song gets none.
    const songtags::LyricsForSong lyrics{"[ar:Singer]\n[00:01.00]Inside\n", "XXX", {}};
    ASSERT_EQ(songtags::embedLyrics(withLyrics, lyrics).status,
              songtags::EmbedResult::Status::Done);
    const fs::path without = makeSong(folder.path(), "bare.flac");

    MemoryTextBuffer buffer;
    Document document(buffer);
    document.startFresh();
    test::ScriptedPrompt prompt;
    DocumentLifecycle lifecycle(document, prompt);
    // The replace step runs at once, so the document has changed when openFile returns.
    lifecycle.setReplaceRunner([](const std::function<void()> &step) { step(); });
    std::vector<fs::path> opened;
    lifecycle.setOpenedHandler([&](const fs::path &file) { opened.push_back(file); });

    lifecycle.openFile(withLyrics);
    // The artist tag goes to its field, and the text keeps only the timed line, with CRLF line
    // ends.
    EXPECT_EQ(buffer.text(), u"[00:01.00]Inside\r\n");
    EXPECT_EQ(document.field(Field::Artist), u"Singer");
    EXPECT_EQ(document.field(Field::Title), u"Tone");
    // The song's path does not become the document's file name, and the document stays clean.
    EXPECT_TRUE(document.currentFileName().empty());
    EXPECT_FALSE(document.hasUnsavedChanges());

    lifecycle.openFile(without);
    // A song without lyrics leaves the earlier text in place; still, the opened handler hears of
    // both files, and no message is shown.
    EXPECT_EQ(buffer.text(), u"[00:01.00]Inside\r\n");
    EXPECT_EQ(opened, (std::vector<fs::path>{withLyrics, without}));
    EXPECT_TRUE(prompt.messages.empty());
}

} // namespace
} // namespace versanto
