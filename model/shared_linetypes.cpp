// The process-wide linetypes.
#include "model/shared_linetypes.h"

#include "model/process_state.h"

// The constructor and ResetProcessState both go through Reset, which assigns to the existing
// members instead of replacing the struct, so pointers held by documents and entities stay valid.
CSharedLinetypes::CSharedLinetypes() {
    Reset();
}

void CSharedLinetypes::Reset() {
    selected = CLinetype(u"SELECTED", u"SELECTED", u"2, -2", true);
    dcl = CLinetype(u"DCL", u"AUX", u"", true);
    continuous = CLinetype(u"CONTINUOUS", u"Continuous", u"", true);
    byBlock = CLinetype(u"BYBLOCK", u"By block", u"", true);
    byLayer = CLinetype(u"BYLAYER", u"By layer", u"", true);
}

CSharedLinetypes& SharedLinetypes() {
    return ProcessState().linetypes;
}
