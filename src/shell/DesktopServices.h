#pragma once
// The operations the program needs from the desktop, behind one interface so that the
// logic runs without a particular desktop. Paths use "/"; folder paths end with "/".
#include <string>

namespace kestrane {

// The windows that take part in the stay-on-top order.
enum class AppWindow { Frame, Libname, About, Password, Security };

class DesktopServices
{
public:
    virtual ~DesktopServices() = default;

    // Opens a file or web address with the desktop's handler; failure shows nothing.
    virtual void openDocument(const std::string &pathOrAddress) = 0;
    // Starts a program from the program folder; returns false when there is none to start.
    virtual bool startProgram(const std::string &fileName) = 0;
    virtual void makeTopmost(AppWindow window) = 0;
    virtual void sendToBottom(AppWindow window) = 0;
    // The user's documents folder without a trailing "/", or "" when the desktop has none.
    virtual std::string documentsFolder() = 0;
    // The folder of the example library and help pages, ending with "/".
    virtual std::string programFolder() = 0;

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

// The file operations, done with std::filesystem; the desktop half is left to subclasses.
class FileSystemServices : public DesktopServices
{
public:
    bool folderExists(const std::string &path) override;
    bool fileExists(const std::string &path) override;
    bool makeFolder(const std::string &path) override;
    bool copyFile(const std::string &source, const std::string &destination, bool replace) override;
    bool copyFolder(const std::string &source, const std::string &destination,
                    bool replace) override;
    bool deleteFile(const std::string &path) override;
};

} // namespace kestrane
