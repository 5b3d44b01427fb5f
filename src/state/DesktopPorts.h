#pragma once
// What logic needs of the desktop, one small port per concern, so that it runs without a
// particular desktop. Paths use "/"; folder paths end with "/".
#include <string>

namespace kestrane {

// Opens documents and web addresses with the desktop's handlers; starts helper programs.
class DocumentOpener
{
public:
    virtual ~DocumentOpener() = default;
    // Opens a file or web address with the desktop's handler. Returns "" once the handler
    // took it, else why it could not be opened (UTF-8).
    virtual std::string openDocument(const std::string &pathOrAddress) = 0;
    // Starts a program from the program folder; returns false when there is none to start.
    virtual bool startProgram(const std::string &fileName) = 0;
};

// The windows that take part in the stay-on-top order.
enum class AppWindow { Frame, Libname, About, Password, Security, Links };

class WindowOrder
{
public:
    virtual ~WindowOrder() = default;
    virtual void makeTopmost(AppWindow window) = 0;
    virtual void sendToBottom(AppWindow window) = 0;
    // Ends a topmost state; the window keeps its place in front of the user.
    virtual void endTopmost(AppWindow window) = 0;
};

// The folders the program finds on the desktop.
class UserFolders
{
public:
    virtual ~UserFolders() = default;
    // The user's documents folder without a trailing "/", or "" when the desktop has none.
    virtual std::string documentsFolder() = 0;
    // The folder of the example library and help pages, ending with "/".
    virtual std::string programFolder() = 0;
};

// File and folder operations on whole files.
class FileOps
{
public:
    virtual ~FileOps() = default;
    virtual bool folderExists(const std::string &path) = 0;
    virtual bool fileExists(const std::string &path) = 0;
    // False when the folder exists already or cannot be made.
    virtual bool makeFolder(const std::string &path) = 0;
    // A destination ending with "/" names the folder to copy into.
    virtual bool copyFile(const std::string &source, const std::string &destination, bool replace)
        = 0;
    virtual bool copyFolder(const std::string &source, const std::string &destination, bool replace)
        = 0;
    virtual bool deleteFile(const std::string &path) = 0;
};

} // namespace kestrane
