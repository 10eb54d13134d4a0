// The application object: start-up, the one document with its frame and view, the file
// commands, the About box, closing the drawing and the document list, and the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/document_list.h"
#include "app/help.h"
#include "app/main_frame.h"
#include "app/print_options.h"
#include "commands/symbol_chooser.h"
#include "commands/velmar_cad_view.h"
#include "platform/command_target.h"

class CAutosave;
class CProfileStore;
class CSurface;
class CVelmarCADDoc;
class IDialogRunner;
class IFileChooser;
class IMainFrameFace;
class IMessageLoop;
class IProgramLauncher;
class ITimers;
class IUserPrompts;
class IPagePrinter;
class IVectorOutput;

// A screen (or, with --size, a view area) this many pixels high or more is a high-resolution one.
constexpr bool IsHighResolutionHeight(int64_t height) {
    return height >= 480;
}

// Everything the application reaches of the running program.
struct CAppHost {
    IUserPrompts& prompts;
    IMessageLoop& loop;
    ITimers& timers;
    IDialogRunner& dialogs;
    IFileChooser& files;
    IProgramLauncher& launcher;
    CProfileStore& profile;
    // IsHighResolutionHeight of the screen's height.
    bool highResolution = false;
    // The help pages and the folder the document list shows.
    std::filesystem::path helpFolder;
    std::filesystem::path documentsFolder;
    // The busy picture the view shows while it renders (bitmap 242); may be null.
    const CSurface* busyPicture = nullptr;
    // The screen's size in pixels (with --size, the view area's): where the bitmap options
    // start.
    uint32_t screenWidth = 240;
    uint32_t screenHeight = 320;
    // The PDF and SVG back-ends main() provides; null where there are none.
    IVectorOutput* vectors = nullptr;
    // The printer the window provides; null without one (scripts).
    IPagePrinter* printer = nullptr;
    // The starter symbol catalogue installed with the program and where a user without a
    // catalogue gets their copy of it; empty: none is offered.
    std::filesystem::path shippedSymbols = {};
    std::filesystem::path userSymbols = {};
    // The symbol library that the Insert command's block dialog opens; null: the
    // application's own symbol dialog.
    ISymbolChooser* symbols = nullptr;
};

class CVelmarCommandPaletteDialog;

// The document template (string 128): its fields, separated by '\n'.
std::u16string DocumentTemplateString();

class CVelmarCADApp : public ICommandTarget,
                      public IViewOwner,
                      private CDocumentList::IOwner,
                      private ISymbolChooser {
public:
    explicit CVelmarCADApp(CAppHost host);
    ~CVelmarCADApp() override;

    // Start-up in its order: the start screen, the profile, the template, the registered
    // messages, then the drawing named by drawing (empty: a new one). face shows the frame.
    bool InitInstance(const std::filesystem::path& drawing, IMainFrameFace& face);

    // Opens path as the document; a drawing read from a ".dxf" name (any case) takes the same
    // name with ".NorvoDWG" and is marked modified. A failed open leaves a new drawing (layer
    // "0", style "STANDARD") after the platform's message.
    bool OpenDocumentFile(const std::filesystem::path& path);

    // New 57600, Open 57601, Save 57603, Save As 57604, Save Drawing As Symbol 32887, Edit
    // Drawing Symbol 32889, About 57664, and while the document list shows its own commands
    // and Exit; with a view, Exit and OK come through it.
    bool OnCommand(unsigned commandId) override;
    bool OnUpdateCommand(unsigned commandId, bool& enabled) const override;

    // Asks "Save changes to %1?" for a modified drawing and saves on Yes; false on Cancel or
    // a failed save.
    bool SaveModified();
    // The title bar's OK with no command running: ask to save, close the drawing and show the
    // document list, or end the program when it was started with a file.
    void CloseDocument() override;
    // Exit with no command running: ask to save and close the main window.
    void Exit() override;

    bool StartedWithFile() const { return m_startedWithFile; }
    bool HighResolution() const { return m_host.highResolution; }
    CVelmarCADDoc& Document() { return *m_document; }
    CMainFrame& Frame() { return *m_frame; }
    // Null while the document list is shown.
    CVelmarCADView* View() { return m_view.get(); }
    CDocumentList* DocumentList() { return m_documentList.get(); }
    IHelpShower& Help() { return m_help; }
    // The symbol dialog in open mode, as Insert's "..." shows it when the host gives no library.
    ISymbolChooser& SymbolLibrary() { return *this; }
    // The screen's size as it is now (a handheld turns); without one the host's fixed size.
    void SetScreenSizeSource(std::function<std::pair<int, int>()> size) {
        m_screenSize = std::move(size);
    }
    unsigned ToolbarStateMessageId() const { return m_toolbarStateMessage; }

    // The autosave of the window's drawing; null (scripts, conversions): none. Set before
    // InitInstance, or at once for the drawing there is.
    void SetAutosave(CAutosave* autosave);
    // The drawings a crashed run left in the recovery folder, offered in one dialog; true when
    // one was recovered: it opens modified under its own name, so that Save writes the user's
    // file. Nothing shows when there is nothing to offer or no autosave.
    bool OfferRecovery();

private:
    void OpenFromList(const std::filesystem::path& drawing) override;
    void NewFromList() override;
    void CreateView();
    void NewDocument();
    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    // The name a chooser that writes the drawing proposes: the drawing's own without its
    // extension, a new drawing's title in the documents folder.
    std::filesystem::path ProposedFileName() const;
    void OnAppAbout();
    void OnFilePrint();
    void OnFileExportPage();
    void OnEditSymbol();
    void OnSaveAsSymbol();
    // Insert's "..." of the block dialog: the symbol dialog in open mode.
    std::optional<std::u16string> ChooseSymbolFile() override;
    // Command Palette (32826): shows the palette and posts the command chosen.
    void OnCommandPalette();
    void UpdateTitle();
    // The drawing was saved cleanly (saved true) or is about to be replaced: its recovery
    // file goes.
    void AfterSave(bool saved);
    void DrawingReplaced();
    bool RecoverDrawing(const std::filesystem::path& file);

    CAppHost m_host;
    CAutosave* m_autosave = nullptr;
    // The page options of PDF, SVG and printing, kept from one page to the next and in the
    // profile from one run to the next.
    CPrintOptions m_printOptions;
    CHelpLauncher m_help;
    IMainFrameFace* m_face = nullptr;
    bool m_startedWithFile = false;
    unsigned m_toolbarStateMessage = 0;
    std::unique_ptr<CVelmarCADDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    // Before the view, which points to them: the commands' options last the program's run.
    COptionsPanels m_panels;
    std::unique_ptr<CVelmarCADView> m_view;
    std::unique_ptr<CDocumentList> m_documentList;
    std::function<std::pair<int, int>()> m_screenSize;
    // Made on first use and kept: it remembers its focus cell from one run to the next.
    std::unique_ptr<CVelmarCommandPaletteDialog> m_palette;
};
