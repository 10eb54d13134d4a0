// Fuzz target of the native drawing reader: any bytes read as a drawing file are either read or
// refused with the archive or invalid-argument error the reader raises; anything else (a crash,
// another exception, a sanitizer report, an allocation past the fuzzer's limit) is a finding.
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

namespace {

// The reader's complaints about unknown records are answered at once, without printing, so
// that they do not flood the fuzzer's output.
class CSilentPrompts : public IUserPrompts {
public:
    MessageAnswer MessageBox(const std::u16string&, MessageIcon, MessageButtons buttons) override {
        return DefaultAnswer(buttons);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static CSilentPrompts prompts;
    SetProcessPrompts(&prompts);
    // Within the fuzzer's allocation limit (-malloc_limit_mb=512), so that a drawing expanding
    // past it is the reader's refusal rather than a finding.
    SetExpansionMemoryBudget(size_t{128} << 20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMemFile file(std::vector<uint8_t>(data, data + size));
    CVelmarCADDoc document;
    try {
        CArchive archive(file, CArchive::Mode::load);
        document.Serialize(archive);
    } catch (const CArchiveException&) {
    } catch (const CInvalidArgException&) {
    }
    return 0;
}
