// Fuzz target of the script reader: any bytes give a script or a line-numbered refusal,
// without crashing, hanging or allocating past the fuzzer's limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/script_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<CScript> script =
        ReadScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
    // A refusal always says where.
    if (!script && (error.empty() || error[0] < '1' || error[0] > '9')) __builtin_trap();
    return 0;
}
