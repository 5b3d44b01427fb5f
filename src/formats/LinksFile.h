#pragma once
// A note's links file "Links.log" in its attachment folder: 300-byte records. Record 1
// holds the entry count and the first entry; entry i is record i. Each record: the count
// (record 1 only, else 0), the link type, the shifted 250-byte text, 46 zero bytes.
#include "formats/SlotFile.h"
#include "formats/StoreError.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrane {

inline constexpr const char *LINKS_FILE_NAME = "Links.log";
inline constexpr int LINK_RECORD_LENGTH = 300;
inline constexpr int LINK_ADDRESS_WIDTH = 250;
// The count is a signed 16-bit number.
inline constexpr int MAX_LINKS = 32767;

// A links file that holds as many entries as its count can say.
class LinksFull : public StoreError
{
public:
    LinksFull()
        : StoreError("This note cannot hold more links.")
    { }
};

enum LinkType : int16_t { WebLink = 1, EmailAddress = 2 };

struct LinkRecord
{
    int16_t linkCount = 0;
    int16_t linkType = 0;
    std::array<char, LINK_ADDRESS_WIDTH> linkAddress {}; // encoded, space-padded
};

struct LinkEntry
{
    int16_t type = 0;
    std::string text; // decoded, trimmed
    bool operator==(const LinkEntry &) const = default;
};

// One open links file; close() flushes it to disk.
class LinksFile
{
public:
    LinksFile(const std::string &path, SlotFile::Mode mode);

    // A record past the end of the file reads as zero bytes.
    LinkRecord read(int number) const;
    void write(int number, const LinkRecord &record);
    void close() { file_.close(); }

private:
    SlotFile file_;
};

// The entries in order; a missing file or a count of 0 or less means none. Throws
// StoreError when an existing file cannot be read.
std::vector<LinkEntry> readLinkEntries(const std::string &path);

// Adds an entry at the end (the text trimmed of blanks, cut to 250), creating the file.
// Throws LinksFull when one more would wrap the count, StoreError when it cannot write.
void appendLinkEntry(const std::string &path, int16_t type, const std::string &text);

// Writes a new links file at path holding the entries (texts in the stored form, each
// fitting the field). Throws StoreError.
void writeLinkEntries(const std::string &path, const std::vector<LinkEntry> &entries);

// Removes the entry whose text is `text`: entry k (from 1) or, when another program changed
// the file since it was listed, the one nearest k. The entries behind it move up one record
// and the count goes down by one. Returns false, changing nothing, for a k below 1 or when
// no entry has that text. Throws StoreError.
bool removeLinkEntryAt(const std::string &path, int k, const std::string &text);

} // namespace kestrane
