// Fuzz target of the native drawing reader: any bytes read as a drawing file are either read or
// refused with the archive or invalid-argument error the reader raises; anything else (a crash,
// another exception, a sanitizer report, an allocation past the fuzzer's limit) is a finding.
#include <cstddef>
#include <cstdint>

#include "fuzz/read_drawing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PrepareFuzzedReading();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CVelmarCADDoc document;
    ReadDrawing(data, size, document);
    return 0;
}
