// Writes the drawing that the whole-process benchmark (bench/convert_process.sh) converts:
//   norvocad_make_convert_drawing COUNT OUT.NorvoDWG
// COUNT entities over the A4 sheet, 20 % each lines, circles, arcs, open polylines of four
// vertices and short texts in the standard style (font TXT), colours 1 to 9. The same COUNT
// always gives the same file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/convert_drawing.h"
#include "model/velmar_cad_doc.h"
#include "platform/console_prompts.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    const long count = argc == 3 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 3 || *end != '\0' || count <= 0 || count > 10'000'000) {
        std::fprintf(stderr, "usage: %s COUNT OUT.NorvoDWG   (COUNT 1 to 10000000)\n", argv[0]);
        return 2;
    }
    CVelmarCADDoc document;
    document.OnNewDocument();
    AddConvertEntities(document.Entities(), static_cast<int>(count), document.Settings());
    CConsolePrompts prompts;
    return document.OnSaveDocument(std::filesystem::path(argv[2]), prompts) ? 0 : 1;
}
