// The entities of the whole-process and picture benchmarks: over the A4 sheet, 20 % each
// lines, circles, arcs, open polylines of four vertices and short texts in the standard
// style (font TXT). The same sequence always gives the same entities.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "bench/fixed_sequence.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/drawing_settings.h"
#include "model/entity_list.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/text_entity.h"

// A part up to 15 units across on a sheet of 210 x 297, as in a dense plan: kind 0 a line,
// 1 a circle, 2 an arc, 3 an open polyline of four vertices, 4 a short text (the i-th).
inline std::unique_ptr<CDrawEntity> MakeSheetEntity(int kind, int i, CFixedSequence& random,
                                                    const CDrawingSettings& settings) {
    static const char16_t* const kTexts[] = {u"Room 12", u"A-4", u"Door", u"WC", u"Stair 2"};
    const CDrawPoint at(random.Next(5, 205), random.Next(5, 292));
    switch (kind) {
        case 0: {
            const double angle = random.Next(0, kTwoPi);
            const double length = random.Next(0.5, 15);
            return std::make_unique<CLineEntity>(
                at, at + length * CDrawPoint(std::cos(angle), std::sin(angle)), settings);
        }
        case 1:
            return std::make_unique<CCircleEntity>(at, random.Next(0.5, 6), settings);
        case 2: {
            const double start = random.Next(0, kTwoPi);
            return std::make_unique<CArcEntity>(at, random.Next(0.5, 6), start,
                                                start + random.Next(0.5, 5), settings);
        }
        case 3: {
            auto polyline = std::make_unique<CPolylineEntity>(settings);
            CDrawPoint from = at;
            for (int k = 0; k < 3; ++k) {
                const CDrawPoint to = from + CDrawPoint(random.Next(-5, 5), random.Next(-5, 5));
                polyline->AddSegment(std::make_unique<CLineSegment>(from, to, settings), false);
                from = to;
            }
            polyline->RebuildJoins();
            return polyline;
        }
        default:
            return std::make_unique<CTextEntity>(at, 2.5, 0.0, 1.0, 0.0, kTexts[(i / 5) % 5],
                                                 settings);
    }
}

// count lines, circles and arcs over the sheet, a third each, added to list; random goes on
// from where they leave it.
inline void AddSheetCurves(CEntityList& list, int count, CFixedSequence& random,
                           const CDrawingSettings& settings) {
    for (int i = 0; i < count; ++i) list.AddTail(MakeSheetEntity(i % 3, i, random, settings));
}

// The i-th entity of the benchmarks' drawing: the five kinds in turn.
inline std::unique_ptr<CDrawEntity> MakeConvertEntity(int i, CFixedSequence& random,
                                                      const CDrawingSettings& settings) {
    return MakeSheetEntity(i % 5, i, random, settings);
}

// The benchmarks' drawing of count entities added to list, their colours 1 to 9 in turn; the
// settings keep the last colour.
inline void AddConvertEntities(CEntityList& list, int count, CDrawingSettings& settings) {
    CFixedSequence random;
    for (int i = 0; i < count; ++i) {
        settings.colourIndex = static_cast<int16_t>(1 + i % 9);
        list.AddTail(MakeConvertEntity(i, random, settings));
    }
}
