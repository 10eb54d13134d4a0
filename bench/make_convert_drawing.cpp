// Writes the drawing that the whole-process benchmark (bench/convert_process.sh) converts:
//   norvocad_make_convert_drawing COUNT OUT.NorvoDWG
// COUNT entities over the A4 sheet, 20 % each lines, circles, arcs, open polylines of four
// vertices and short texts in the standard style (font TXT), colours 1 to 9. The same COUNT
// always gives the same file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/fixed_sequence.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/text_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/console_prompts.h"

namespace {

// Parts up to 15 units across on a sheet of 210 x 297, as in a dense plan.
std::unique_ptr<CDrawEntity> MakeEntity(int i, CFixedSequence& random,
                                        const CDrawingSettings& settings) {
    static const char16_t* const kTexts[] = {u"Room 12", u"A-4", u"Door", u"WC", u"Stair 2"};
    const CDrawPoint at(random.Next(5, 205), random.Next(5, 292));
    switch (i % 5) {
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

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const long count = argc == 3 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 3 || *end != '\0' || count <= 0 || count > 10'000'000) {
        std::fprintf(stderr, "usage: %s COUNT OUT.NorvoDWG   (COUNT 1 to 10000000)\n", argv[0]);
        return 2;
    }
    CVelmarCADDoc document;
    document.OnNewDocument();
    CFixedSequence random;
    for (int i = 0; i < count; ++i) {
        document.Settings().colourIndex = static_cast<int16_t>(1 + i % 9);
        document.Entities().AddTail(MakeEntity(i, random, document.Settings()));
    }
    CConsolePrompts prompts;
    return document.OnSaveDocument(std::filesystem::path(argv[2]), prompts) ? 0 : 1;
}
