// Object selection: the pick's rules and its index against a walk over every entity, the
// selection loop and window selection run end to end through the scripted loop, and the
// highlight's pixels when pointer motion interrupts it; Erase, the first command to select.
#include "commands/selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <vector>

#include "../render/font_test_builder.h"
#include "commands/command_scope.h"
#include "commands/command_handlers.h"
#include "commands/modify_commands.h"
#include "commands/point_request.h"
#include "commands/velmar_cad_view.h"
#include "model/circle_entity.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "render/render_context.h"
#include "render/view_xor_pass.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/model/font_folder_scope.h"
#include "tests/platform/temp_folder.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr double kSqrt2 = 1.4142135623730951;

// The scripted loop, which can also pretend that a pointer move to elsewhere waits at the
// given peeks (counted from 1), as a pen moving on during a highlight would.
class CMovingLoop : public CScriptedMessageLoop {
public:
    std::optional<CDevicePoint> PeekPointerMove() const override {
        ++peeks;
        if (peeks == movedAt) return CDevicePoint{kWidth - 5, kHeight - 5};
        return CScriptedMessageLoop::PeekPointerMove();
    }
    mutable int peeks = 0;
    int movedAt = 0;
};

class SelectionTest : public CViewTestWith<CMovingLoop> {
protected:
    SelectionTest() : CViewTestWith<CMovingLoop>(kWidth, kHeight) {
        document.Settings().snapOn = false;
        layer0 = document.Settings().layer;
        ShowView();
        view->OnDraw();
    }

    CDrawPoint World(const CDevicePoint& pixel) { return view->PixelToWorld(pixel); }
    CDevicePoint Pixel(const CDrawPoint& world) { return view->WorldToPixel(world); }
    CLineEntity* AddLine(double x1, double y1, double x2, double y2) {
        auto* line = new CLineEntity(x1, y1, x2, y2, document.Settings());
        document.Add(line);
        return line;
    }
    CLayer* AddLayer(const char16_t* name, uint8_t flags) {
        auto* layer = new CLayer(name, flags, nullptr, 1, 0.0);
        document.Layers().Add(layer);
        return layer;
    }
    // A reference of the given lines as children.
    CInsertEntity* AddReference(const std::vector<std::array<double, 4>>& lines) {
        auto* reference = new CInsertEntity();
        reference->CopyProperties(CLineEntity(0, 0, 1, 1, document.Settings()));
        for (const auto& l : lines) {
            reference->children.AddTail(
                new CLineEntity(l[0], l[1], l[2], l[3], document.Settings()));
        }
        document.Add(reference);
        return reference;
    }
    std::vector<const CDrawEntity*> Selected() const {
        std::vector<const CDrawEntity*> out;
        for (const CDrawEntity* e : document.Selection()) out.push_back(e);
        return out;
    }
    std::vector<uint32_t> Pixels() {
        std::vector<uint32_t> out;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) out.push_back(window.surface.GetPixel(x, y));
        }
        return out;
    }
    std::vector<uint32_t> Repainted() {
        document.DiscardBackBuffer();
        view->OnDraw();
        return Pixels();
    }
    // A shape at (x, y) reaching up to spread from it: kind 0 a line, 1 a circle, 2 a reference
    // of two lines, 3 the text "OO" in the current style.
    CDrawEntity* AddRandomShape(int kind, double x, double y, std::mt19937& random, double spread) {
        std::uniform_real_distribution<double> offset(-spread, spread);
        switch (kind) {
            case 0:
                return AddLine(x, y, x + offset(random), y + offset(random));
            case 1: {
                auto* circle =
                    new CCircleEntity({x, y}, std::fabs(offset(random)) + 0.1, document.Settings());
                document.Add(circle);
                return circle;
            }
            case 2:
                return AddReference({{x, y, x + offset(random), y}, {x, y, x, y + offset(random)}});
            default: {
                auto* text = new CTextEntity({x, y}, std::fabs(offset(random)) + 1, offset(random),
                                             1, 0, u"OO", document.Settings());
                document.Add(text);
                return text;
            }
        }
    }
    // Makes RING the current text style, whose font's "O" is a circle of half a height round a
    // short upright stroke from the middle of its baseline.
    void UseRingFont() {
        fonts.emplace();
        fontScope.emplace(fonts->path());
        WriteFontFile(
            fonts->path() / "RING.ncdfnt",
            IndexedFont({{u'O', 1.0f, {{0.5f, 0, 0.5f, 0.2f}}, {{0.5f, 0.5f, 0.5f, 0, 6.5f}}}}));
        auto* style = new CTextStyle(u"RING", u"RING", 0.0, 1.0, 0.0, 0, 0);
        document.TextStyles().Add(style);
        document.Settings().textStyle = style;
    }

    CLayer* layer0 = nullptr;
    std::optional<CTempFolder> fonts;
    std::optional<CFontFolderScope> fontScope;
};

TEST_F(SelectionTest, PickTakesTheBoundTiesToTheLaterAndSkipsWhatCannotBePicked) {
    const double t = 1.0;
    const double edge = t * kSqrt2;
    CLineEntity* onBound = AddLine(-5, edge, 5, edge);
    EXPECT_EQ(PickEntity(view->Snapper(), {0, 0}, t, nullptr, nullptr), onBound);
    EXPECT_EQ(PickEntity(view->Snapper(), {0, -1e-9}, t, nullptr, nullptr), nullptr);

    CLineEntity* twin = AddLine(-5, edge, 5, edge);
    EXPECT_EQ(PickEntity(view->Snapper(), {0, 0}, t, nullptr, nullptr), twin);

    // Each row makes the later twin unpickable and expects the earlier one.
    struct Case {
        const char* name;
        void (*spoil)(CLineEntity& line, CLayer& locked, CLayer& off);
    };
    const Case cases[] = {
        {"locked layer", [](CLineEntity& l, CLayer& locked, CLayer&) { l.layer = &locked; }},
        {"layer off", [](CLineEntity& l, CLayer&, CLayer& off) { l.layer = &off; }},
        {"erased", [](CLineEntity& l, CLayer&, CLayer&) { l.SetErased(true); }},
        {"culled", [](CLineEntity& l, CLayer&, CLayer&) { l.SetOutsideView(true); }},
    };
    CLayer* locked = AddLayer(u"LOCKED", CLayer::flagLocked);
    CLayer* off = AddLayer(u"OFF", CLayer::flagOff);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twin->layer = layer0;
        twin->flags = 0;
        c.spoil(*twin, *locked, *off);
        EXPECT_EQ(PickEntity(view->Snapper(), {0, 0}, t, nullptr, nullptr), onBound);
    }
    twin->layer = layer0;
    twin->flags = 0;
    const PickFilter notTwin = [](const CDrawEntity& e, void* data) { return &e != data; };
    EXPECT_EQ(PickEntity(view->Snapper(), {0, 0}, t, notTwin, twin), onBound);
}

TEST_F(SelectionTest, PickOnAChildGivesTheReferenceAndKeepsTheChildsDistance) {
    CLineEntity* before = AddLine(0, 0.5, 10, 0.5);
    CInsertEntity* reference = AddReference({{0, 5, 10, 5}, {0, 0.2, 10, 0.2}});
    CLineEntity* after = AddLine(0, 0.33, 10, 0.33);
    // The child at 0.05 beats the later line at 0.08: the reference keeps its child's distance.
    EXPECT_EQ(PickEntity(view->Snapper(), {5, 0.25}, 1.0, nullptr, nullptr), reference);
    EXPECT_EQ(PickEntity(view->Snapper(), {5, 0.3}, 1.0, nullptr, nullptr), after);
    // A reference whose children are all out of reach leaves the earlier result.
    EXPECT_EQ(PickEntity(view->Snapper(), {5, 0.6}, 0.2, nullptr, nullptr), before);
}

// The pick without the index: every entity measured in list order.
void WalkForPick(CDrawEntity& e, const CDrawPoint& p, double& best, CDrawEntity*& result) {
    if (!e.IsVisible() || (e.layer->flags & CLayer::flagLocked)) return;
    if (CInsertEntity* r = e.AsInsert(); r && !r->children.IsEmpty()) {
        CDrawEntity* child = nullptr;
        for (CDrawEntity* c : r->children) WalkForPick(*c, p, best, child);
        if (child) result = &e;
        return;
    }
    if (e.IsOutsideView()) return;
    CDrawPoint nearest;
    const double d = e.DistanceTo(p, nearest);
    if (d <= best) {
        best = d;
        result = &e;
    }
}

TEST_F(SelectionTest, IndexedPickAgreesWithTheWalkOverEveryEntityOnRandomDrawings) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0, 200);
    CLayer* locked = AddLayer(u"LOCKED", CLayer::flagLocked);
    CLayer* off = AddLayer(u"OFF", CLayer::flagOff);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) {
            const double x = coordinate(random);
            const double y = coordinate(random);
            // Every fourth a line of many on one spot, which make ties.
            CDrawEntity* made = i % 4 < 3 ? AddRandomShape(i % 4, x, y, random, 6)
                                          : AddLine(100, 100, 100 + 3 * (i % 3), 103);
            if (i % 17 == 0) made->layer = locked;
            if (i % 19 == 0) made->layer = off;
            if (i % 23 == 0) made->SetOutsideView(true);
        }
        int found = 0;
        for (int q = 0; q < 400; ++q) {
            const CDrawPoint p = q % 10 == 0 ? CDrawPoint{100, 101}
                                             : CDrawPoint{coordinate(random), coordinate(random)};
            const double t = 0.5 + (q % 4);
            double best = t * kSqrt2;
            CDrawEntity* expected = nullptr;
            for (CDrawEntity* e : document.Entities()) WalkForPick(*e, p, best, expected);
            ASSERT_EQ(PickEntity(view->Snapper(), p, t, nullptr, nullptr), expected)
                << "round " << round << " point " << p.x << ", " << p.y;
            found += expected != nullptr;
        }
        EXPECT_GT(found, 50);  // the drawing is dense enough for the comparison to mean something
    }
}

TEST_F(SelectionTest, PickAndWindowFindATextByTheArcsOfItsGlyphsPastItsStrokes) {
    // At height 10 at (50, 50) the text's extents are the stroke's, x 55, and its circle
    // reaches x 60.
    UseRingFont();
    auto* text = new CTextEntity({50, 50}, 10, 0, 1, 0, u"O", document.Settings());
    document.Add(text);

    // Beside the circle's right end, far from the stroke.
    const CDrawPoint p{60.02, 55};
    double best = 0.05 * kSqrt2;
    CDrawEntity* walked = nullptr;
    WalkForPick(*text, p, best, walked);
    ASSERT_EQ(walked, text);
    EXPECT_EQ(PickEntity(view->Snapper(), p, 0.05, nullptr, nullptr), text);

    const CDrawPoint a{59, 54};
    const CDrawPoint b{61, 56};
    ASSERT_TRUE(text->CrossesBox(a.x, a.y, b.x, b.y));
    SelectInWindow(*view, a, b, nullptr, nullptr);
    EXPECT_EQ(Selected(), (std::vector<const CDrawEntity*>{text}));
}

TEST_F(SelectionTest, TapsToggleTheEntityUnderThePenAndDefaultEndsWithTheirPicks) {
    CLineEntity* a = AddLine(20, 100, 80, 100);
    CInsertEntity* reference = AddReference({{20, 200, 80, 200}, {20, 200, 20, 250}});
    view->OnDraw();
    Tap({50, 100});
    Tap({150, 150});  // empty space: nothing, and the selection waits on
    Tap({20, 230});   // a child of the reference
    Tap({50, 100});   // selected already: deselected
    Tap({50, 100});
    loop.PostCommand(ID_PROMPT_DEFAULT);
    PickRecord picks;
    std::optional<CCommandScope> running(std::in_place, *view, ID_MODIFY_ERASE,
                                         IDR_MENUBAR_SELECTION, CommandUndoStep::none);
    EXPECT_EQ(SelectObjects(*view, IDS_SELECT_OBJECTS, {.picks = &picks}),
              PointResult::DefaultChosen);
    running.reset();
    EXPECT_EQ(Selected(), (std::vector<const CDrawEntity*>{reference, a}));
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks.at(a), World(Pixel({50, 100})));
    EXPECT_EQ(picks.at(reference), World(Pixel({20, 230})));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(view->CursorStyle(), kCursorCrosshair);
    EXPECT_FALSE(view->WindowAllowed());
}

// A second tap that lands on the same raw point brings no move: it must still act on the
// entity under it.
TEST_F(SelectionTest, SecondTapOnTheSameGridPointDeselects) {
    document.Settings().snapOn = true;
    document.Settings().snapStep = 10;
    CLineEntity* line = AddLine(20, 100, 80, 100);
    view->OnDraw();
    const CDevicePoint p = Pixel({50, 100});
    const CDevicePoint q = {p.x + 1, p.y};
    ASSERT_NE(World(p), World(q));
    for (const CDevicePoint at : {p, q}) TapPixel(at);
    loop.PostCommand(ID_PROMPT_DEFAULT);
    EXPECT_EQ(SelectObjects(*view, IDS_SELECT_OBJECTS), PointResult::DefaultChosen);
    EXPECT_FALSE(line->IsSelected());
    EXPECT_TRUE(document.Selection().IsEmpty());
    // And the window shows it unselected, as a paint does.
    const std::vector<uint32_t> drawn = Pixels();
    EXPECT_EQ(drawn, Repainted());
}

TEST_F(SelectionTest, SingleSelectionReturnsTheTappedEntityAndLeavesNothingSelected) {
    AddLine(20, 100, 80, 100);
    CLineEntity* b = AddLine(20, 150, 80, 150);
    view->OnDraw();
    Tap({140, 40});
    Tap({50, 150});
    CDrawEntity* out = nullptr;
    EXPECT_EQ(SelectOneObject(*view, IDS_SELECT_OBJECTS, out), PointResult::PointGiven);
    EXPECT_EQ(out, b);
    EXPECT_TRUE(document.Selection().IsEmpty());
    EXPECT_FALSE(b->IsSelected());
    // Stop cancels.
    loop.PostCommand(ID_PROMPT_STOP);
    EXPECT_EQ(SelectOneObject(*view, IDS_SELECT_OBJECTS, out), PointResult::Cancelled);
    EXPECT_EQ(out, nullptr);
}

TEST_F(SelectionTest, WindowSelectsWhatItCrossesOrTouchesButNotLockedOrHiddenLayers) {
    CLineEntity* inside = AddLine(60, 60, 70, 70);
    CLineEntity* touching = AddLine(100, 60, 100, 70);  // on the window's right edge
    CLineEntity* crossing = AddLine(40, 80, 150, 80);
    CLineEntity* outside = AddLine(120, 20, 140, 40);
    CLineEntity* locked = AddLine(60, 65, 70, 75);
    locked->layer = AddLayer(u"LOCKED", CLayer::flagLocked);
    CLineEntity* off = AddLine(60, 66, 70, 76);
    off->layer = AddLayer(u"OFF", CLayer::flagOff);

    // The window's corners land on the pixels of world points, so the test uses those.
    const CDrawPoint first = World(Pixel({50, 50}));
    const CDrawPoint second = World(Pixel({100, 100}));
    ASSERT_LE(first.x, 60);
    ASSERT_GE(second.x, 100);
    touching->start.x = touching->end.x = second.x;
    // The corners are taken with the crosshair: no snap may move them.
    document.Settings().objectSnapOn = false;
    document.Settings().intersectionSnapOn = false;
    document.SetDrawingModified(true);
    view->OnDraw();

    loop.PostCommand(ID_SELECT_WINDOW);
    Tap(first);
    loop.PostPointer({PointerAction::move, Pixel({90, 90})});
    Tap(second);
    // The next window is given up at its first corner: back to single picks.
    loop.PostCommand(ID_PROMPT_DEFAULT);
    Tap({130, 30});
    loop.PostCommand(ID_PROMPT_DEFAULT);
    std::optional<CCommandScope> running(std::in_place, *view, ID_MODIFY_ERASE,
                                         IDR_MENUBAR_SELECTION, CommandUndoStep::none);
    EXPECT_EQ(SelectObjects(*view, IDS_SELECT_OBJECTS), PointResult::DefaultChosen);
    running.reset();
    EXPECT_EQ(Selected(), (std::vector<const CDrawEntity*>{inside, touching, crossing, outside}));
    EXPECT_FALSE(locked->IsSelected());
    EXPECT_FALSE(off->IsSelected());
    // The window's own bar while it ran, the selection's bar after it.
    const std::vector<unsigned> bars(frame.bars.begin() + 1, frame.bars.end() - 1);
    EXPECT_EQ(bars, (std::vector<unsigned>{IDR_MENUBAR_POINT_REQUEST, IDR_MENUBAR_SELECTION}));
    EXPECT_EQ(frame.prompts, (std::vector<std::u16string>{
                                 u"Select object? <no more>", u"First corner? <single>",
                                 u"Opposite corner? <single>", u"First corner? <single>",
                                 u"Select object? <no more>", u"Select object? <no more>"}));
}

// A filter that refuses the entities of a set.
bool NotRefused(const CDrawEntity& entity, void* refused) {
    return !static_cast<std::set<const CDrawEntity*>*>(refused)->contains(&entity);
}

TEST_F(SelectionTest, WindowSelectsAndShowsWhatTheWalkOverEveryEntityEntityByEntityWould) {
    // Lines, circles, references and texts, some on locked or hidden layers, erased, already
    // selected or refused by the filter: dense enough that the large windows draw in bands.
    UseRingFont();
    std::mt19937 random(23);
    std::uniform_real_distribution<double> coordinate(0, 200);
    CLayer* locked = AddLayer(u"LOCKED", CLayer::flagLocked);
    CLayer* off = AddLayer(u"OFF", CLayer::flagOff);
    std::set<const CDrawEntity*> refused;
    for (int i = 0; i < 1500; ++i) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        CDrawEntity* made = AddRandomShape(i % 4, x, y, random, 8);
        if (i % 17 == 0) made->layer = locked;
        if (i % 19 == 0) made->layer = off;
        if (i % 29 == 0) made->SetErased(true);
        if (i % 13 == 0) refused.insert(made);
    }
    struct Window {
        CDrawPoint a, b;
        bool filtered;
    };
    const Window windows[] = {
        {{-10, -10}, {210, 210}, false},  // everything
        {{150, 180}, {20, 30}, true},     // corners in the other order
        {{60, 60}, {140, 120}, false},    // a part
        {{90, 90}, {92, 91}, true},       // a small one
        {{100, 100}, {100, 100}, false},  // a point
        {{300, 300}, {320, 330}, false},  // nothing there
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(testing::Message()
                     << w.a.x << ", " << w.a.y << " to " << w.b.x << ", " << w.b.y);
        document.DeselectAll();
        // Some selected before the window: they stay, first, and are not drawn again.
        int k = 0;
        for (CDrawEntity* entity : document.Entities()) {
            if (k++ % 11 == 0) document.Select(entity);
        }
        const std::vector<const CDrawEntity*> before = Selected();
        const std::vector<uint32_t> plain = Repainted();
        void* const data = w.filtered ? &refused : nullptr;

        // What the window adds, found by a walk over every entity, and the pixels of
        // toggling each on the window in turn.
        const CDrawBox box = CDrawBox::Spanning(w.a, w.b);
        std::vector<CDrawEntity*> crossing;
        for (CDrawEntity* entity : document.Entities()) {
            if (!entity->IsVisible() || (entity->layer->flags & CLayer::flagLocked) ||
                entity->IsSelected() || (data && !NotRefused(*entity, data)) ||
                !entity->CrossesBox(box.min.x, box.min.y, box.max.x, box.max.y))
                continue;
            crossing.push_back(entity);
            entity->DrawOnView(window, document.Settings(), Rop2::xorPen, nullptr, nullptr);
            entity->SetSelected(true);
            entity->DrawOnView(window, document.Settings(), Rop2::xorPen, nullptr, nullptr);
        }
        const std::vector<uint32_t> shown = Pixels();
        for (CDrawEntity* entity : crossing) entity->SetSelected(false);
        ASSERT_EQ(Repainted(), plain);

        SelectInWindow(*view, w.a, w.b, w.filtered ? NotRefused : nullptr, data);
        std::vector<const CDrawEntity*> expected = before;
        expected.insert(expected.end(), crossing.begin(), crossing.end());
        EXPECT_EQ(Selected(), expected);
        EXPECT_EQ(Pixels(), shown);
        for (const CDrawEntity* entity : crossing) EXPECT_TRUE(entity->IsSelected());
        // The window over everything is one for the bands.
        if (&w == &windows[0]) {
            EXPECT_GE(crossing.size(), kBandedXorEntities);
        }
    }
}

TEST_F(SelectionTest, WindowIsOnlyEnabledWhileAMultipleSelectionRuns) {
    bool enabled = true;
    ASSERT_TRUE(view->OnUpdateCommand(ID_SELECT_WINDOW, enabled));
    EXPECT_FALSE(enabled);
    std::vector<bool> seen;
    loop.SetFeeder([&] {
        bool e = false;
        view->OnUpdateCommand(ID_SELECT_WINDOW, e);
        seen.push_back(e);
        if (seen.size() == 1) loop.PostCommand(ID_PROMPT_DEFAULT);
        return seen.size() == 1;
    });
    EXPECT_EQ(SelectObjects(*view, IDS_SELECT_OBJECTS), PointResult::DefaultChosen);
    CDrawEntity* out = nullptr;
    loop.SetFeeder([&] {
        bool e = true;
        view->OnUpdateCommand(ID_SELECT_WINDOW, e);
        seen.push_back(e);
        // A "Window" that arrives anyway changes nothing in a single selection.
        view->OnCommand(ID_SELECT_WINDOW);
        loop.PostCommand(ID_PROMPT_STOP);
        return true;
    });
    EXPECT_EQ(SelectOneObject(*view, IDS_SELECT_OBJECTS, out), PointResult::Cancelled);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(view->WindowRequested());
}

TEST_F(SelectionTest, InterruptedHighlightEndsAsAFullOneAndRemovingItRestoresThePixels) {
    // Six units: the reference's children, drawn one by one. They share no pixel, so that
    // the XOR passes can be compared with a paint.
    CInsertEntity* reference = AddReference({{20, 20, 150, 20},
                                             {20, 50, 150, 50},
                                             {20, 80, 150, 80},
                                             {20, 110, 150, 140},
                                             {20, 170, 150, 170},
                                             {20, 200, 150, 270}});
    document.Select(reference);
    const std::vector<uint32_t> selectedLook = Repainted();
    document.Deselect(reference);
    const std::vector<uint32_t> plain = Repainted();
    ASSERT_NE(selectedLook, plain);

    CHighlight highlight(*view);
    highlight.Show(reference, true);
    EXPECT_EQ(highlight.Shown(), 6);
    EXPECT_EQ(Pixels(), selectedLook);
    highlight.Remove();
    EXPECT_EQ(Pixels(), plain);

    // The pen moves on before the third unit; then while the units shown are skipped (nothing
    // changes); then before the second unit of the rest; then it waits.
    const int movedAt[] = {3, 2, 4, 0};
    const int shownAfter[] = {2, 2, 3, 6};
    for (int i = 0; i < 4; ++i) {
        loop.peeks = 0;
        loop.movedAt = movedAt[i];
        highlight.Show(reference, true);
        EXPECT_EQ(highlight.Shown(), shownAfter[i]);
        if (i == 0) {
            // A repaint meanwhile draws the part shown again.
            const std::vector<uint32_t> partial = Pixels();
            EXPECT_NE(partial, plain);
            EXPECT_EQ(Repainted(), partial);
        }
    }
    EXPECT_EQ(Pixels(), selectedLook);
    highlight.Remove();
    EXPECT_EQ(Pixels(), plain);

    // Removed while partly shown, too.
    loop.peeks = 0;
    loop.movedAt = 4;
    highlight.Show(reference, true);
    EXPECT_EQ(highlight.Shown(), 3);
    highlight.Remove();
    EXPECT_EQ(Pixels(), plain);
    EXPECT_FALSE(reference->IsSelected());
}

TEST_F(SelectionTest, ManyEntitiesDrawnInBandsGiveTheUnitsOfADrawingUnitByUnit) {
    // 200 references of three children (units 0-599), then 400 lines (units 600-999): enough
    // entities for the bands of the pool.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(5, 205);
    std::vector<const CDrawEntity*> entities;
    for (int i = 0; i < 200; ++i) {
        entities.push_back(AddReference({{at(random), at(random), at(random), at(random)},
                                         {at(random), at(random), at(random), at(random)},
                                         {at(random), at(random), at(random), at(random)}}));
    }
    for (int i = 0; i < 400; ++i) {
        entities.push_back(AddLine(at(random), at(random), at(random), at(random)));
    }
    const std::vector<uint32_t> plain = Repainted();
    const std::span<const CDrawEntity* const> all(entities);
    const std::span<const CDrawEntity* const> references = all.first(200);

    // Ranges whose ends fall inside a reference, on an entity's edge, and past the end.
    struct Range {
        int skip, limit, drawn;
    };
    for (const Range r :
         {Range{301, 250, 250}, Range{0, 600, 600}, Range{599, -1, 401}, Range{4, 1000, 996}}) {
        SCOPED_TRACE(testing::Message() << "skip " << r.skip << " limit " << r.limit);
        EXPECT_EQ(DrawUnitsInXor(*view, all, r.skip, r.limit, false), r.drawn);
        const std::vector<uint32_t> banded = Pixels();
        EXPECT_NE(banded, plain);
        // The same units unit by unit: the references' ones through one pass, the lines'
        // through passes too small for the bands.
        Repainted();
        int drawn = 0;
        if (r.skip < 600) {
            const int limit = r.limit < 0 ? -1 : std::min(r.limit, 600 - r.skip);
            drawn += DrawUnitsInXor(*view, references, r.skip, limit, false);
        }
        const int end = r.limit < 0 ? 1000 : std::min(1000, r.skip + r.limit);
        for (int line = std::max(r.skip, 600); line < end; ++line) {
            drawn +=
                DrawUnitsInXor(*view, all.subspan(static_cast<size_t>(line - 400), 1), 0, 1, false);
        }
        EXPECT_EQ(drawn, r.drawn);
        EXPECT_EQ(Pixels(), banded);
        // And drawing them again erases them.
        EXPECT_EQ(DrawUnitsInXor(*view, all, r.skip, r.limit, false), r.drawn);
        EXPECT_EQ(Pixels(), plain);
    }

    // A pointer move waiting before the first chunk stops the pass before anything is drawn.
    loop.peeks = 0;
    loop.movedAt = 1;
    EXPECT_EQ(DrawUnitsInXor(*view, all, 0, -1, true), 0);
    EXPECT_EQ(Pixels(), plain);
}

TEST_F(SelectionTest, MovesOverAndAwayFromAnEntityLeaveTheWindowAsAPaintShowsIt) {
    CInsertEntity* reference =
        AddReference({{20, 100, 80, 100}, {20, 110, 80, 110}, {20, 120, 80, 120}});
    CLineEntity* line = AddLine(20, 200, 80, 200);
    // What a paint shows with each selected.
    std::vector<std::vector<uint32_t>> looks;
    for (CDrawEntity* entity : std::initializer_list<CDrawEntity*>{reference, line}) {
        document.Select(entity);
        looks.push_back(Repainted());
        document.Deselect(entity);
    }
    const std::vector<uint32_t> plain = Repainted();
    // The moves come in batches: within one, a move finds the next waiting and its highlight
    // stops; the last of a batch finishes it.
    const std::vector<std::vector<CDrawPoint>> batches = {
        {{30, 101}, {40, 111}}, {{50, 119}}, {{50, 201}, {60, 199}}, {{150, 40}}};
    std::vector<std::vector<uint32_t>> seen;
    size_t next = 0;
    loop.SetFeeder([&] {
        view->UpdateCursor(false);
        seen.push_back(Pixels());
        if (next == batches.size()) {
            loop.PostCommand(ID_PROMPT_DEFAULT);
        } else {
            for (const CDrawPoint& at : batches[next]) {
                loop.PostPointer({PointerAction::move, Pixel(at)});
            }
        }
        return next++ <= batches.size();
    });
    EXPECT_EQ(SelectObjects(*view, IDS_SELECT_OBJECTS), PointResult::DefaultChosen);
    EXPECT_TRUE(document.Selection().IsEmpty());
    ASSERT_EQ(seen.size(), batches.size() + 1);
    // Over the reference, then over the line: each shown highlighted, then all as before.
    EXPECT_EQ(seen[0], plain);
    EXPECT_EQ(seen[1], looks[0]);
    EXPECT_EQ(seen[2], looks[0]);
    EXPECT_EQ(seen[3], looks[1]);
    EXPECT_EQ(seen[4], plain);
}

TEST_F(SelectionTest, EraseErasesEachSelectionInOneUndoStepAndEndsWithNothingLeft) {
    CLineEntity* a = AddLine(20, 100, 80, 100);
    CLineEntity* b = AddLine(20, 150, 80, 150);
    CLineEntity* c = AddLine(20, 200, 80, 200);
    view->OnDraw();
    bool enabled = false;
    ASSERT_TRUE(view->OnUpdateCommand(ID_MODIFY_ERASE, enabled));
    EXPECT_TRUE(enabled);

    // "<no more>" with nothing selected ends it, erasing nothing.
    loop.PostCommand(ID_PROMPT_DEFAULT);
    ASSERT_TRUE(RunCommandHandler(*view, ID_MODIFY_ERASE));
    EXPECT_EQ(document.Entities().CountLive(), 3);

    // Two rounds, then Stop; a selection left unfinished is given up.
    Tap({50, 100});
    loop.PostCommand(ID_PROMPT_DEFAULT);
    Tap({50, 200});
    loop.PostCommand(ID_PROMPT_DEFAULT);
    Tap({50, 150});
    loop.PostCommand(ID_PROMPT_STOP);
    ASSERT_TRUE(RunCommandHandler(*view, ID_MODIFY_ERASE));
    EXPECT_FALSE(loop.IsQuitting());
    EXPECT_EQ(view->CurrentCommand(), 0u);
    EXPECT_TRUE(a->IsErased());
    EXPECT_FALSE(b->IsErased());
    EXPECT_TRUE(c->IsErased());
    EXPECT_FALSE(c->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(document.Selection().IsEmpty());
    EXPECT_TRUE(document.IsModified());

    // One Undo brings both rounds back.
    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_FALSE(a->IsErased());
    EXPECT_FALSE(c->IsErased());

    // Erasing all there is ends the command without waiting for more.
    loop.PostCommand(ID_SELECT_WINDOW);
    Tap({0, 0});
    Tap({100, 250});
    loop.PostCommand(ID_PROMPT_DEFAULT);
    loop.PostCommand(ID_PROMPT_DEFAULT);
    view->OnCommand(ID_MODIFY_ERASE);
    EXPECT_EQ(document.Entities().CountLive(), 0);
    EXPECT_FALSE(loop.IsQuitting());
    EXPECT_EQ(view->CurrentCommand(), 0u);
    ASSERT_TRUE(view->OnUpdateCommand(ID_MODIFY_ERASE, enabled));
    EXPECT_FALSE(enabled);
}

}  // namespace
