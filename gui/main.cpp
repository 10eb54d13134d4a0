// The norvocad program: the drawing window, or a batch job without one.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/convert.h"
#include "app/drawing_summary.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/console_prompts.h"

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
            return RunConvert(*line, *ProcessState().prompts);
        case CCommandLine::Action::window:
            break;
    }
    CVelmarCADDoc document;
    if (line->drawing.empty()) {
        document.OnNewDocument();
    } else if (!document.OnOpenDocument(line->drawing, *ProcessState().prompts)) {
        return 1;
    }
    std::cout << "NorvoCAD: the drawing window is not built yet. The drawing holds:\n";
    WriteDrawingSummary(document, std::cout);
    return 0;
}
