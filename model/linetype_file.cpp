// Reading the linetype definition file.
#include "model/linetype_file.h"

#include <array>
#include <cstdint>
#include <string>

#include "model/linetype.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/utf16.h"

std::filesystem::path LinetypeFilePath() {
    return ProgramFolder() / "NorvoCAD.lts";
}

bool LoadLinetypeFile(const std::filesystem::path& path,
                      std::vector<std::unique_ptr<CLinetype>>& out) {
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const CFileException&) {
        return false;
    }

    // A dangling last byte is a read that fails in the middle of the last line: that
    // line is lost and the load fails.
    const bool complete = bytes.size() % 2 == 0;
    const size_t unitCount = bytes.size() / 2;

    bool header = true;
    std::array<std::u16string, 3> record;  // name, description, pattern
    size_t filled = 0;
    std::u16string line;
    auto endLine = [&]() {
        if (header) {
            header = false;
        } else if (std::u16string trimmed = TrimRight(line); !trimmed.empty()) {
            record[filled++] = std::move(trimmed);
            if (filled == record.size()) {
                out.push_back(std::make_unique<CLinetype>(std::move(record[0]),
                                                          std::move(record[1]), record[2], false));
                filled = 0;
            }
        }
        line.clear();
    };
    for (size_t i = 0; i < unitCount; ++i) {
        const char16_t c = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        if (c == u'\n') {
            endLine();
        } else if (c != u'\r') {
            line += c;
        }
    }
    // The last line needs no line feed when the file ends cleanly.
    if (complete && !line.empty()) endLine();
    return complete;
}
