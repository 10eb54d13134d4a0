// Command engine drawing speed on a 1920 x 1080 window surface: one rubber-band preview frame
// (the shown line erased in XOR, the next one drawn in XOR), and one move of the crosshair
// cursor with its aperture (removed and drawn again, without snapping).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_window.h"
#include "bench/fixed_sequence.h"
#include "commands/rubber_band.h"
#include "commands/velmar_cad_view.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"

namespace {

constexpr int kWidth = CBenchWindow::kWidth;
constexpr int kHeight = CBenchWindow::kHeight;

class CQuietFrame : public IFrame {
public:
    void SetMenuBar(unsigned) override {}
    void ShowPromptBar(bool) override {}
    void SetPromptText(const std::u16string&) override {}
    intptr_t SendFrameMessage(unsigned, uint32_t, uint32_t) override { return 1; }
    void RememberCommand(unsigned) override {}
    void SetWaitCursor(bool) override {}
};

class CNoOwner : public IViewOwner {
public:
    void CloseDocument() override {}
    void Exit() override {}
};

// The whole sheet in the window, an empty drawing, no snapping.
struct CBenchView {
    CBenchView() : profile("/nonexistent/NorvoCAD.ini") {
        document.OnNewDocument();
        document.Settings().snapOn = false;
        view = std::make_unique<CVelmarCADView>(
            document, frame, owner, CViewHost{loop, prompts, dialogs}, profile, nullptr);
        view->AttachWindow(&window);
    }

    CProfileStore profile;
    CVelmarCADDoc document;
    CBenchWindow window;
    CQuietFrame frame;
    CNoOwner owner;
    CScriptedMessageLoop loop;
    CScriptedPrompts prompts;
    CScriptedDialogs dialogs;
    std::unique_ptr<CVelmarCADView> view;
};

void BM_RubberBandLineFrame(benchmark::State& state) {
    CBenchView bench;
    CRubberBand band(*bench.view);
    CFixedSequence random;
    const CDrawPoint start(20, 30);
    const CDrawingSettings& settings = bench.document.Settings();
    for (auto _ : state) {
        const CDrawPoint pointer(random.Next(0, 210), random.Next(0, 297));
        band.Show(MakePreview(std::make_unique<CLineEntity>(start, pointer, settings)));
    }
    benchmark::DoNotOptimize(bench.window.surface.GetPixel(0, 0));
}
BENCHMARK(BM_RubberBandLineFrame)->Unit(benchmark::kMicrosecond);

void BM_CrosshairMove(benchmark::State& state) {
    CBenchView bench;
    // The aperture shows while object snap is on; the drawing is empty, so nothing snaps.
    bench.document.Settings().objectSnapOn = true;
    CFixedSequence random;
    for (auto _ : state) {
        const CDevicePoint at{static_cast<int32_t>(random.Next(0, kWidth - 1)),
                              static_cast<int32_t>(random.Next(0, kHeight - 1))};
        bench.view->UpdateCursor(false);
        bench.view->UpdateCursor(true, at);
    }
    benchmark::DoNotOptimize(bench.window.surface.GetPixel(0, 0));
}
BENCHMARK(BM_CrosshairMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
