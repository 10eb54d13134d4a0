// Between the program's UTF-16 strings and paths and Qt's.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

// Converts strings and paths by copying them. The UTF-16 pair passes the length along, so embedded
// null characters survive; paths travel through std::string, which Qt reads and writes as UTF-8.
inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<size_t>(text.size()));
}

inline QString PathToQString(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

inline std::filesystem::path QStringToPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}
