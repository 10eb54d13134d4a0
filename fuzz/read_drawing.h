// Reading the fuzzers' bytes as a drawing file, with the model's complaints silenced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/native_format.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/host.h"

// The reader's complaints about unknown records are answered at once, without printing, so
// that they do not flood the fuzzer's output.
class CSilentPrompts : public IUserPrompts {
public:
    MessageAnswer MessageBox(const std::u16string&, MessageIcon, MessageButtons buttons) override {
        return DefaultAnswer(buttons);
    }
};

// Silences the prompts and keeps the expansion of references within the fuzzer's allocation
// limit (-malloc_limit_mb=512), so that a drawing expanding past it is the reader's refusal
// rather than a finding.
inline void PrepareFuzzedReading() {
    static CSilentPrompts prompts;
    SetProcessPrompts(&prompts);
    SetExpansionMemoryBudget(size_t{128} << 20);
}

// Reads the bytes into the document: true when they read; false when the reader refused
// them with its archive or invalid-argument error. Anything else escapes as a finding.
inline bool ReadDrawing(const uint8_t* data, size_t size, CVelmarCADDoc& document) {
    CMemFile file(std::vector<uint8_t>(data, data + size));
    try {
        CArchive archive(file, CArchive::Mode::load);
        document.Serialize(archive);
        return true;
    } catch (const CArchiveException&) {
    } catch (const CInvalidArgException&) {
    }
    return false;
}
