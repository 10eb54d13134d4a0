// Loading the glyph strokes of texts before a pass lays them out on several threads: loading
// changes a font, laying a text out with every stroke loaded only reads it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/thread_pool.h"

class CDrawEntity;

// Whether every text the entity draws (a reference's or polyline's children included) has
// the strokes of its glyphs; reads only.
bool HasGlyphStrokes(const CDrawEntity& entity);
// Loads the strokes of every text the entity draws.
void LoadGlyphs(const CDrawEntity& entity);

// visit(i) for every i in [0, count) on the pool, where entityOf(i) is the entity visit lays
// out. Those whose texts lack strokes wait until this thread has loaded them, so that no
// other thread changes a font, and are then visited on the pool too: in the first pass over a
// drawing every text lacks them, and visiting those one by one here would leave the other
// threads idle.
template <class EntityOf, class Visit>
void ForEachWithGlyphsLoaded(CThreadPool& pool, size_t count, unsigned maxThreads,
                             const EntityOf& entityOf, const Visit& visit) {
    constexpr size_t kChunk = 4096;
    std::vector<std::vector<size_t>> later((count + kChunk - 1) / kChunk);
    pool.ForEachInChunks(
        count, kChunk,
        [&](size_t chunk, size_t i) {
            if (HasGlyphStrokes(entityOf(i))) {
                visit(i);
            } else {
                later[chunk].push_back(i);
            }
        },
        maxThreads);
    for (const std::vector<size_t>& chunk : later) {
        for (const size_t i : chunk) {
            // The first texts load the glyphs that most of the others share.
            if (!HasGlyphStrokes(entityOf(i))) LoadGlyphs(entityOf(i));
        }
    }
    pool.ParallelFor(
        later.size(),
        [&](size_t chunk) {
            for (const size_t i : later[chunk]) visit(i);
        },
        maxThreads);
}
