/*
 * Checks QtDesktopServices on a shown QMainWindow and under changed environment variables. It
 * covers stacking calls on a registered window, turning given strings into URLs, refusing programs
 * outside the program folder, finding the documents folder from HOME, and reporting an opener
 * script's exit status. Each test that changes HOME, XDG_CONFIG_HOME or PATH puts the old value
 * back after the call that reads it.
 */
#include "platform/QtDesktopServices.h"

#include "Files.h"

#include <QMainWindow>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace kestrane {
namespace {

TEST(QtDesktopServices, TopmostAndBottomKeepTheWindowShownWhereItWas)
{
    QtDesktopServices desktop;
    auto frame = std::make_unique<QMainWindow>();
    frame->setGeometry(40, 50, 500, 400);
    frame->show();
    // Waiting until the window is exposed makes the later size and visibility checks run against a
    // window the platform has placed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    desktop.registerWindow(AppWindow::Frame, frame.get());
    // The size taken here is compared after each stacking call, together with visibility, since a
    // change of Qt window flags can hide a window.
    const QSize size = frame->size();

    desktop.makeTopmost(AppWindow::Frame);
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->size(), size);

    desktop.sendToBottom(AppWindow::Frame);
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->size(), size);

    desktop.makeTopmost(AppWindow::Frame);
    desktop.endTopmost(AppWindow::Frame);
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->size(), size);

    // A hidden window stays hidden; an unregistered or closed one is passed over.
    frame->hide();
    desktop.makeTopmost(AppWindow::Frame);
    EXPECT_FALSE(frame->isVisible());
    desktop.makeTopmost(AppWindow::About);
    // The window registered as Frame is destroyed here, and no expectation follows. The call only
    // has to return without acting on it.
    frame.reset();
    desktop.sendToBottom(AppWindow::Frame);
}

TEST(QtDesktopServices, OpensAddressesAsAddressesAndEverythingElseAsFiles)
{
    struct Case
    {
        const char *given;
        const char *url;
    };
    const Case cases[] = {
        { "https://kestrane.org/help", "https://kestrane.org/help" },
        { "mailto:ann@example.org", "mailto:ann@example.org" },
        { "/home/ann/Notes Library/1152024103000/plan.pdf",
          "file:///home/ann/Notes Library/1152024103000/plan.pdf" },
        { "/tmp/a:b.txt", "file:///tmp/a:b.txt" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(QtDesktopServices::documentUrl(c.given).toString().toStdString(), c.url)
            << c.given;
}

TEST(QtDesktopServices, StartsOnlyProgramsInTheProgramFolder)
{
    QtDesktopServices desktop;
    // A relative path that climbs out, the parent folder itself and a bare program name each
    // return false here.
    EXPECT_FALSE(desktop.startProgram("../bin/sh"));
    EXPECT_FALSE(desktop.startProgram(".."));
    EXPECT_FALSE(desktop.startProgram("Update.exe"));
}

TEST(QtDesktopServices, DocumentsFolderIsTheUsersWithoutATrailingSlash)
{
    test::TempDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // HOME points into a temporary folder with XDG_CONFIG_HOME under it, so no folder settings
    // from the real account apply and Documents falls under HOME.
    qputenv("HOME", QByteArray::fromStdString(home.path()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home / "config"));
    QtDesktopServices desktop;
    const std::string documents = desktop.documentsFolder();
    // The variables are restored before the check, so a failing expectation cannot leave them
    // changed.
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(documents, home / "Documents");
}

// The desktop's opener is run as a process, so a failure is told with its status.
TEST(QtDesktopServices, AnOpenerThatFailsIsReportedWithItsStatus)
{
    test::TempDir bin;
    // Writes an owner-executable xdg-open shell script into bin. Since bin is put first on PATH,
    // that script is the one found.
    const auto opener = [&](const std::string &script) {
        test::writeFileBytes(bin / "xdg-open", "#!/bin/sh\n" + script);
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    };
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(bin.path()) + ":" + path);
    QtDesktopServices desktop;
    opener("echo 'xdg-open: no method available for opening' >&2\nexit 3\n");
    // The message joins the exit status with the script's standard error text, without its
    // trailing newline.
    EXPECT_EQ(desktop.openDocument("https://example.org/"),
              "the desktop's opener (xdg-open) ended with status 3: xdg-open: no method "
              "available for opening");
    opener("exit 0\n");
    // A zero exit gives an empty string.
    EXPECT_EQ(desktop.openDocument("https://example.org/"), "");
    qputenv("PATH", path);
}

} // namespace
} // namespace kestrane
