// Layers… end to end through the scripted dialogs: OK applies the working set as one undo step
// that undo and redo take back and forth exactly (by saved bytes, the table's order too), a
// deleted layer takes its entities along only on OK, the colour cell's linetype of the
// definition file stays in the drawing even when the dialog is cancelled, and the names the
// dialog accepts come out of the DXF export as names DXF can hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_handlers.h"
#include "commands/layer_dialog.h"
#include "commands/line_style_dialog.h"
#include "commands/velmar_cad_view.h"
#include "files/dxf_export.h"
#include "model/line_entity.h"
#include "model/shared_linetypes.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"

namespace {

class LayerCommandTest : public CViewTest {
protected:
    LayerCommandTest() : CViewTest(240, 320) {
        document.Settings().snapOn = false;
        for (const char16_t* name : {u"A", u"B", u"C", u"Doors", u"Walls"}) {
            document.Layers().Add(
                new CLayer(name, 0, &SharedLinetypes().continuous, 3, kLineweightDefault));
        }
        ShowView();
    }

    // The next layer dialog: steps act on it, then OK (or Cancel).
    void Answer(std::function<void(CLayerDialog&)> steps, bool ok = true) {
        dialogs.Answer([steps, ok](CDialogModel& model) {
            EXPECT_EQ(model.TemplateId(), IDD_LAYERS);
            auto& dialog = static_cast<CLayerDialog&>(model);
            steps(dialog);
            dialog.OnCommand(ok ? ID_OK : ID_CANCEL);
            EXPECT_TRUE(dialog.IsEnded());
            return dialog.Result();
        });
    }
    static void Rename(CLayerDialog& dialog, std::u16string_view from, std::u16string to) {
        dialog.Select(dialog.RowOf(from));
        dialog.SetNameText(std::move(to));
        EXPECT_TRUE(dialog.Rename()) << ToUtf8(dialog.ValidationMessage());
    }
    static void Delete(CLayerDialog& dialog, std::u16string_view name) {
        dialog.Select(dialog.RowOf(name));
        EXPECT_TRUE(dialog.Tap(dialog.RowOf(name), LayerCell::erase));
    }
    void AddLineOn(std::u16string_view layer) {
        auto* line = new CLineEntity(CDrawPoint{10, 10}, CDrawPoint{50, 40}, document.Settings());
        line->layer = document.Layers().Lookup(layer);
        document.BeginUndoStep();
        document.Add(line);
        document.EndUndoStep();
    }
    size_t LiveCount() const {
        size_t count = 0;
        for (const CDrawEntity* entity : document.Entities()) count += entity->IsErased() ? 0 : 1;
        return count;
    }
    void Layers() { ASSERT_TRUE(view->OnCommand(ID_SETTINGS_LAYERS)); }
};

TEST_F(LayerCommandTest, UndoAndRedoOfTheDialogsStepRestoreEveryLayerExactly) {
    AddLineOn(u"Doors");
    const std::vector<uint8_t> before = Save(document);
    // Renames that take each other's names, a name freed by a deletion taken again, a new
    // layer made current, flags and a colour changed: all in one step.
    Answer([](CLayerDialog& dialog) {
        Rename(dialog, u"B", u"Tmp");
        Rename(dialog, u"A", u"B");
        Rename(dialog, u"Tmp", u"A");
        Delete(dialog, u"Doors");
        dialog.SetNameText(u"Doors");
        ASSERT_TRUE(dialog.New());
        dialog.Tap(dialog.RowOf(u"Doors"), LayerCell::current);
        dialog.Tap(dialog.RowOf(u"C"), LayerCell::off);
        dialog.Tap(dialog.RowOf(u"Walls"), LayerCell::lock);
    });
    Layers();
    const CLayer* doors = document.Layers().Lookup(u"Doors");
    ASSERT_NE(doors, nullptr);
    EXPECT_EQ(doors->GetColourIndex(), 7) << "the new layer, not the deleted one";
    EXPECT_EQ(document.Settings().layer, doors);
    EXPECT_EQ(LiveCount(), 0u) << "the deleted layer's line goes with it";
    EXPECT_TRUE(document.Layers().Lookup(u"C")->IsOff());
    EXPECT_EQ(document.Layers().Count(), 6u);
    const std::vector<uint8_t> after = Save(document);
    ASSERT_NE(after, before);

    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(Save(document), before);
    EXPECT_EQ(LiveCount(), 1u);
    ASSERT_TRUE(view->OnCommand(ID_EDIT_REDO));
    EXPECT_EQ(Save(document), after);
    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(Save(document), before);
}

TEST_F(LayerCommandTest, CancelAndAnOkThatChangesNothingLeaveTheDrawingAndItsUndoAlone) {
    AddLineOn(u"Walls");
    document.SetDrawingModified(false);
    const std::vector<uint8_t> before = Save(document);
    Answer([](CLayerDialog& dialog) { Delete(dialog, u"Walls"); }, false);
    Layers();
    EXPECT_EQ(Save(document), before);
    EXPECT_EQ(LiveCount(), 1u);
    EXPECT_FALSE(document.IsModified());
    Answer([](CLayerDialog& dialog) {
        dialog.Tap(dialog.RowOf(u"A"), LayerCell::lock);
        dialog.Tap(dialog.RowOf(u"A"), LayerCell::lock);
    });
    Layers();
    EXPECT_FALSE(document.IsModified());
    // The line's undo is still the last step: the dialogs took nothing from it.
    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(LiveCount(), 0u);
}

TEST_F(LayerCommandTest, ALinetypeOfTheDefinitionFileStaysWhenTheDialogIsCancelledAndLeavesWithUndo) {
    ASSERT_EQ(document.Linetypes().Lookup(u"CENTER"), nullptr);
    const std::vector<uint8_t> before = Save(document);
    const auto chooseCenter = [this] {
        dialogs.Answer([](CDialogModel& model) {
            EXPECT_EQ(model.TemplateId(), IDD_LINE_STYLE);
            auto& style = static_cast<CLineStyleDialog&>(model);
            EXPECT_FALSE(style.ScaleShown());
            EXPECT_FALSE(style.ByChecksEnabled());
            const auto& choices = style.Linetypes();
            for (size_t i = 0; i < choices.size(); ++i)
                if (choices[i].linetype->name == u"CENTER") style.ChooseLinetype(static_cast<int>(i));
            style.SetColourText(u"45");
            style.SetLineweightText(u"0.50");
            style.OnOK();
            EXPECT_TRUE(style.IsEnded()) << ToUtf8(style.ValidationMessage());
            return style.Result();
        });
    };
    Answer([&](CLayerDialog& dialog) {
        chooseCenter();
        EXPECT_TRUE(dialog.Tap(dialog.RowOf(u"Walls"), LayerCell::colour));
        const CLayer& walls = dialog.RowLayer(dialog.RowOf(u"Walls"));
        EXPECT_EQ(walls.GetColourIndex(), 45);
        EXPECT_EQ(walls.lineweight, 0.5);
    }, false);
    Layers();
    const CLinetype* center = document.Linetypes().Lookup(u"CENTER");
    ASSERT_NE(center, nullptr) << "in the drawing although the dialog was cancelled";
    EXPECT_EQ(document.Layers().Lookup(u"Walls")->GetColourIndex(), 3);

    // With OK the layer takes it; undo takes layer and linetype back.
    document.Linetypes().Remove(const_cast<CLinetype*>(center), true);
    ASSERT_EQ(Save(document), before);
    Answer([&](CLayerDialog& dialog) {
        chooseCenter();
        dialog.Tap(dialog.RowOf(u"Walls"), LayerCell::colour);
    });
    Layers();
    EXPECT_EQ(document.Layers().Lookup(u"Walls")->linetype, document.Linetypes().Lookup(u"CENTER"));
    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(Save(document), before);
}

// Chosen while a line chain waits for its end, the layers join the line's step, and the line
// keeps its place in the recent strip; on its own, Layers… takes that place.
TEST_F(LayerCommandTest, WithinARunningCommandTheChangeJoinsItsStep) {
    const std::vector<uint8_t> before = Save(document);
    Answer([](CLayerDialog& dialog) {
        dialog.SetNameText(u"Attic");
        ASSERT_TRUE(dialog.New());
        dialog.Tap(dialog.RowOf(u"Attic"), LayerCell::current);
    });
    Tap(CDrawPoint{20, 20});
    loop.PostCommand(ID_SETTINGS_LAYERS);
    Tap(CDrawPoint{100, 20});
    loop.PostCommand(ID_PROMPT_STOP);
    ASSERT_TRUE(RunCommandHandler(*view, ID_DRAW_LINE));
    ASSERT_EQ(LiveCount(), 1u);
    EXPECT_EQ(document.Settings().layer, document.Layers().Lookup(u"Attic"));
    EXPECT_EQ(std::count(frame.calls.begin(), frame.calls.end(), "remember 32824"), 0);
    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(LiveCount(), 0u);
    EXPECT_EQ(Save(document), before);

    Answer([](CLayerDialog&) {}, false);
    Layers();
    EXPECT_EQ(std::count(frame.calls.begin(), frame.calls.end(), "remember 32824"), 1);
}

TEST_F(LayerCommandTest, NamesTheDialogAcceptsAreNamesInTheDxfExport) {
    const std::vector<std::u16string> names = {u"Floor 2", u"a-b_c$.d", u"\u00C9tage",
                                               u"x'y(z)[w]{v}", u"~!@#%^&+"};
    Answer([&](CLayerDialog& dialog) {
        for (const std::u16string& name : names) {
            dialog.SetNameText(name);
            EXPECT_TRUE(dialog.New()) << ToUtf8(dialog.ValidationMessage());
        }
    });
    Layers();
    const std::filesystem::path path = folder.path() / "layers.dxf";
    CScriptedPrompts dxfPrompts;
    ASSERT_TRUE(ExportDxf(document, path, dxfPrompts));
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The LAYER entries' names (group 2 after "0 LAYER").
    std::istringstream lines(text.str());
    std::string code, value;
    std::set<std::string> written;
    bool inLayer = false;
    while (std::getline(lines, code) && std::getline(lines, value)) {
        if (!code.empty() && code.back() == '\r') code.pop_back();
        if (!value.empty() && value.back() == '\r') value.pop_back();
        const int group = std::stoi(code);
        if (group == 0) inLayer = value == "LAYER";
        if (group == 2 && inLayer) written.insert(value);
    }
    EXPECT_EQ(written.size(), document.Layers().Count());
    for (const std::string& name : written) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_of("<>/\\\":;?*|=,` "), std::string::npos) << name;
        for (unsigned char c : name) EXPECT_GE(c, 0x20) << name;
    }
}

}  // namespace
