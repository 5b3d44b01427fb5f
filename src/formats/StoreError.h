#pragma once
// The failures of the record files, with the reason the system gave.
#include <stdexcept>
#include <string>

namespace kestrane {

// A failed file operation, with the reason the system gave.
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Another program held the file's lock for longer than we wait.
class LibraryBusy : public StoreError
{
public:
    LibraryBusy()
        : StoreError("The library is in use by another program.")
    { }
};

// A file inside a library's folder turned out to be a symbolic link, which is never
// followed there.
class LinkRefused : public StoreError
{
public:
    explicit LinkRefused(const std::string &path)
        : StoreError(path + " is a link to another place; Kestrane does not follow it.")
    { }
};

// What the user is told of a file given as a library that cannot be one, named as given.
inline std::string notALibraryText(const std::string &name)
{
    return name + " is not a Kestrane library.";
}

// A file opened as a library that cannot be one (LibraryFile::isLibrary), named by the path
// it was opened with.
class NotALibrary : public StoreError
{
public:
    explicit NotALibrary(const std::string &path)
        : StoreError(notALibraryText(path))
    { }
};

// The StoreError for a failed step ("cannot write", ...) on path with errno error.
[[noreturn]] void failFileStep(const char *what, const std::string &path, int error);

} // namespace kestrane
