#pragma once
// Message boxes and file dialogs. Modal dialogs always stand behind these ports,
// so logic and its tests never block on a real window.
#include <optional>
#include <string>

namespace kestrane {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class Prompter
{
public:
    virtual ~Prompter() = default;
    // A message box with a fixed text, caption and button set; returns the button pressed.
    virtual Answer ask(const std::string &text, const std::string &caption, Buttons buttons) = 0;
};

struct FileDialogRequest
{
    std::string title;
    std::string filter; // "Description (*.ext)|*.ext" pairs
    std::string initialFolder;
    std::string fileName;
};

class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> chooseFileToOpen(const FileDialogRequest &request) = 0;
    // Does not ask before replacing: the callers decide what an existing file means.
    virtual std::optional<std::string> chooseFileToSave(const FileDialogRequest &request) = 0;
};

} // namespace kestrane
