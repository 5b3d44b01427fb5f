#pragma once
// Whole reads and writes on a descriptor, and the flushes that make created and renamed
// files survive a power cut.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kestrane {

// Reads count bytes at offset, retrying when interrupted; bytes beyond the end read as
// zero. Throws StoreError naming path.
void readFully(int fd, char *buffer, size_t count, long long offset, const std::string &path);
// Writes count bytes at offset, retrying when interrupted. Throws StoreError naming path.
void writeFully(int fd, const char *buffer, size_t count, long long offset,
                const std::string &path);
// Flushes the file's bytes to disk. Throws StoreError naming path.
void syncFile(int fd, const std::string &path);

// The folder a path lies in ("." for a bare name).
std::string folderOf(const std::string &path);
// Flushes a folder, so that the names created, renamed or removed in it last.
void syncFolder(const std::string &folder);
// A hidden file beside path: ".<name><suffix>" in the same folder.
std::string hiddenSibling(const std::string &path, const char *suffix);

// Makes a folder and flushes the folder holding it, so that the new name lasts. False when
// the folder exists already or cannot be made.
bool makeFolderDurably(const std::string &path);

// Renames from over to, or refuses with EEXIST when to exists. Throws StoreError.
void renameNoReplace(const std::string &from, const std::string &to);

// Copies the file open on `from` to destination, which must not exist, through a hidden
// temporary file that is flushed and renamed into place; the folder is flushed. adjust may
// change the copy before it is flushed. Nothing is left at destination when it fails.
// Throws StoreError with the reason.
void copyFileDurably(int from, const std::string &source, const std::string &destination,
                     const std::function<void(int fd, const std::string &path)> &adjust);

// Copies a folder with everything in it to destination, every file and folder flushed.
// A destination that does not exist is made whole through a hidden temporary folder
// renamed into place, and nothing of it is left when the copy fails; into one that exists,
// each file is replaced whole. Symbolic links inside source are never followed: they are
// left out, and returned by their place below source ("a.txt", "sub/b.txt"). Throws
// StoreError with the reason.
std::vector<std::string> copyFolderDurably(const std::string &source,
                                           const std::string &destination);

} // namespace kestrane
