// Fuzz target of the DXF reader: any bytes read as a DXF file are either read (with what was
// left out counted) or refused with the reader's line error or the archive's too-large error;
// anything else (a crash, another exception, a sanitizer report, an allocation past the
// fuzzer's limit, a hang past its timeout) is a finding, in our code or in dxflib's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/dxf_reader.h"
#include "files/dxf_scanner.h"
#include "fuzz/read_drawing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PrepareFuzzedReading();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CVelmarCADDoc document;
    CMemFile file(std::vector<uint8_t>(data, data + size));
    try {
        ReadDxfFile(file, document);
    } catch (const CDxfReadError&) {
    } catch (const CArchiveException&) {
    }
    return 0;
}
