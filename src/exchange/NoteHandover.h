#pragma once
// Notes read on one thread and written on another: the JSON document's reading and the
// library's writing each take a processor, so the import takes about the longer of the
// two rather than their sum.
#include "exchange/JsonNotes.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kestrane {

// Calls read(put) on the calling thread, where read hands each note to put in order, and
// write(number, note) for each note in order on a thread of its own (on the calling thread
// at once where no thread can be started). Returns what read returns. The first failure of
// either stops both and is thrown once both have ended.
std::vector<std::string>
handOverNotes(const std::function<std::vector<std::string>(
                  const std::function<void(size_t number, const JsonNote &note)> &put)> &read,
              const std::function<void(size_t number, const JsonNote &note)> &write);

} // namespace kestrane
