// Reading the undo limits from the profile.
#include "app/undo_limits.h"

#include <algorithm>

#include "model/undo_journal.h"
#include "platform/profile_store.h"

namespace {
constexpr std::u16string_view kSection = u"SETTINGS";
}  // namespace

CUndoLimits ReadUndoLimits(const CProfileStore& profile) {
    return UndoLimitsOf(
        profile.GetProfileInt(kSection, kProfileUndoLevels, kDefaultUndoLevels),
        profile.GetProfileInt(kSection, kProfileUndoMegabytes, kDefaultUndoMegabytes));
}

CUndoLimits UndoLimitsOf(int levels, int megabytes) {
    CUndoLimits limits;
    limits.levels = static_cast<size_t>(
        std::clamp(levels, 1, static_cast<int>(CUndoJournal::kMaxLevels)));
    limits.bytes = static_cast<size_t>(std::clamp(megabytes, 1, kMaxUndoMegabytes)) << 20;
    return limits;
}

void ApplyUndoLimits(const CProfileStore& profile, CUndoJournal& journal) {
    const CUndoLimits limits = ReadUndoLimits(profile);
    journal.SetLimits(limits.levels, limits.bytes);
}
