#pragma once
// What logic needs of the main frame, one small port per concern: the caption and the
// windows shown, the status panels, the toolbar, the search box, the busy pointer and
// the password prompt. The frame implements them with widgets; the command-line tool and
// tests with memory.
#include <string>

namespace kestrane {

// The frame's caption and which of its windows show.
class FrameView
{
public:
    virtual ~FrameView() = default;
    virtual void setCaption(const std::string &caption) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void minimise() = 0;
    // Hides the module windows that stand in the note window's place (choosing a note does).
    virtual void hideModuleWindows() = 0;
};

// The status bar's "Notes" (messages) and "Records" panels.
class StatusView
{
public:
    virtual ~StatusView() = default;
    virtual void setNotesPanel(const std::string &text) = 0;
    virtual std::string notesPanelText() const = 0;
    virtual void setRecordsPanel(const std::string &text) = 0;
};

// The commands the toolbar (and the menus sharing its actions) offer.
class ToolbarView
{
public:
    virtual ~ToolbarView() = default;
    // Mode 0: a note is shown; 1: category manager or options; 2: calculator.
    virtual void updateToolbar(int mode) = 0;
    virtual void setSaveButtonEnabled(bool enabled) = 0;
    virtual void setResetSearchEnabled(bool enabled) = 0;
    virtual void setResetSearchActive(bool active) = 0; // the active or the inactive picture
};

// The toolbar's search box, in Windows-1252.
class SearchBoxView
{
public:
    virtual ~SearchBoxView() = default;
    virtual std::string searchText() const = 0;
    virtual void setSearchText(const std::string &text) = 0;
};

// The busy pointer over long work.
class BusyIndicator
{
public:
    virtual ~BusyIndicator() = default;
    virtual void setBusy(bool busy) = 0;
};

// The busy pointer for as long as this lives, however the work ends.
class BusyWhile
{
public:
    explicit BusyWhile(BusyIndicator &busy)
        : busy_(busy)
    {
        busy_.setBusy(true);
    }
    ~BusyWhile() { busy_.setBusy(false); }
    BusyWhile(const BusyWhile &) = delete;
    BusyWhile &operator=(const BusyWhile &) = delete;

private:
    BusyIndicator &busy_;
};

// The password prompt: a protected library is loaded only once it accepts.
class PasswordGate
{
public:
    virtual ~PasswordGate() = default;
    // Shows the prompt for the library with this file name, its box ready for typing.
    virtual void askLibraryPassword(const std::string &fileTitle) = 0;
    // A wrong password: the box is emptied and takes the focus again.
    virtual void clearPasswordBox() = 0;
    virtual void closePasswordPrompt() = 0;
};

} // namespace kestrane
