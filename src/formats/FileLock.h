#pragma once
// Advisory locks on record files. Every operation holds one for its duration: shared to
// read, exclusive to write. They are open-file-description locks, so closing another
// descriptor of the same file elsewhere in the process does not drop them.
#include <chrono>
#include <string>

namespace kestrane {

// How long an operation waits for another program's lock before it gives up: two seconds,
// unless set otherwise (tests that hold a lock on purpose wait less).
std::chrono::milliseconds lockWait();
void setLockWait(std::chrono::milliseconds wait);

// Opens path with flags and locks it, waiting up to lockWait() for another holder.
// After locking it checks that path still names the file it locked (a writer may have
// renamed a new file over it meanwhile) and else opens and locks again. Returns the
// descriptor, or -1 with errno set when the file cannot be opened; throws LibraryBusy
// when the wait runs out. mode is used when O_CREAT creates the file.
int openLocked(const std::string &path, int flags, bool exclusive, int mode = 0644);

// Locks an open descriptor (a file about to be renamed into place). Throws like openLocked.
void lockDescriptor(int fd, bool exclusive, const std::string &path);

} // namespace kestrane
