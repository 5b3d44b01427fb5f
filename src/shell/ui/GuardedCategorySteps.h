/*
 * Wraps a CategoryManager so that every step its window asks for goes through runCommand with the
 * context's prompter. Each override passes its arguments unchanged to the inner manager's step of
 * the same name, so the wrapper adds the guard and nothing else.
 */
#pragma once
// The category manager's steps as its window asks for them, each run where commands
// enter from a window (shell/CommandGuard.h).
#include "shell/CategoryManager.h"
#include "shell/CommandGuard.h"

namespace kestrane {

class GuardedCategorySteps : public CategoryManagerSteps
{
public:
    GuardedCategorySteps(Context &ctx, CategoryManagerView &view)
        : prompter_(ctx.prompter)
        , steps_(ctx, view)
    { }

    void open() override
    {
        run([this] { steps_.open(); });
    }
    void selectCategory(int16_t position, const std::string &nodeText) override
    {
        run([&] { steps_.selectCategory(position, nodeText); });
    }
    void startNewCategory() override
    {
        run([this] { steps_.startNewCategory(); });
    }
    void addCategoryFromNameBox() override
    {
        run([this] { steps_.addCategoryFromNameBox(); });
    }
    void deleteSelectedCategory() override
    {
        run([this] { steps_.deleteSelectedCategory(); });
    }
    void chooseRecord(const std::string &indexText) override
    {
        run([&] { steps_.chooseRecord(indexText); });
    }
    void assign() override
    {
        run([this] { steps_.assign(); });
    }
    void save() override
    {
        run([this] { steps_.save(); });
    }
    void requestRename() override
    {
        run([this] { steps_.requestRename(); });
    }
    void finishRename(const std::string &newName) override
    {
        run([&] { steps_.finishRename(newName); });
    }

private:
    // All ten steps pass through this one helper, so any change to how the steps are guarded is
    // made here alone.
    void run(const std::function<void()> &step) { runCommand(prompter_, step); }

    // Bound from the context in the constructor, so the Context must outlive this object.
    Prompter &prompter_;
    // Built from the same context and view the wrapper receives. It is owned by value, so it lives
    // and dies with the wrapper.
    CategoryManager steps_;
};

} // namespace kestrane
