// Fuzz target of rendering: any bytes read as a drawing file and, when they read, drawn in the
// passes of render_passes.h. A crash, a sanitizer report, an allocation past the fuzzer's
// limit or a pass over its time limit is a finding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/read_drawing.h"
#include "fuzz/render_passes.h"
#include "model/process_state.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PrepareFuzzedReading();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CVelmarCADDoc document;
    if (!ReadDrawing(data, size, document)) return 0;
    // The closer windows come from the input's last bytes.
    uint32_t choice = 0;
    for (size_t i = 0; i < size && i < 4; ++i) choice = choice * 256 + data[size - 1 - i];
    fuzz_render::RenderPasses(document, choice);
    return 0;
}
