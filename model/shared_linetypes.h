// The linetypes that exist once per process: the selection look, the solid substitute
// for dense patterns, Continuous and the ByBlock and ByLayer markers.
#pragma once

#include "model/linetype.h"

struct CSharedLinetypes {
    CSharedLinetypes();
    CSharedLinetypes(const CSharedLinetypes&) = delete;
    CSharedLinetypes& operator=(const CSharedLinetypes&) = delete;

    // Rebuilds all five in place: documents and entities keep pointing at them.
    void Reset();

    // The look of selected entities, "2, -2"; never in a table. Each render context draws
    // with its own copy scaled to its pixels, so drawing never changes this one.
    CLinetype selected;
    CLinetype dcl;         // solid, replaces patterns too dense to show; never in a table
    CLinetype continuous;  // entered in every document's table
    CLinetype byBlock;     // entities compare against this address for ByBlock
    CLinetype byLayer;     // entities compare against this address for ByLayer
};

// The shared linetypes of the process state.
CSharedLinetypes& SharedLinetypes();
