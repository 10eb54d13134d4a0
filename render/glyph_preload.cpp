// Loading texts' glyph strokes ahead of a pass.
#include "render/glyph_preload.h"

#include "model/insert_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/vector_font.h"

// Walks the entity's tree without changing it and stops at the first text whose strokes are
// missing. A text with no style or no font counts as ready, since LoadGlyphs would find nothing to
// load for it.
bool HasGlyphStrokes(const CDrawEntity& entity) {
    if (const CTextEntity* text = entity.AsText()) {
        const CVectorFont* font = text->style != nullptr ? text->style->GetFont() : nullptr;
        return font == nullptr || font->HasStrokesFor(text->text);
    }
    if (const CInsertEntity* insert = entity.AsInsert()) {
        for (const CDrawEntity* child : insert->children) {
            if (!HasGlyphStrokes(*child)) return false;
        }
    }
    return true;
}

// Takes the same walk as HasGlyphStrokes but changes the fonts it meets, so it must not run while
// another thread lays text out.
void LoadGlyphs(const CDrawEntity& entity) {
    if (const CTextEntity* text = entity.AsText()) {
        if (CVectorFont* font = text->style != nullptr ? text->style->GetFont() : nullptr) {
            font->LoadGlyphStrokes(text->text);
        }
        return;
    }
    if (const CInsertEntity* insert = entity.AsInsert()) {
        for (const CDrawEntity* child : insert->children) LoadGlyphs(*child);
    }
}
