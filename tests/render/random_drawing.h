// What the pixel tests share: a random drawing of every kind of entity with the properties that
// change how it draws, and the comparison of two pictures.
#pragma once

#include <array>
#include <memory>
#include <random>
#include <string>

#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/drawing_settings.h"
#include "model/ellipse_entity.h"
#include "model/entity_list.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/linetype.h"
#include "model/polyline_entity.h"
#include "model/process_state.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "platform/surface.h"

// A random drawing of every kind of entity, part of it outside the limits and the view:
// dashed and dense linetypes, lineweights drawn several pixels wide, selections, wide
// polylines, upright, slanted and mirrored texts, nested block references and an empty one.
class CRandomDrawing {
public:
    // The entities go to `into`, or to the drawing's own list.
    explicit CRandomDrawing(unsigned seed, CEntityList* into = nullptr)
        : entities(into ? *into : m_ownEntities),
          m_random(seed),
          m_dashed(u"DASHED", u"", u"3 -1.5 0 -1.5", false),
          m_dense(u"DENSE", u"", u"0.3 -0.2", false),
          m_zero(u"0", 0, &ProcessState().linetypes.continuous, 7, -3.0),
          m_wide(u"WIDE", 0, &m_dashed, 3, 0.6),
          m_style(u"STANDARD", u"TXT", 0, 1, 0, 0, 0),
          m_slanted(u"SLANTED", u"SIMPLEX", 0, 0.8, 0.3, 0, 0) {
        // The view spans x -20 to 220 and y -10 to 300, a margin around the limits set below.
        // Entities can therefore lie inside the limits, between limits and view edge, or beyond
        // both.
        settings.viewOrigin = {-20, -10};
        settings.viewSize = {240, 310};
        settings.limitsLowerLeft = {0, 0};
        settings.limitsUpperRight = {210, 297};
        settings.linetypeScale = 0.7;
        settings.layer = &m_zero;
        settings.textStyle = &m_style;
        // Runs in the body because the entities take pointers to the linetypes, layers and styles,
        // which are declared last and so built last.
        for (int i = 0; i < 160; ++i) entities.AddTail(MakeEntity(i));
    }

    // Working state as well as a result: ChooseProperties overwrites the layer, linetype,
    // lineweight and colour for each entity, so afterwards these hold the last random choice.
    CDrawingSettings settings;

private:
    CEntityList m_ownEntities;  // before the reference to it

public:
    // Given `into`, new entities are appended to whatever that list already holds and
    // m_ownEntities stays empty. The texts point to this object's styles, so such a list must not
    // be drawn after this object is gone.
    CEntityList& entities;

private:
    // The range excludes `high`, which lets callers truncate the result to an array index. Each
    // call advances the one generator, so adding, removing or reordering calls changes everything
    // drawn after it for the same seed.
    double Next(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(m_random);
    }
    // Reaches 20 to 30 units past the view on every side, so some entities start outside it.
    CDrawPoint Point() { return {Next(-40, 250), Next(-30, 330)}; }

    // Picks colour, layer, linetype and lineweight for the next entity.
    void ChooseProperties() {
        CSharedLinetypes& shared = ProcessState().linetypes;
        CLinetype* const linetypes[] = {&shared.byLayer, &shared.continuous, &m_dashed, &m_dense,
                                        &shared.byBlock};
        const double lineweights[] = {-1, -2, -3, 0.0, 0.35, 1.0};
        settings.layer = Next(0, 1) < 0.3 ? &m_wide : &m_zero;
        // The cast truncates: 4.7 gives 4, the last entry, and 5 is never reached.
        settings.linetype = linetypes[static_cast<int>(Next(0, 5))];
        settings.lineweight = lineweights[static_cast<int>(Next(0, 6))];
        // Truncation goes toward zero: -1.7 gives -1, and everything between -1 and 1 gives 0, so
        // 0 comes up about twice as often as any other index. The largest is 9.
        settings.colourIndex = static_cast<int16_t>(Next(-2, 10));
    }

    // Builds from the current settings, so ChooseProperties has to run first if the shape is to
    // have properties of its own. Kinds 0 to 5 have their own case; any other value gives a
    // polyline.
    std::unique_ptr<CDrawEntity> MakeShape(int kind) {
        const CDrawPoint at = Point();
        switch (kind) {
            case 0:
                return std::make_unique<CLineEntity>(at, Point(), settings);
            case 1:
                return std::make_unique<CCircleEntity>(at, Next(0.1, 60), settings);
            case 2:
                // The angles may exceed a full turn (about 6.28), and the second may be smaller
                // than the first.
                return std::make_unique<CArcEntity>(at, Next(0.1, 80), Next(0, 7), Next(0, 7),
                                                    settings);
            case 3:
                return std::make_unique<CEllipseEntity>(
                    at, at + CDrawPoint(Next(-40, 40), Next(-40, 40)), at + CDrawPoint(3, 4),
                    Next(0, 7), Next(0, 7), settings);
            case 4:
                return std::make_unique<CSolidEntity>(
                    std::array<CDrawPoint, 4>{at, Point(), at + CDrawPoint(Next(-30, 30), 5),
                                              at + CDrawPoint(8, Next(-30, 30))},
                    settings);
            case 5: {
                auto text =
                    std::make_unique<CTextEntity>(at, Next(1, 12), Next(-3, 3), Next(0.5, 2),
                                                  Next(-0.5, 0.5), u"Band O8 @\n(ab)", settings);
                text->style = Next(0, 1) < 0.5 ? &m_style : &m_slanted;
                if (Next(0, 1) < 0.3) text->generationFlags = CTextEntity::flagBackwards;
                // A random angle practically never hits exactly 0, so upright text is forced here,
                // whichever style was picked.
                if (Next(0, 1) < 0.3) text->obliqueAngle = 0.0;
                return text;
            }
            default: {
                auto polyline = std::make_unique<CPolylineEntity>(settings);
                CDrawPoint from = at;
                // Four joined pieces, each starting where the last ended; the third is an arc and
                // the others are straight.
                for (int i = 0; i < 4; ++i) {
                    const CDrawPoint to = from + CDrawPoint(Next(-30, 30), Next(-30, 30));
                    if (i == 2) {
                        polyline->AddSegment(
                            std::make_unique<CArcSegment>(from, from + CDrawPoint(4, 9), to,
                                                          Next(0, 4), Next(0, 4), settings,
                                                          CArcEntity::Construction::threePoints),
                            true);
                    } else {
                        auto segment = std::make_unique<CLineSegment>(from, to, settings);
                        // Both widths are drawn independently, so pieces taper and the width can
                        // jump at a joint. They are set before the move below, which leaves
                        // `segment` null.
                        segment->startWidth = Next(0, 5);
                        segment->endWidth = Next(0, 5);
                        polyline->AddSegment(std::move(segment), true);
                    }
                    from = to;
                }
                return polyline;
            }
        }
    }

    std::unique_ptr<CDrawEntity> MakeEntity(int i) {
        ChooseProperties();
        std::unique_ptr<CDrawEntity> entity;
        // Of the 160 entities, 24, 49, 74, 99, 124 and 149 become references; 49, 99 and 149 stay
        // empty.
        if (i % 25 == 24) {
            // A reference holding shapes and a reference of its own; every few an empty one,
            // which draws its selection square.
            auto reference = std::make_unique<CInsertEntity>(u"B", Point(), 1, 1, 0, settings);
            if (i % 50 != 49) {
                // Seven rounds reach each branch of MakeShape once, the polyline by k = 6.
                for (int k = 0; k < 7; ++k) {
                    ChooseProperties();
                    reference->children.AddTail(MakeShape(k));
                }
                // No new properties are chosen here, so the inner reference and its line and text
                // share those of the last child, the polyline.
                auto inner = std::make_unique<CInsertEntity>(u"C", Point(), 1, 1, 0, settings);
                inner->children.AddTail(MakeShape(0));
                inner->children.AddTail(MakeShape(5));
                reference->children.AddTail(std::move(inner));
            }
            entity = std::move(reference);
        } else {
            entity = MakeShape(i % 7);
        }
        // Only the top-level entity is selected, about one in five; children are left as they were
        // made.
        entity->SetSelected(Next(0, 1) < 0.2);
        return entity;
    }

    std::mt19937 m_random;
    // Declared ahead of m_wide, whose constructor is given its address.
    CLinetype m_dashed;
    CLinetype m_dense;
    CLayer m_zero;
    CLayer m_wide;
    CTextStyle m_style;
    CTextStyle m_slanted;
};

