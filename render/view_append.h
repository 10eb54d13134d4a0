// What the view's back buffer was rendered from, so that entities appended to the drawing
// afterwards can be drawn on top of it instead of rendering the whole picture again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/draw_point.h"

class CDrawingSettings;
class CEntityList;
struct CEntityNode;

// The drawing's list and selection as a render saw them, and the settings a render reads
// besides the view window (which the paint compares itself). An entity appended later is last
// in drawing order, so drawing it over that picture gives the pixels of a full render, as
// long as nothing else changed: the list's edit revision stays through appends alone, and the
// selection set's revision moves with every entity selected or deselected (whose look the
// picture holds).
struct CAppendBase {
    struct CSettingsSeen {
        CDrawPoint limitsLowerLeft;
        CDrawPoint limitsUpperRight;
        double linetypeScale = 0.0;
        double gridStep = 0.0;
        bool gridOn = false;
        friend bool operator==(const CSettingsSeen&, const CSettingsSeen&) = default;
    };

    static CAppendBase Of(const CEntityList& entities, const CEntityList& selection,
                          const CDrawingSettings& settings);

    const CEntityList* entities = nullptr;
    const CEntityNode* tail = nullptr;  // null: the list was empty
    size_t count = 0;
    uint64_t editRevision = 0;
    uint64_t selectionRevision = 0;
    CSettingsSeen settings;
};

// The first entity appended to the list since the base was taken (null when none was), or
// nothing when the list, the selection or the settings changed in another way.
std::optional<CEntityNode*> AppendedSince(const CAppendBase& base, const CEntityList& entities,
                                          const CEntityList& selection,
                                          const CDrawingSettings& settings);
