#pragma once
// The state every window reads: the open library, the current note, and the settings
// the program keeps. One plain struct, owned by the application object.
#include "formats/Snapshot.h"
#include "state/RecordTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrane {

// A row of a search or filter result: the RecordTable row (from 1) and its title.
struct MatchRow
{
    int row = 0;
    std::string title;
};
using MatchTable = std::vector<MatchRow>;

struct AppState
{
    // The open library.
    std::string currentFilePath;
    std::string currentFileTitle;
    std::string currentFileDir;
    std::string libraryFolderName;
    std::string libraryFolderPath;
    std::string categoryFilePath;
    std::string libraryRootPath;
    int16_t lastRecordNumber = 0;
    int16_t currentRecordNumber = 0;
    int16_t currentRow = 0;
    bool noteDirty = false;
    bool addPending = false;
    RecordTable recordTable;
    // The record of an added note that is not in the file yet (0 when none): its record is
    // chosen when it is first written, under the lock.
    int16_t newNoteRecord = 0;
    // What the file was at the last load; every write by record number checks it first.
    LibrarySnapshot librarySnapshot;
    // The library file the store holds locked while it writes or loads (none otherwise):
    // bodies are read through it then, as a second open would wait for its lock.
    const LibraryFile *heldLibrary = nullptr;
    // Why the open library can only be read ("" when it can be written).
    std::string readOnlyReason;
    // The header does not count the notes the file holds: every record is shown, nothing
    // is written, and Save As writes a copy with a true count.
    bool headerDamaged = false;

    // The library-name dialog hands over to the tab-delimited import when set.
    bool importMode = false;

    // The add-notes window's source library, only ever read.
    std::string sourceFilePath;
    std::string sourceFileTitle;
    std::string sourceFileDir;
    std::string sourceFolderName;
    std::string sourceFolderPath;
    int16_t sourceLastRecordNumber = 0;
    RecordTable sourceTable;
    int16_t sourceRow = 0;
    int16_t sourceRecordNumber = 0;

    // Start-up and shut-down; sizes in twips, a width of 2 means maximised.
    int windowWidth = 0;
    int windowHeight = 0;

    // Navigator.
    int selectedModule = 0;
    std::string newNoteCategory;

    // Note window. The texts the boxes showed when the note was shown or saved: the note
    // is changed while the boxes hold anything else.
    std::string shownTitle;
    std::string shownBody;
    // The user was told that characters this library cannot hold were replaced; the
    // message stays until the next note is shown.
    bool replacedNoticeShown = false;
    bool titleChanged = false;
    int focusTarget = 0;
    double previewAspect = 0.0;

    // Attachments. File names are kept as they are on disk (UTF-8), link texts in
    // Windows-1252.
    std::string selectedFileName;
    std::string lastAttachPath;
    int linkIndex = 0; // entry number of the link node last clicked, 0 for none
    std::string linkText;
    bool filesEmpty = false; // the trees show only their placeholders
    bool linksEmpty = false;

    // Categories.
    int16_t categoryCount = 0;
    int16_t selectedCategoryIndex = 0;
    std::string selectedCategoryName;

    // Search and filter.
    std::string searchKey;
    std::string categoryFilter;
    MatchTable matchTable;

    // Password prompt: submissions since it was last shown, and whether it asks for the
    // add-notes window's source rather than for the library being opened.
    int passwordAttempts = 0;
    bool passwordForMerge = false;

    // Appearance.
    std::string fontName;
    int32_t titleTextColor = 0;
    int32_t noteTextColor = 0;
    int32_t titleBackColor = 0;
    int32_t backgroundColor = 0;
    int32_t fontSize = 0;
    int32_t stayOnTop = 0;
};

inline constexpr const char *TEMP_LIBRARY_TITLE = "Temp.dvk";
inline constexpr const char *ALL_RECORDS = "All Records";

} // namespace kestrane
