#pragma once
// Where the crash drafts live and which window owns each. Every program window takes an
// id and holds a lock on a file of that name in the draft folder for as long as it runs;
// its draft of a library is "<id>-<library key>.draft" beside it. A draft whose window's
// lock nobody holds was left by a window that crashed or was killed.
#include "state/DraftTimer.h"
#include "state/NoteDrafts.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// "$XDG_STATE_HOME/Kestrane/" when that names an absolute folder, else
// "$HOME/.local/state/Kestrane/"; "" without either.
std::string draftFolder(const char *xdgStateHome, const char *home);

// A library's path as drafts name it: absolute, without "." and "..".
std::string draftLibraryPath(const std::string &path);

class DraftKeeper : public NoteDrafts
{
public:
    explicit DraftKeeper(DraftTimer &timer);
    // Lets go of the window's lock; a draft still here is then offered at the next start.
    ~DraftKeeper() override;
    DraftKeeper(const DraftKeeper &) = delete;
    DraftKeeper &operator=(const DraftKeeper &) = delete;

    // Keeps drafts in folder from now on, made (readable by its owner alone) when missing.
    // Until then nothing is kept or offered. Throws StoreError.
    void start(const std::string &folder);

    void noteEdited() override;
    void noteSettled() override;
    void keep(const NoteDraft &draft) override;
    std::optional<std::string> leftLibrary() override;
    std::optional<NoteDraft> claimLeft(const std::string &libraryPath) override;
    void giveBack() override;

private:
    // Drafts of windows no longer running, newest first.
    std::vector<std::string> leftDrafts() const;
    bool windowRunning(const std::string &window) const;
    // Removes the window file of a window no longer running once it has no drafts left.
    void forgetWindow(const std::string &window) const;
    std::string draftPathFor(const std::string &libraryPath, const std::string &window) const;

    DraftTimer &timer_;
    std::string folder_;
    std::string window_;
    int windowFd_ = -1;
    // This window's draft ("" when it has none).
    std::string current_;
};

} // namespace kestrane
