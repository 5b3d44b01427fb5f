// The desktop entry, the ".dvk" file type and the AppStream data, checked with the tools the
// desktop itself uses to read them.
#include "Files.h"
#include "Programs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kestrane {
namespace {

// Gives the checkout root with a trailing slash, taken from the environment; when the variable is
// unset the prefix is empty, so paths resolve against the working directory.
std::string sourceDir()
{
    const char *dir = std::getenv("KESTRANE_SOURCE_DIR");
    return dir ? std::string(dir) + "/" : std::string();
}

std::string desktopFile(const std::string &name)
{
    return sourceDir() + "resources/desktop/" + name;
}

// Reads the whole file as bytes through its stream buffer; a file that cannot be opened gives an
// empty string, so the searches below fail instead of throwing.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using test::CommandResult;
using test::quoted;
using test::run;

TEST(DesktopFiles, DesktopEntryValidatesCleanly)
{
    REQUIRE_PROGRAM("desktop-file-validate");
    const CommandResult check
        = run("desktop-file-validate " + quoted(desktopFile("org.kestrane.Kestrane.desktop")));
    // A zero status alone is not enough, since the validator prints hints and still succeeds, so
    // its output must also be empty.
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "") << "the validator has remarks";
}

TEST(DesktopFiles, MetainfoValidates)
{
    REQUIRE_PROGRAM("appstreamcli");
    const CommandResult check = run("appstreamcli validate --no-net "
                                    + quoted(desktopFile("org.kestrane.Kestrane.metainfo.xml")));
    EXPECT_EQ(check.status, 0) << check.output;
    // appstreamcli tags errors and warnings with E: and W:, so only info and pedantic remarks may
    // remain.
    EXPECT_EQ(check.output.find("E:"), std::string::npos) << check.output;
    EXPECT_EQ(check.output.find("W:"), std::string::npos) << check.output;
}

TEST(DesktopFiles, MimeDatabaseMapsDvkFilesToTheLibraryType)
{
    REQUIRE_PROGRAM("update-mime-database");
    test::TempDir mime;
    // update-mime-database reads definitions only from the packages subfolder, so the definition
    // is copied into a private tree and the user's database is left alone.
    ASSERT_EQ(std::system(("mkdir -p " + quoted(mime / "packages") + " && cp "
                           + quoted(desktopFile("org.kestrane.Kestrane.xml")) + " "
                           + quoted(mime / "packages"))
                              .c_str()),
              0);
    const CommandResult update = run("update-mime-database " + quoted(mime.path()));
    ASSERT_EQ(update.status, 0) << update.output;

    // globs2 lines are weight:type:pattern, so the search starts at the colon and matches whatever
    // weight the definition gives.
    const std::string globs = readFile(mime / "globs2");
    EXPECT_NE(globs.find(":application/x-kestrane-library:*.dvk\n"), std::string::npos) << globs;
    // The per-type XML under the media-type folder must carry the comment taken from the
    // definition.
    const std::string type = readFile(mime / "application/x-kestrane-library.xml");
    EXPECT_NE(type.find("<comment>Kestrane library</comment>"), std::string::npos) << type;
}

TEST(DesktopFiles, EntryMetainfoAndIconNameTheSameProgramAndType)
{
    const std::string entry = readFile(desktopFile("org.kestrane.Kestrane.desktop"));
    // Each key is searched with the line ends around it, so a longer value on the same key does
    // not match.
    EXPECT_NE(entry.find("\nExec=kestrane %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nMimeType=application/x-kestrane-library;\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=org.kestrane.Kestrane\n"), std::string::npos);

    const std::string metainfo = readFile(desktopFile("org.kestrane.Kestrane.metainfo.xml"));
    EXPECT_NE(
        metainfo.find("<launchable type=\"desktop-id\">org.kestrane.Kestrane.desktop</launchable>"),
        std::string::npos);
    EXPECT_NE(metainfo.find("<mediatype>application/x-kestrane-library</mediatype>"),
              std::string::npos);
    EXPECT_NE(metainfo.find("<release version=\"1.0.0\""), std::string::npos);

    // The icon in the source tree has a different name from the installed one, so only its SVG
    // content is checked.
    const std::string icon = readFile(sourceDir() + "resources/pictures/app/kestrane.svg");
    EXPECT_NE(icon.find("<svg"), std::string::npos)
        << "the icon installed as org.kestrane.Kestrane.svg";
}

} // namespace
} // namespace kestrane
