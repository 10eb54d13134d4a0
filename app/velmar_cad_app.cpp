// The application object: start-up, the document's lifecycle with its frame and view, the file
// commands, the About box, the document list and the end of the program.
#include "app/velmar_cad_app.h"

#include <array>
#include <optional>

#include "app/about_dialog.h"
#include "app/autosave.h"
#include "app/bitmap_options_dialog.h"
#include "app/command_palette.h"
#include "app/convert.h"
#include "app/print_options_dialog.h"
#include "app/file_names.h"
#include "app/main_frame_face.h"
#include "app/recovery_dialog.h"
#include "app/symbol_dialog.h"
#include "commands/undo_limits.h"
#include "commands/command_scope.h"
#include "commands/snapping.h"
#include "files/dxf_export.h"
#include "files/dxf_reader.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/dialog_model.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/file_choice.h"
#include "platform/files.h"
#include "platform/frame.h"
#include "platform/host.h"
#include "platform/message_loop.h"
#include "platform/platform_messages.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace fs = std::filesystem;

namespace {

// The document template's fields (string 128).
enum TemplateField { kWindowTitle, kDocName, kFileNewName, kFilterName, kFilterExtension };

std::u16string TemplateFieldText(TemplateField field) {
    std::u16string_view text = LoadString(IDS_DOCUMENT_TEMPLATE);
    for (int i = 0; i < field; ++i) {
        const size_t newline = text.find(u'\n');
        if (newline == std::u16string_view::npos) return {};
        text.remove_prefix(newline + 1);
    }
    return std::u16string(text.substr(0, text.find(u'\n')));
}

// The kinds Save As writes, in the order of the save filter's entries (string 135).
enum class OutputKind { drawing, dxf, bitmap, png, pdf, svg };

struct COutputKind {
    OutputKind kind;
    std::u16string_view extension;  // without the dot
};

constexpr std::array<COutputKind, 6> kSaveKinds = {{
    {OutputKind::drawing, u"NorvoDWG"},
    {OutputKind::dxf, u"dxf"},
    {OutputKind::bitmap, u"bmp"},
    {OutputKind::png, u"png"},
    {OutputKind::pdf, u"pdf"},
    {OutputKind::svg, u"svg"},
}};

// The proposal without its final extension: the text from the last "." when that dot lies in
// the file name and does not begin it (".profile" stays whole).
fs::path WithoutExtension(const fs::path& proposal) {
    const std::string text = proposal.string();
    const size_t dot = text.rfind('.');
    const size_t slash = text.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (dot == std::string::npos || dot <= nameStart) return proposal;
    return text.substr(0, dot);
}

}  // namespace

std::u16string DocumentTemplateString() {
    return std::u16string(LoadString(IDS_DOCUMENT_TEMPLATE));
}

CVelmarCADApp::CVelmarCADApp(CAppHost host)
    : m_host(host),
      m_printOptions(LoadPrintOptions(m_host.profile)),
      m_help(m_host.launcher, m_host.helpFolder) {}

CVelmarCADApp::~CVelmarCADApp() {
    if (m_document) m_document->SetView(nullptr);
}

bool CVelmarCADApp::InitInstance(const fs::path& drawing, IMainFrameFace& face) {
    m_face = &face;
    // The start screen closes itself after its time, or when the user closes it.
    {
        CAboutDialog startScreen(m_help, m_host.timers, true);
        m_host.dialogs.DoModal(startScreen);
    }  // its timer goes with it
    // The profile store lives under the company and application names already (Quonta /
    // NorvoCAD); nothing of it is read before the view.
    m_startedWithFile = !drawing.empty();
    m_toolbarStateMessage = RegisterWindowMessage(u"velmarCAD:g_SetTBBtnMsg");
    RegisterWindowMessage(u"velmarCAD:g_uSetSB_XY");
    RegisterWindowMessage(u"velmarCAD:g_uShowCmdPalette");

    m_document = std::make_unique<CVelmarCADDoc>();
    ApplyUndoLimits(m_host.profile, m_document->Journal());
    if (m_autosave) m_autosave->Watch(m_document.get());
    m_frame = std::make_unique<CMainFrame>(face, m_help);
    m_frame->SetMessageLoop(&m_host.loop);
    m_frame->SetRouting(nullptr, this);
    if (m_startedWithFile)
        OpenDocumentFile(drawing);
    else
        NewDocument();
    CreateView();
    return true;
}

void CVelmarCADApp::NewDocument() {
    DrawingReplaced();
    m_document->OnNewDocument();
    m_document->SetTitle(TemplateFieldText(kDocName));
    UpdateTitle();
    if (m_view) SyncSnapButtons(*m_view);
}

bool CVelmarCADApp::OpenDocumentFile(const fs::path& path) {
    DrawingReplaced();
    if (!AcceptFileName(path, CFileFailure::Operation::open, m_host.prompts) ||
        !OpenDrawingOrDxf(*m_document, path, m_host.prompts)) {
        // The platform has said why; what is left is a drawing one can work on, never an
        // emptied one without layers that a save would write over the file.
        NewDocument();
        return false;
    }
    // Only a drawing really read takes the native name: a later save then writes a native
    // drawing beside the file instead of over it.
    if (HasDxfExtension(path)) {
        m_document->SetPathName(WithExtension(WithoutExtension(path), u"NorvoDWG"));
        m_document->SetModifiedFlag(true);
    }
    m_document->DiscardBackBuffer();
    UpdateTitle();
    if (m_view) SyncSnapButtons(*m_view);
    return true;
}

void CVelmarCADApp::CreateView() {
    m_view = std::make_unique<CVelmarCADView>(
        *m_document, *m_frame, *this,
        CViewHost{m_host.loop, m_host.prompts, m_host.dialogs, m_host.highResolution, &m_panels,
                  m_host.symbols ? m_host.symbols : static_cast<ISymbolChooser*>(this)},
        m_host.profile, m_host.busyPicture);
    m_document->SetView(m_view.get());
    m_frame->SetRouting(m_view.get(), this);
    m_frame->SetCurrentCommandSource(m_view->CurrentCommandSource());
    m_frame->SetMenuBar(IDR_MENUBAR_DRAWING);
    m_face->ShowView(*m_view);
    UpdateTitle();
    SyncSnapButtons(*m_view);
}

void CVelmarCADApp::UpdateTitle() {
    if (m_face) m_face->SetTitle(m_document->GetTitle());
}

bool CVelmarCADApp::OnCommand(unsigned commandId) {
    // While the list shows, its commands come first; its "New" asks the application.
    if (!m_view && m_documentList && m_documentList->OnCommand(commandId)) return true;
    switch (commandId) {
        case ID_FILE_NEW:
            OnFileNew();
            return true;
        case ID_FILE_OPEN:
            OnFileOpen();
            return true;
        case ID_FILE_SAVE:
            OnFileSave();
            return true;
        case ID_FILE_SAVE_AS:
            OnFileSaveAs();
            return true;
        case ID_FILE_PRINT:
            OnFilePrint();
            return true;
        case ID_FILE_EXPORT_PAGE:
            OnFileExportPage();
            return true;
        case ID_APP_ABOUT:
            OnAppAbout();
            return true;
        case ID_COMMAND_PALETTE:
            // The palette starts drawing commands: there is none to start without a drawing.
            if (!m_view) return false;
            OnCommandPalette();
            return true;
        case ID_FILE_EDIT_SYMBOL:
            OnEditSymbol();
            return true;
        case ID_FILE_SAVE_AS_SYMBOL:
            OnSaveAsSymbol();
            return true;
        case ID_APP_EXIT:
            // Reaches the application only when no view took it: the document list shows.
            Exit();
            return true;
        default:
            return false;
    }
}

bool CVelmarCADApp::OnUpdateCommand(unsigned commandId, bool& enabled) const {
    if (!m_view && m_documentList && m_documentList->OnUpdateCommand(commandId, enabled))
        return true;
    if (commandId == ID_FILE_SAVE_AS_SYMBOL) {
        // A command of the drawing's view: there is none to save while the list shows.
        enabled = m_view != nullptr;
        return true;
    }
    if (commandId == ID_COMMAND_PALETTE) {
        enabled = m_view != nullptr;
        return true;
    }
    return false;
}

bool CVelmarCADApp::SaveModified() {
    if (!m_document->IsModified()) return true;
    const std::u16string text =
        FormatPositional(LoadString(IDS_MSG_SAVE_CHANGES), {m_document->GetTitle()});
    switch (m_host.prompts.MessageBox(text, MessageIcon::question, MessageButtons::yesNoCancel)) {
        case MessageAnswer::yes:
            // Saved only when the drawing really was (Save As may have written a picture).
            return OnFileSave() && !m_document->IsModified();
        case MessageAnswer::no:
            return true;
        default:
            return false;
    }
}

void CVelmarCADApp::OnFileNew() {
    if (!SaveModified()) return;
    NewDocument();
}

void CVelmarCADApp::OnFileOpen() {
    // Drawings and DXF files from other CAD programs.
    CFileDialogSpec spec;
    spec.filter = std::u16string(LoadString(IDS_OPEN_FILTER));
    spec.defaultExtension = LoadString(IDS_OPEN_DEFAULT_EXTENSION);
    spec.initialPath = m_host.documentsFolder;
    spec.flags = kHideReadOnly | kFileMustExist;
    const std::optional<CFileChoice> choice = m_host.files.ChooseOpenFile(spec);
    // A name that names no file is refused before the drawing is closed.
    if (!choice || !AcceptFileName(choice->path, CFileFailure::Operation::open, m_host.prompts) ||
        !SaveModified())
        return;
    OpenDocumentFile(choice->path);
}

bool CVelmarCADApp::OnFileSave() {
    if (m_document->GetPathName().empty()) return OnFileSaveAs();
    const bool saved = m_document->OnSaveDocument(m_document->GetPathName(), m_host.prompts);
    AfterSave(saved);
    UpdateTitle();
    return saved;
}

fs::path CVelmarCADApp::ProposedFileName() const {
    const fs::path& current = m_document->GetPathName();
    fs::path proposal = current.empty() ? fs::path(ToUtf8(m_document->GetTitle())) : current;
    proposal = WithoutExtension(proposal);
    if (current.empty() && !m_host.documentsFolder.empty())
        proposal = m_host.documentsFolder / proposal;
    return proposal;
}

bool CVelmarCADApp::OnFileSaveAs() {
    const fs::path proposal = ProposedFileName();

    CFileDialogSpec spec;
    spec.title = LoadString(IDS_SAVE_AS_TITLE);
    spec.filter = LoadString(IDS_SAVE_AS_FILTER);
    spec.defaultExtension = kSaveKinds[0].extension;
    spec.initialPath = proposal;
    spec.flags = kOverwritePrompt | kHideReadOnly | kPathMustExist;
    const std::optional<CFileChoice> choice = m_host.files.ChooseSaveFile(spec);
    // The name as chosen must name a file before it takes an extension: "sub/" would become
    // the hidden "sub/.NorvoDWG", a device "/dev/null.NorvoDWG".
    if (!choice || !AcceptFileName(choice->path, CFileFailure::Operation::write, m_host.prompts))
        return false;

    // The chosen entry decides what is written, and the name gets that kind's extension.
    const std::size_t entry =
        choice->filterIndex >= 1 &&
                static_cast<std::size_t>(choice->filterIndex) <= kSaveKinds.size()
            ? static_cast<std::size_t>(choice->filterIndex) - 1
            : 0;
    const COutputKind& kind = kSaveKinds[entry];
    const fs::path path = WithExtension(choice->path, kind.extension);
    if (!AcceptFileName(path, CFileFailure::Operation::write, m_host.prompts)) return false;
    switch (kind.kind) {
        case OutputKind::drawing: {
            // The drawing is written beside the target and replaces it only when complete, so
            // a failed save leaves an earlier file as it was and creates none: nothing to
            // delete afterwards.
            const bool saved = m_document->OnSaveDocument(path, m_host.prompts);
            AfterSave(saved);
            UpdateTitle();
            return saved;
        }
        case OutputKind::bitmap:
        case OutputKind::png:
            // A picture of the drawing; the drawing keeps its name and its modified state.
            return ExportBitmapAsked(
                *m_document, path, m_host.screenWidth, m_host.screenHeight, m_host.dialogs,
                m_host.prompts, kind.kind == OutputKind::png ? PictureFormat::png : PictureFormat::bitmap);
        case OutputKind::pdf:
        case OutputKind::svg: {
            // A page of the drawing at a true scale, its options asked first and kept.
            const bool written = ExportVectorAsked(
                *m_document, path, kind.kind == OutputKind::pdf ? VectorFormat::pdf : VectorFormat::svg,
                m_printOptions, m_host.vectors, m_host.dialogs, m_host.prompts);
            StorePrintOptions(m_host.profile, m_printOptions);
            return written;
        }
        case OutputKind::dxf:
            // Written through a temporary file as the drawing is, so a failed export leaves
            // an earlier file as it was; the drawing keeps its name and modified state.
            return ExportDxf(*m_document, path, m_host.prompts);
    }
    return false;
}

void CVelmarCADApp::OnFilePrint() {
    if (!m_host.printer) {
        m_host.prompts.MessageBox(u"There is no printer to print on here.", MessageIcon::exclamation,
                                  MessageButtons::ok);
        return;
    }
    CPrintOptionsDialog dialog(*m_document, m_printOptions);
    if (m_host.dialogs.DoModal(dialog) != 1) return;
    m_printOptions = dialog.Options();
    StorePrintOptions(m_host.profile, m_printOptions);
    m_host.printer->Print(*m_document, m_printOptions, m_host.prompts);
}

void CVelmarCADApp::OnFileExportPage() {
    const fs::path proposal = ProposedFileName();
    CFileDialogSpec spec;
    spec.title = u"Export PDF/SVG";
    spec.filter = u"PDF Document (*.pdf)|*.pdf|SVG Drawing (*.svg)|*.svg||";
    spec.defaultExtension = u"pdf";
    spec.initialPath = proposal;
    spec.flags = kOverwritePrompt | kHideReadOnly | kPathMustExist;
    const std::optional<CFileChoice> choice = m_host.files.ChooseSaveFile(spec);
    if (!choice || !AcceptFileName(choice->path, CFileFailure::Operation::write, m_host.prompts))
        return;
    const bool svg = choice->filterIndex == 2;
    const fs::path path = WithExtension(choice->path, svg ? u"svg" : u"pdf");
    if (!AcceptFileName(path, CFileFailure::Operation::write, m_host.prompts)) return;
    ExportVectorAsked(*m_document, path, svg ? VectorFormat::svg : VectorFormat::pdf,
                      m_printOptions, m_host.vectors, m_host.dialogs, m_host.prompts);
    StorePrintOptions(m_host.profile, m_printOptions);
}

void CVelmarCADApp::OnAppAbout() {
    CAboutDialog about(m_help, m_host.timers, false);
    m_host.dialogs.DoModal(about);
}

std::optional<std::u16string> CVelmarCADApp::ChooseSymbolFile() {
    CSymbolDialog dialog(false, m_host.profile, m_host.prompts, m_host.files,
                         {m_host.documentsFolder, m_host.shippedSymbols, m_host.userSymbols});
    if (m_host.dialogs.DoModal(dialog) != 1) return std::nullopt;
    return FromUtf8(dialog.SymbolPath().string());
}

void CVelmarCADApp::OnEditSymbol() {
    const std::optional<std::u16string> chosen = ChooseSymbolFile();
    if (!chosen) return;
    const fs::path path = ToUtf8(*chosen);
    if (!AcceptFileName(path, CFileFailure::Operation::open, m_host.prompts) || !SaveModified())
        return;
    // From the document list the symbol opens into a new view, as a drawing tapped there.
    if (OpenDocumentFile(path) && !m_view) CreateView();
}

void CVelmarCADApp::OnSaveAsSymbol() {
    if (!m_view) return;
    // A command of the view (its button, bar and strip), without an undo step: nothing in the
    // drawing changes.
    const CCommandScope scope(*m_view, ID_FILE_SAVE_AS_SYMBOL, 0, CommandUndoStep::none);
    CSymbolDialog dialog(true, m_host.profile, m_host.prompts, m_host.files,
                         {m_host.documentsFolder, m_host.shippedSymbols, m_host.userSymbols});
    dialog.SetSymbolName(FromUtf8(m_document->GetPathName().filename().string()));
    if (m_host.dialogs.DoModal(dialog) != 1) return;
    const fs::path path = dialog.SymbolPath();
    // The drawing goes on as the symbol file, also when the save failed.
    m_document->SetPathName(path);
    const bool saved = m_document->OnSaveDocument(path, m_host.prompts);
    if (!saved) m_document->SetPathName(path);
    AfterSave(saved);
    UpdateTitle();
}

void CVelmarCADApp::OnCommandPalette() {
    if (!m_palette) m_palette = std::make_unique<CVelmarCommandPaletteDialog>(m_host.timers, m_help);
    CPaletteStates states;
    // The cells are enabled as the menus' items are, by the same rules.
    states.enabled = [this](unsigned id) { return m_frame->IsCommandEnabled(id); };
    states.checked = [this](unsigned id) {
        const CDrawingSettings& settings = m_document->Settings();
        switch (id) {
            case ID_VIEW_GRID:
                return settings.gridOn;
            case ID_SNAP_GRID:
                return settings.snapOn;
            case ID_SNAP_OBJECT:
                return settings.objectSnapOn;
            case ID_SNAP_INTERSECTION:
                return settings.intersectionSnapOn;
            default:
                return false;
        }
    };
    states.screenSize = [this] {
        if (m_screenSize) return m_screenSize();
        return std::pair{static_cast<int>(m_host.screenWidth),
                         static_cast<int>(m_host.screenHeight)};
    };
    states.highResolution = m_host.highResolution;
    if (const std::optional<unsigned> chosen = RunCommandPalette(*m_palette, m_host.dialogs, states))
        m_host.loop.PostCommand(*chosen);
}

void CVelmarCADApp::CloseDocument() {
    if (!SaveModified()) return;
    if (m_startedWithFile) {
        DrawingReplaced();
        // The window goes before the view, so that nothing shows a view that is gone.
        m_face->CloseWindow();
        m_host.loop.PostQuit();
    } else {
        // The drawing's memory goes with it; the list's New or a tap starts the next one.
        NewDocument();
        if (m_documentList)
            m_documentList->Refresh();
        else
            m_documentList = std::make_unique<CDocumentList>(
                m_host.documentsFolder, static_cast<CDocumentList::IOwner&>(*this), m_host.launcher,
                m_host.files, m_host.prompts);
        m_frame->SetMenuBar(IDR_MENUBAR_DOCUMENT_LIST);
        m_face->ShowDocumentList(*m_documentList);
    }
    m_document->SetView(nullptr);
    m_frame->SetCurrentCommandSource(nullptr);
    m_frame->SetRouting(nullptr, this);
    m_view.reset();
}

void CVelmarCADApp::Exit() {
    if (!SaveModified()) return;
    // A clean end: what was not saved was declined, and nothing is offered at the next start.
    DrawingReplaced();
    m_face->CloseWindow();
    m_host.loop.PostQuit();
}

void CVelmarCADApp::OpenFromList(const fs::path& drawing) {
    // A drawing that cannot be read leaves the list showing, after the platform's message.
    if (!OpenDocumentFile(drawing)) {
        m_documentList->Refresh();
        return;
    }
    CreateView();
}

void CVelmarCADApp::NewFromList() {
    NewDocument();
    CreateView();
}

void CVelmarCADApp::SetAutosave(CAutosave* autosave) {
    m_autosave = autosave;
    if (m_autosave && m_document) m_autosave->Watch(m_document.get());
}

void CVelmarCADApp::AfterSave(bool saved) {
    if (saved && m_autosave) m_autosave->DrawingSaved();
}

void CVelmarCADApp::DrawingReplaced() {
    if (m_autosave && m_document) m_autosave->DrawingClosed();
}

bool CVelmarCADApp::OfferRecovery() {
    if (!m_autosave || !m_autosave->Enabled()) return false;
    std::vector<CRecoveryEntry> entries = ScanRecoveryFolder(m_autosave->Folder());
    if (entries.empty()) return false;
    CRecoveryDialog dialog(std::move(entries), m_host.prompts);
    if (m_host.dialogs.DoModal(dialog) != CRecoveryDialog::kRecover || !dialog.CanRecover())
        return false;
    // The drawing open now (a DXF read at the start is modified) is asked about first.
    if (!SaveModified()) return false;
    return RecoverDrawing(dialog.Chosen().file);
}

bool CVelmarCADApp::RecoverDrawing(const fs::path& file) {
    const CRecoveryContent content = ReadRecoveryFile(file);
    std::optional<std::string> cause;
    if (content.status != CRecoveryContent::Status::readable) {
        cause = "damaged";
    } else {
        DrawingReplaced();
        try {
            CMemFile memory(content.drawing);
            CArchive archive(memory, CArchive::Mode::load);
            m_document->Serialize(archive);
        } catch (const CArchiveException& e) {
            cause = e.detail().empty() ? std::string("damaged") : "damaged (" + e.detail() + ")";
        } catch (const CFileException&) {
            cause = "damaged";
        } catch (const CInvalidArgException& e) {
            cause = std::string("damaged (") + e.what() + ")";
        }
    }
    if (cause) {
        m_host.prompts.ReportFileFailure({CFileFailure::Operation::open, file, *cause,
                                          std::u16string(kFailedToOpenDocument)});
        NewDocument();
        if (m_view) SyncSnapButtons(*m_view);
        return false;
    }
    // Under its own name and modified: Save writes the user's file, never the copy.
    if (content.header.path.empty()) {
        m_document->SetPathName({});
        m_document->SetTitle(FromUtf8(content.header.title));
    } else {
        m_document->SetPathName(content.header.path);
    }
    m_document->SetModifiedFlag(true);
    m_document->DiscardBackBuffer();
    // The copy is this run's now: kept until the drawing is saved or closed.
    m_autosave->Adopt(file);
    UpdateTitle();
    if (m_view) {
        SyncSnapButtons(*m_view);
        m_document->InvalidateView();
    }
    m_autosave->NoteChange();
    return true;
}
