// The norvocad program: the drawing window, or a batch job without one.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QScreen>
#include <QByteArray>
#include <QString>
#include <QTimer>

#include "app/autosave.h"
#include "app/command_line.h"
#include "app/convert.h"
#include "gui/qt_page_printer.h"
#include "output/vector_file.h"
#include "app/help.h"
#include "app/script_runner.h"
#include "app/symbol_dialog.h"
#include "app/velmar_cad_app.h"
#include "gui/artwork.h"
#include "gui/main_window.h"
#include "gui/qt_dialog_runner.h"
#include "gui/qt_file_chooser.h"
#include "gui/qt_message_loop.h"
#include "gui/qt_prompts.h"
#include "gui/qt_timers.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/console_prompts.h"
#include "platform/files.h"
#include "platform/process_launcher.h"
#include "platform/profile_store.h"
#include "platform/surface.h"

namespace {

// Qt's messages while the application object is made, held until it is known whether a display
// could be opened: the toolkit's own account of a missing display, which ends in advice to
// reinstall, is replaced by one line that says what works without one.
class CStartupMessages {
public:
    CStartupMessages() { s_previous = qInstallMessageHandler(&CStartupMessages::Hold); }
    // The display was opened: what was held is said after all.
    ~CStartupMessages() {
        qInstallMessageHandler(s_previous);
        SayHeld();
    }

private:
    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtFatalMsg) {
            s_held.emplace_back(type, text);
            return;
        }
        if (!text.contains(QLatin1String("platform plugin"))) {
            // Some other end: the toolkit says it as it would have.
            SayHeld();
            s_previous(type, context, text);
            return;
        }
        std::cerr << kConsolePrefix << NoDisplayReason()
                  << "; --convert and --script work without one" << std::endl;
        std::_Exit(1);
    }

    // What stood in the way, from the variables that choose the display.
    static std::string NoDisplayReason() {
        for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
            const QByteArray value = qgetenv(variable);
            if (!value.isEmpty())
                return std::string("no display could be opened with ") + variable + "=" +
                       value.toStdString();
        }
        return "there is no display to open the window on (no X or Wayland session)";
    }

    static void SayHeld() {
        for (const auto& [type, text] : s_held) s_previous(type, QMessageLogContext(), text);
        s_held.clear();
    }

    static inline std::vector<std::pair<QtMsgType, QString>> s_held;
    static inline QtMessageHandler s_previous = nullptr;
};

// The window's view area: the size asked for, or the handheld screen that fits the screen's
// class.
QSize ViewAreaSize(const CCommandLine& line, bool highResolution) {
    if (line.sizeGiven) return {line.width, line.height};
    return highResolution ? QSize(480, 640) : QSize(240, 320);
}

// The screen in device pixels, where the bitmap options start; with --size, the view is the
// screen.
QSize ScreenPixels(const CCommandLine& line, const QScreen* screen) {
    if (line.sizeGiven) return {line.width, line.height};
    if (!screen) return {240, 320};
    return screen->size() * screen->devicePixelRatio();
}

// A view area given with --size whose pixels on this screen (device pixels) no surface can
// hold is refused: the view would show nothing.
bool ViewAreaFits(const CCommandLine& line, const QScreen* screen) {
    if (!line.sizeGiven) return true;
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const double width = std::round(line.width * ratio);
    const double height = std::round(line.height * ratio);
    if (width <= INT_MAX && height <= INT_MAX &&
        CSurface::Fits(static_cast<int>(width), static_cast<int>(height), PixelFormat::rgb32))
        return true;
    std::cerr << kConsolePrefix << "--size " << line.width << "x" << line.height
              << " is too large: at " << ratio << " device pixels a pixel, the view would need "
              << "more memory than the program allows\n";
    return false;
}

// Makes the application object, or ends the program with one line when there is no display.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
    const CStartupMessages held;
    return std::make_unique<QApplication>(argc, argv);
}

int RunWindow(int argc, char** argv, const CCommandLine& line) {
    const std::unique_ptr<QApplication> application = MakeApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NorvoCAD"));
    QApplication::setOrganizationName(QStringLiteral("Quonta"));
    QApplication::setDesktopFileName(QStringLiteral("norvocad"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!ViewAreaFits(line, screen)) return 2;
    const QSize screenPixels = ScreenPixels(line, screen);
    const bool highResolution = IsHighResolutionHeight(screenPixels.height());

    CQtMessageLoop loop;
    CQtPrompts prompts;
    CQtTimers timers;
    CQtDialogRunner dialogs(highResolution);
    CQtFileChooser files;
    CProcessLauncher launcher;
    CProfileStore profile;
    const std::optional<CSurface> busy = LoadBusyPicture();
    CVectorFileOutput vectors;
    CQtPagePrinter printer;
    // The starter symbols installed beside the program, copied for the user on first use.
    const CSymbolPlaces symbols = DefaultSymbolPlaces(DocumentsFolder());
    // Before the application, which writes through it, and ended after it: the end waits for
    // a copy being written.
    CAutosave autosave(RecoveryFolder(), ReadAutosaveMinutes(profile), timers, prompts);
    CVelmarCADApp app(CAppHost{prompts, loop, timers, dialogs, files, launcher, profile,
                               highResolution, HelpFolder(), DocumentsFolder(),
                               busy ? &*busy : nullptr, static_cast<uint32_t>(screenPixels.width()),
                               static_cast<uint32_t>(screenPixels.height()), &vectors, &printer,
                               symbols.shipped, symbols.userCopy});
    // The window goes before the application, while the view it shows still exists.
    CMainWindow window(loop, highResolution);
    prompts.SetParent(&window);
    dialogs.SetParent(&window);
    printer.SetParent(&window);
    dialogs.SetHelp(&app.Help());
    files.SetParent(&window);
    // The model's own messages (a damaged drawing's elements) become boxes too.
    SetProcessPrompts(&prompts);
    window.SetViewAreaSize(ViewAreaSize(line, highResolution));
    // The palette takes its layout from the window's shape, which turns with the screen.
    app.SetScreenSizeSource([&window] { return std::pair{window.width(), window.height()}; });
    app.SetAutosave(&autosave);
    if (!app.InitInstance(line.drawing, window)) {
        SetProcessPrompts(nullptr);
        return 1;
    }
    window.AttachFrame(app.Frame());
    window.SetChangeWatcher([&autosave] { autosave.NoteChange(); });
    window.show();
    // What a crashed run left is offered over the window, once it shows.
    QTimer::singleShot(0, &window, [&app] { app.OfferRecovery(); });
    const int status = loop.IsQuitting() ? 0 : QApplication::exec();
    SetProcessPrompts(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<CCommandLine> line = ParseCommandLine(args, error);
    if (!line) {
        std::cerr << kConsolePrefix << error << " (norvocad --help lists the options)\n";
        return 2;
    }
    switch (line->action) {
        case CCommandLine::Action::help:
            std::cout << kUsage;
            return 0;
        case CCommandLine::Action::version:
            std::cout << kVersionText;
            return 0;
        case CCommandLine::Action::convert: {
            // No QApplication: a conversion needs no display, also to PDF and SVG.
            CVectorFileOutput vectors;
            std::unique_ptr<CVelmarCADDoc> drawing;
            const int status = RunConvert(*line, *ProcessState().prompts, &vectors, &drawing);
            return EndConversion(status, std::move(drawing));
        }
        case CCommandLine::Action::script:
            // Nor does a script.
            {
                CVectorFileOutput vectors;
                return RunScriptFile(line->script, line->width, line->height, std::cerr, &vectors);
            }
        case CCommandLine::Action::window:
            break;
    }
    return RunWindow(argc, argv, *line);
}
