// The layer dialog on a drawing of 10,000 layers: opening it (the working copies and the sorted
// rows), and applying an OK that renames, deletes, adds and changes layers in one undo step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "commands/layer_dialog.h"
#include "model/shared_linetypes.h"
#include "model/velmar_cad_doc.h"
#include "platform/utf16.h"

namespace {

constexpr int kLayers = 10000;

void AddLayers(CVelmarCADDoc& document) {
    for (int i = 0; i < kLayers; ++i) {
        document.Layers().Add(new CLayer(u"Layer " + FromUtf8(std::to_string(i * 7919 % kLayers)),
                                         0, &SharedLinetypes().continuous,
                                         static_cast<int16_t>(1 + i % 255), kLineweightDefault));
    }
}

void OpenOnTenThousandLayers(benchmark::State& state) {
    CVelmarCADDoc document;
    document.OnNewDocument();
    AddLayers(document);
    for (auto _ : state) {
        CLayerDialog dialog(document.Layers(), document.Settings().layer, nullptr);
        benchmark::DoNotOptimize(dialog.RowCount());
    }
}
BENCHMARK(OpenOnTenThousandLayers)->Unit(benchmark::kMillisecond);

// Every tenth layer locked, every hundredth renamed, ten deleted, ten new and another current.
void ApplyOnTenThousandLayers(benchmark::State& state) {
    // The drawing and dialog of the last run go while the clock stands.
    std::unique_ptr<CLayerDialog> kept;
    std::unique_ptr<CVelmarCADDoc> held;
    for (auto _ : state) {
        state.PauseTiming();
        kept.reset();
        held = std::make_unique<CVelmarCADDoc>();
        CVelmarCADDoc& document = *held;
        document.OnNewDocument();
        AddLayers(document);
        kept = std::make_unique<CLayerDialog>(document.Layers(), document.Settings().layer, nullptr);
        CLayerDialog& dialog = *kept;
        for (int row = 1; row < dialog.RowCount(); row += 10) dialog.Tap(row, LayerCell::lock);
        for (int i = 0; i < 100; ++i) {
            const int row = dialog.RowOf(u"Layer " + FromUtf8(std::to_string(i * 100)));
            dialog.Select(row);
            dialog.SetNameText(u"Renamed " + FromUtf8(std::to_string(i)));
            dialog.Rename();
        }
        for (int i = 0; i < 10; ++i) {
            const int row = dialog.RowOf(u"Layer " + FromUtf8(std::to_string(i * 100 + 1)));
            dialog.Select(row);
            dialog.Tap(row, LayerCell::erase);
            dialog.SetNameText(u"New " + FromUtf8(std::to_string(i)));
            dialog.New();
        }
        dialog.Tap(dialog.RowOf(u"New 0"), LayerCell::current);
        state.ResumeTiming();
        document.BeginUndoStep();
        benchmark::DoNotOptimize(ApplyLayerDialog(document, dialog));
        document.EndUndoStep();
    }
}
BENCHMARK(ApplyOnTenThousandLayers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
