// The profile's undo limits: how many commands the journal keeps and how much memory their
// records may take, read for each document the application makes and written by the drawing
// settings dialog.
#pragma once

#include <cstddef>
#include <string_view>

class CProfileStore;
class CUndoJournal;

inline constexpr std::u16string_view kProfileUndoLevels = u"UndoLevels";
inline constexpr std::u16string_view kProfileUndoMegabytes = u"UndoMegabytes";
inline constexpr int kDefaultUndoLevels = 100;
inline constexpr int kDefaultUndoMegabytes = 256;
// A journal of at most 64 GiB: a larger figure in a profile is taken as this.
inline constexpr int kMaxUndoMegabytes = 65536;

struct CUndoLimits {
    size_t levels = kDefaultUndoLevels;
    size_t bytes = size_t{kDefaultUndoMegabytes} << 20;
};

// Each value brought into its range: levels 1 to the journal's most, megabytes 1 to
// kMaxUndoMegabytes.
CUndoLimits UndoLimitsOf(int levels, int megabytes);
// The profile's values, each brought into its range (levels 1 to the journal's most,
// megabytes 1 to kMaxUndoMegabytes); a missing or unreadable value is its default.
CUndoLimits ReadUndoLimits(const CProfileStore& profile);
void ApplyUndoLimits(const CProfileStore& profile, CUndoJournal& journal);
// Writes the values that differ from what the profile gives now (bytes as whole megabytes), so
// that an unchanged limit leaves the profile alone; false when the profile could not be written.
bool WriteUndoLimits(CProfileStore& profile, const CUndoLimits& limits);
