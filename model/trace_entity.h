// A solid made by the Trace command: stored and drawn as a solid (it reports element code 5
// and reads back as a solid); only its DXF record differs.
#pragma once

#include "model/solid_entity.h"

class CTraceEntity : public CSolidEntity {
public:
    using CSolidEntity::CSolidEntity;
    // The solid's record under the name TRACE.
    void WriteDxf(CDxfWriter& writer) const override;
};
