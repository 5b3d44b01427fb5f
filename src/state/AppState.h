#pragma once
// The state every window reads: the open library, the current note, and the settings
// the program keeps. One plain struct, owned by the application object.
#include "formats/LibraryPaths.h"
#include "state/RecordTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrane {

// A row of a search or filter result: the RecordTable row (from 1) that holds its note, the
// note's record and its title.
struct MatchRow
{
    int row = 0;
    int16_t record = 0;
    std::string title;
};
using MatchTable = std::vector<MatchRow>;

// Another library whose notes the add-notes window copies into the open one, opened only to
// be read: its paths, the last record its header counts, its notes sorted by title, and
// the row chosen in the window's list (from 1; 0 for none).
struct SourceLibrary
{
    LibraryPaths paths;
    int16_t lastRecordNumber = 0;
    RecordTable table;
    int16_t row = 0;
};

struct AppState
{
    // The folder that holds the user's libraries, ending with "/". The open library itself
    // is the model the shell holds beside this state (store/Library.h).
    std::string libraryRootPath;
    // The note the note window shows: its record (0 while none is) and its table row.
    int16_t currentRecordNumber = 0;
    int16_t currentRow = 0;
    // The shown note's title or body changed since it was shown or saved.
    bool noteDirty = false;

    // The library-name dialog hands over to the tab-delimited import when set.
    bool importMode = false;

    // The add-notes window's source library, only ever read.
    SourceLibrary source;

    // Start-up and shut-down: the library used last (as the settings keep it), sizes in
    // twips, a width of 2 meaning maximised.
    std::string lastLibraryPath;
    std::string lastLibraryTitle;
    int windowWidth = 0;
    int windowHeight = 0;

    // Navigator.
    int selectedModule = 0;
    std::string newNoteCategory;

    // Note window. The texts the boxes showed when the note was shown or saved: the note
    // is changed while the boxes hold anything else.
    std::string shownTitle;
    std::string shownBody;
    // A note was saved into the temporary library since it was made: leaving it asks first.
    bool tempNoteSaved = false;
    bool titleChanged = false;
    int focusTarget = 0;
    double previewAspect = 0.0;
    // The previewed picture's own size in pixels (0 when none is known).
    int previewWidth = 0;
    int previewHeight = 0;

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
