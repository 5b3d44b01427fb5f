#pragma once
// What the record files (library, category list, links) share when they close.
#include <string>

namespace kestrane {

// Closes a record file; when it was written, flushes it to disk first, so that what the
// program has reported as saved survives a crash. Throws StoreError with the reason.
void closeRecordFile(int fd, bool written, const std::string &path);

} // namespace kestrane
