// The norvocad program: the drawing window, or a batch job without one.
#include <climits>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QScreen>

#include "app/command_line.h"
#include "app/convert.h"
#include "app/help.h"
#include "app/script_runner.h"
#include "app/velmar_cad_app.h"
#include "gui/artwork.h"
#include "gui/main_window.h"
#include "gui/qt_dialog_runner.h"
#include "gui/qt_file_chooser.h"
#include "gui/qt_message_loop.h"
#include "gui/qt_prompts.h"
#include "gui/qt_timers.h"
#include "model/process_state.h"
#include "platform/console_prompts.h"
#include "platform/files.h"
#include "platform/process_launcher.h"
#include "platform/profile_store.h"
#include "platform/surface.h"

namespace {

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

int RunWindow(int argc, char** argv, const CCommandLine& line) {
    QApplication application(argc, argv);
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
    CVelmarCADApp app(CAppHost{prompts, loop, timers, dialogs, files, launcher, profile,
                               highResolution, HelpFolder(), DocumentsFolder(),
                               busy ? &*busy : nullptr, static_cast<uint32_t>(screenPixels.width()),
                               static_cast<uint32_t>(screenPixels.height())});
    // The window goes before the application, while the view it shows still exists.
    CMainWindow window(loop, highResolution);
    prompts.SetParent(&window);
    dialogs.SetParent(&window);
    dialogs.SetHelp(&app.Help());
    files.SetParent(&window);
    // The model's own messages (a damaged drawing's elements) become boxes too.
    SetProcessPrompts(&prompts);
    window.SetViewAreaSize(ViewAreaSize(line, highResolution));
    if (!app.InitInstance(line.drawing, window)) {
        SetProcessPrompts(nullptr);
        return 1;
    }
    window.AttachFrame(app.Frame());
    window.show();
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
        case CCommandLine::Action::convert:
            // No QApplication: a conversion needs no display.
            return RunConvert(*line, *ProcessState().prompts);
        case CCommandLine::Action::script:
            // Nor does a script.
            return RunScriptFile(line->script, line->width, line->height, std::cerr);
        case CCommandLine::Action::window:
            break;
    }
    return RunWindow(argc, argv, *line);
}
