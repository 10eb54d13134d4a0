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
    // Gives "SELECTED" one dash and one gap of the given length (each render context
    // sets its own); 2 restores the start pattern "2, -2".
    void ResetSelected(double dashLength = 2.0);

    CLinetype selected;    // the look of selected entities; never in a table
    CLinetype dcl;         // solid, replaces patterns too dense to show; never in a table
    CLinetype continuous;  // entered in every document's table
    CLinetype byBlock;     // entities compare against this address for ByBlock
    CLinetype byLayer;     // entities compare against this address for ByLayer
};

// The shared linetypes of the process state.
CSharedLinetypes& SharedLinetypes();
