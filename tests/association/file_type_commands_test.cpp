// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/file_type_association.h"
#include "association/file_type_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace versanto {
namespace {

using ::testing::_;
using ::testing::Return;
using ::testing::Throw;

// Both the fixture and the desktop test derive from this, and the fixture wraps it in StrictMock,
// so any call to these three operations that a test did not expect fails that test.
class MockAssociation : public FileTypeAssociation
{
public:
    MOCK_METHOD(void, registerFileType, (const std::filesystem::path &), (override));
    MOCK_METHOD(void, unregisterFileType, (), (override));
    MOCK_METHOD(bool, isRegistered, (const std::filesystem::path &), (const, override));
};

// Every expectation below matches the fifth argument (the Answer parameter) with _, so only the
// text, title, icon and buttons are checked.
class MockPrompt : public Prompt
{
public:
    MOCK_METHOD(Answer, message, (std::u16string_view, std::u16string_view, Icon, Buttons, Answer),
                (override));
};

// The tests check that this exact path reaches registerFileType and isRegistered unchanged.
const std::filesystem::path kProgram = "/opt/versanto/versanto";
// The confirmation expected when the association does not override mimeSettingsFile; the desktop
// test expects a different text.
const std::u16string kSaved = u"LRC file type is saved in the registry!\r\nNow you can open an "
                              u"LRC file by a simple click in the file explorer.";
const std::u16string kQuestion =
    u"The .LRC file type is not associated with Versanto.\r\nWould you like to correct it?";

// Declaration order matters: association and prompt are built before commands, which takes both of
// them by reference.
struct Fixture : ::testing::Test
{
    ::testing::StrictMock<MockAssociation> association;
    ::testing::StrictMock<MockPrompt> prompt;
    FileTypeCommands commands{association, prompt, kProgram};

    // Expects exactly one information message with an OK button and answers it with Ok.
    void expectSavedMessage()
    {
        EXPECT_CALL(prompt,
                    message(std::u16string_view(kSaved), std::u16string_view(u"Notification"),
                            Prompt::Icon::Information, Prompt::Buttons::Ok, _))
            .WillOnce(Return(Prompt::Answer::Ok));
    }
    // The answer passed in decides the path: Yes makes the commands repair the association, and No
    // leaves it alone.
    void expectQuestion(Prompt::Answer answer)
    {
        EXPECT_CALL(prompt,
                    message(std::u16string_view(kQuestion), std::u16string_view(u"Notification"),
                            Prompt::Icon::Question, Prompt::Buttons::YesNo, _))
            .WillOnce(Return(answer));
    }
};

using FileTypeCommandsTest = Fixture;

// InSequence fails the test if the confirmation comes before the write; nullopt means no error
// text is returned.
TEST_F(FileTypeCommandsTest, RegisterWritesThenConfirms)
{
    ::testing::InSequence order;
    EXPECT_CALL(association, registerFileType(kProgram));
    expectSavedMessage();
    EXPECT_EQ(commands.registerFileType(), std::nullopt);
}

TEST_F(FileTypeCommandsTest, FailedRegisterReportsAndDoesNotConfirm)
{
    // The StoreError's message comes back as the UTF-16 result. Because the prompt has no
    // expectation, any confirmation would fail the test.
    EXPECT_CALL(association, registerFileType(_)).WillOnce(Throw(StoreError("Cannot write x.")));
    EXPECT_EQ(commands.registerFileType(), u"Cannot write x.");
}

// unregisterFileType returns nothing that is checked; the test only requires the removal followed
// by its own confirmation.
TEST_F(FileTypeCommandsTest, UnregisterAlwaysConfirms)
{
    ::testing::InSequence order;
    EXPECT_CALL(association, unregisterFileType());
    EXPECT_CALL(prompt, message(std::u16string_view(u"LRC file type is removed from the registry."),
                                std::u16string_view(u"Notification"), Prompt::Icon::Information,
                                Prompt::Buttons::Ok, _))
        .WillOnce(Return(Prompt::Answer::Ok));
    commands.unregisterFileType();
}

// Where the desktop's MIME settings keep the association, the confirmations name that file.
TEST(FileTypeCommandsDesktop, ConfirmationsNameTheMimeSettings)
{
    // Overrides only mimeSettingsFile. NiceMock lets the register and unregister calls run without
    // expectations, so the test checks only the confirmation texts.
    class DesktopAssociation : public MockAssociation
    {
    public:
        std::optional<std::filesystem::path> mimeSettingsFile() const override
        {
            return std::filesystem::path("/home/me/.config/mimeapps.list");
        }
    };
    ::testing::NiceMock<DesktopAssociation> association;
    ::testing::StrictMock<MockPrompt> prompt;
    FileTypeCommands commands{association, prompt, kProgram};
    ::testing::InSequence order;
    // The path appears in parentheses, and "file manager" replaces "file explorer"; the title is
    // not checked here.
    EXPECT_CALL(prompt, message(std::u16string_view(
                                    u"LRC file type is saved in the desktop's MIME settings "
                                    u"(/home/me/.config/mimeapps.list).\r\nNow you can open an "
                                    u"LRC file by a simple click in the file manager."),
                                _, Prompt::Icon::Information, Prompt::Buttons::Ok, _))
        .WillOnce(Return(Prompt::Answer::Ok));
    EXPECT_CALL(prompt, message(std::u16string_view(u"LRC file type is removed from the "
                                                    u"desktop's MIME settings "
                                                    u"(/home/me/.config/mimeapps.list)."),
                                _, Prompt::Icon::Information, Prompt::Buttons::Ok, _))
        .WillOnce(Return(Prompt::Answer::Ok));
    EXPECT_EQ(commands.registerFileType(), std::nullopt);
    commands.unregisterFileType();
}

// isRegistered returning true must produce no prompt; the strict prompt enforces this.
TEST_F(FileTypeCommandsTest, IntactAssociationAsksNothing)
{
    EXPECT_CALL(association, isRegistered(kProgram)).WillOnce(Return(true));
    EXPECT_EQ(commands.checkAtFirstShow(), std::nullopt);
}

// The second checkAtFirstShow must not call isRegistered again, because WillOnce allows only one
// call. The check therefore runs once per FileTypeCommands object.
TEST_F(FileTypeCommandsTest, BrokenAssociationRepairedOnYesAndCheckedOnce)
{
    ::testing::InSequence order;
    EXPECT_CALL(association, isRegistered(kProgram)).WillOnce(Return(false));
    expectQuestion(Prompt::Answer::Yes);
    EXPECT_CALL(association, registerFileType(kProgram));
    expectSavedMessage();
    EXPECT_EQ(commands.checkAtFirstShow(), std::nullopt);
    EXPECT_EQ(commands.checkAtFirstShow(), std::nullopt) << "second show: no check";
}

// No registerFileType is expected, so a No answer must write nothing, and the second call again
// skips the check.
TEST_F(FileTypeCommandsTest, DeclinedRepairChangesNothing)
{
    EXPECT_CALL(association, isRegistered(_)).WillOnce(Return(false));
    expectQuestion(Prompt::Answer::No);
    EXPECT_EQ(commands.checkAtFirstShow(), std::nullopt);
    EXPECT_EQ(commands.checkAtFirstShow(), std::nullopt);
}

// A failure while reading returns its text without the question. The second call returns nullopt
// without retrying.
TEST_F(FileTypeCommandsTest, FailedCheckReportsWithoutAskingAndIsNotRepeated)
{
    EXPECT_CALL(association, isRegistered(_)).WillOnce(Throw(StoreError("Cannot read y.")));
    EXPECT_EQ(commands.checkAtFirstShow(), u"Cannot read y.");
    EXPECT_EQ(commands.checkAtFirstShow(), std::nullopt);
}

// A failed write during repair returns its text, and the saved message is not shown.
TEST_F(FileTypeCommandsTest, FailedRepairReportsTheError)
{
    EXPECT_CALL(association, isRegistered(_)).WillOnce(Return(false));
    expectQuestion(Prompt::Answer::Yes);
    EXPECT_CALL(association, registerFileType(_)).WillOnce(Throw(StoreError("No rights.")));
    EXPECT_EQ(commands.checkAtFirstShow(), u"No rights.");
}

} // namespace
} // namespace versanto
