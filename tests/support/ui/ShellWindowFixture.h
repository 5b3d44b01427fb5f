#pragma once
// The program with real windows and scripted dialogs, started in a temporary documents
// folder with settings kept in memory.
#include "AppearanceFakes.h"
#include "Fakes.h"
#include "Libraries.h"
#include "MemorySettings.h"
#include "PdfReader.h"
#include "platform/Pictures.h"
#include "shell/ui/F1.h"
#include "shell/ui/Jotlets.h"
#include "shell/ui/MDIForm1App.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace kestrane::test {

class ShellWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        desktop.documents = dir.path() + "Documents";
        desktop.program = dir.path();
        app = std::make_unique<KestraneApp>(prompter, files, desktop, desktop, desktop, clipboard,
                                            settings, printer, colours);
        app->start("", draftFolder);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->frame));
    }
    void TearDown() override
    {
        // Closing asks nothing of a clean note; a test that leaves one dirty answers No.
        prompter.answers.push_back(Answer::No);
        app.reset();
    }

    MDIForm1 &frame() { return app->frame; }
    F1 &navigator() { return *app->frame.navigator(); }
    Jotlets &editor() { return *app->frame.editor(); }
    AppState &state() { return app->state; }

    QStringList noteTitles()
    {
        const QAbstractItemModel *model = navigator().noteListView()->model();
        QStringList titles;
        for (int row = 0; row < model->rowCount(); ++row)
            titles.append(model->index(row, 0).data().toString());
        return titles;
    }

    void clickNote(int entry)
    {
        QListView *list = navigator().noteListView();
        const QRect place = list->visualRect(list->model()->index(entry, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        // The navigator takes a clicked entry once the list has finished its selection.
        QApplication::processEvents();
    }

    void clickButton(int button)
    {
        QTest::mouseClick(frame().toolbarButton(button), Qt::LeftButton);
    }

    Library &library() { return app->library; }

    // The title and body stored in record n of the open library.
    std::pair<std::string, std::string> storedNote(int n)
    {
        return { storedTitle(library().paths().file, n), storedBody(library().paths().file, n) };
    }

    ScriptedPrompter prompter;
    ScriptedFileChooser files;
    TestDesktop desktop;
    TempDir dir;
    MemoryClipboard clipboard;
    MemorySettings settings;
    // The print dialog prints to printedPdf, or cancels while printAccepted is false.
    std::string printedPdf = dir / "printed.pdf";
    bool printAccepted = true;
    std::vector<PrintDialogOptions> printDialogs;
    QtPrinter printer { [this](QPrinter &chosen, const PrintDialogOptions &options) {
        printDialogs.push_back(options);
        return pdfDialog(printedPdf, printAccepted)(chosen, options);
    } };
    ScriptedColours colours;
    std::unique_ptr<KestraneApp> app;
    // Where the program keeps crash drafts; none are kept when it is empty.
    std::string draftFolder;
};

} // namespace kestrane::test
