/*
 * Tests for runCommand, which calls a command and turns anything it throws into one "Error" prompt
 * instead of letting it propagate. The prompt's text starts with a fixed sentence. For a
 * StoreError or std::bad_alloc, a second line holds that exception's message. A thrown int gets
 * only the fixed sentence. A command that returns normally runs once and shows nothing.
 */
#include "shell/CommandGuard.h"

#include "Fakes.h"
#include "formats/StoreError.h"

#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

TEST(CommandGuard, WhatACommandThrowsIsToldAndGoesNoFurther)
{
    const struct
    {
        const char *name;
        std::function<void()> command;
        std::string told;
    } cases[] = {
        { "a store error", [] { throw StoreError("No space left on device"); },
          "Kestrane could not finish this command.\nNo space left on device" },
        { "an unexpected failure", [] { throw std::bad_alloc(); },
          "Kestrane could not finish this command.\nstd::bad_alloc" },
        { "anything else", [] { throw 42; }, "Kestrane could not finish this command." },
    };
    for (const auto &c : cases) {
        ScriptedPrompter prompter;
        // Each case gets a fresh prompter, so the size check counts only that command's prompts.
        EXPECT_NO_THROW(runCommand(prompter, c.command)) << c.name;
        ASSERT_EQ(prompter.shown.size(), 1u) << c.name;
        EXPECT_EQ(prompter.shown[0].text, c.told) << c.name;
        EXPECT_EQ(prompter.shown[0].caption, "Error") << c.name;
    }
}

TEST(CommandGuard, ACommandThatEndsWellIsNotInterrupted)
{
    ScriptedPrompter prompter;
    bool ran = false;
    runCommand(prompter, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(prompter.shown.empty());
}

} // namespace
} // namespace kestrane::test
