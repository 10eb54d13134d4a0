// Reading the undo limits from the profile and keeping them there.
#include "commands/undo_limits.h"

#include <algorithm>

#include "model/undo_journal.h"
#include "platform/profile_store.h"

namespace {
// The view keeps its white background choice in this same profile section.
constexpr std::u16string_view kSection = u"SETTINGS";
}  // namespace

CUndoLimits ReadUndoLimits(const CProfileStore& profile) {
    return UndoLimitsOf(
        profile.GetProfileInt(kSection, kProfileUndoLevels, kDefaultUndoLevels),
        profile.GetProfileInt(kSection, kProfileUndoMegabytes, kDefaultUndoMegabytes));
}

CUndoLimits UndoLimitsOf(int levels, int megabytes) {
    CUndoLimits limits;
    // Clamped while still an int: a negative figure such as -5 becomes 1 here, where a cast first
    // would turn it into a huge size_t.
    limits.levels = static_cast<size_t>(
        std::clamp(levels, 1, static_cast<int>(CUndoJournal::kMaxLevels)));
    // Widened to size_t before the shift, since the largest figure, 65536 << 20, is 2^36 and
    // overflows a 32-bit int.
    limits.bytes = static_cast<size_t>(std::clamp(megabytes, 1, kMaxUndoMegabytes)) << 20;
    return limits;
}

void ApplyUndoLimits(const CProfileStore& profile, CUndoJournal& journal) {
    const CUndoLimits limits = ReadUndoLimits(profile);
    journal.SetLimits(limits.levels, limits.bytes);
}

bool WriteUndoLimits(CProfileStore& profile, const CUndoLimits& limits) {
    // These are clamped values: a stored 0 reads as 1, so asking for 1 level writes nothing and
    // the 0 stays.
    const CUndoLimits kept = ReadUndoLimits(profile);
    bool written = true;
    if (limits.levels != kept.levels) {
        written = profile.WriteProfileInt(kSection, kProfileUndoLevels,
                                          static_cast<int>(limits.levels)) &&
                  written;
    }
    if (limits.bytes >> 20 != kept.bytes >> 20) {
        // The write stands left of &&, so it is tried even when the levels could not be written,
        // and either failure gives false.
        written = profile.WriteProfileInt(kSection, kProfileUndoMegabytes,
                                          static_cast<int>(limits.bytes >> 20)) &&
                  written;
    }
    return written;
}
