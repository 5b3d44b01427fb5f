/*
 * Builds the program object: the frame first, then the context that points into it, and joins the
 * password prompt's signals to the password steps. start() opens crash drafts, showing a
 * StoreError in the notes panel instead of stopping, then runs the start-up sequence with the
 * frame's start-up appearance as its callback.
 */
#include "shell/ui/MDIForm1App.h"

#include "shell/CommandGuard.h"
#include "shell/PasswordPrompt.h"

#include "attachments/ui/Links.h"
#include "exchange/ui/F3.h"
#include "formats/StoreError.h"
#include "shell/CrashDrafts.h"
#include "shell/StartUp.h"
#include "shell/ui/F1.h"
#include "shell/ui/Jotlets.h"

namespace kestrane {

// Members are built in declaration order, so frame exists before ctx takes its navigator, editor
// and links dialog; the draft timer's callback reads ctx only when it fires, after construction.
KestraneApp::KestraneApp(Prompter &prompter, FileChooser &files, DocumentOpener &opener,
                         WindowOrder &windowOrder, UserFolders &folders, Clipboard &clipboard,
                         SettingsBackend &settings, PrinterPort &printer, ColourChooser &colours)
    : frame(state, clipboard, settings)
    , draftTimer([this] { keepShownNoteDraft(ctx); })
    , drafts(draftTimer)
    , ctx { state,
            library,
            *frame.navigator(),
            *frame.editor(),
            frame,
            frame,
            frame,
            frame,
            frame,
            password,
            prompter,
            files,
            *frame.linksDialog(),
            opener,
            windowOrder,
            folders,
            fileOps,
            drafts }
    , settings_(settings)
{
    // Needs a complete ctx, so it runs in the body rather than the initialiser list.
    frame.attach(ctx, printer, colours);
    // The prompt itself is the connection's context, so each handler is dropped when the prompt is
    // destroyed.
    QObject::connect(&password, &Password::submitted, &password, [this](const std::string &typed) {
        runCommand(ctx.prompter, [&] { submitPassword(ctx, typed, *frame.addNotesWindow()); });
    });
    QObject::connect(&password, &Password::cancelled, &password,
                     [this] { cancelPasswordPrompt(ctx); });
    QObject::connect(&password, &Password::shownInFront, &password,
                     [this] { ctx.windowOrder.makeTopmost(AppWindow::Password); });
    frame.adoptDialog(&password);
}

void KestraneApp::start(const std::string &commandLine, const std::string &draftFolder)
{
    try {
        drafts.start(draftFolder);
    } catch (const StoreError &error) {
        // Without its state folder the program runs as it would without drafts.
        ctx.status.setNotesPanel(std::string("Unsaved notes cannot be kept against a crash: ")
                                 + error.what());
    }
    // Reached whether or not the drafts started.
    startUp(ctx, settings_, frame, commandLine, [this] { frame.applyStartupAppearance(); });
}

} // namespace kestrane
