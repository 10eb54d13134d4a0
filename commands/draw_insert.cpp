// The Insert command: a block of the drawing, or a symbol file read as a block, placed by
// references at the points given, the first placement asking the scale and the rotation the
// block dialog left open and the later ones reusing them.
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "commands/block_placement.h"
#include "commands/drawing_dialogues.h"
#include "commands/point_request.h"
#include "commands/rubber_band.h"
#include "commands/select_block_dialog.h"
#include "commands/symbol_chooser.h"
#include "commands/transform_preview.h"
#include "commands/velmar_cad_view.h"
#include "model/geometry.h"
#include "model/journal_records.h"
#include "model/velmar_cad_doc.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

const std::u16string kGroupPrefix = u"*FLD";

bool IsGroupName(std::u16string_view name) {
    return name.size() >= kGroupPrefix.size() &&
           EqualsNoCase(name.substr(0, kGroupPrefix.size()), kGroupPrefix);
}

// What the references place: the block's entities in block coordinates with the block's
// placing values. A symbol file stays in its own drawing until the first placement, so that
// a run that places nothing adds nothing.
struct CBlockSource {
    std::u16string name;
    const CEntityList* entities = nullptr;
    CDrawPoint basePoint;
    CDrawPoint referenceCorner;
    CDrawSize sourceSize{1.0, 1.0};
    // The symbol's drawing, its blocks the drawing lacks, and whether a block of the drawing
    // gives way to it; no drawing once it is in the drawing's tables.
    std::unique_ptr<CVelmarCADDoc> symbol;
    std::vector<std::u16string> blocksToAdd;
    bool reload = false;
    // The live entities, for the preview.
    CTransformPreview::Entities sources;

    void TakeSourcesFrom(const CEntityList& list) {
        entities = &list;
        sources.clear();
        for (const CDrawEntity* entity : list) {
            if (!entity->IsErased()) sources.push_back(entity);
        }
    }
};

// The scale and rotation of the references of one block.
struct CPlacing {
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;
};

// The block placed at point with these factors and rotation.
CTransformPreview::Transform PlacedAt(const CBlockSource& block, const CDrawPoint& point,
                                      const CPlacing& placing) {
    return BlockPlacement(block.basePoint, point, placing.scaleX, placing.scaleY,
                          placing.rotation);
}

// A point request whose every move shows the block placed for that point.
CPointAnswer RequestPlaced(CVelmarCADView& view, const CDrawPoint& base,
                           const CDrawPoint& defaultPoint, const CPointPrompt& prompt,
                           const CBlockSource& block,
                           const std::function<CTransformPreview::Transform(const CDrawPoint&)>&
                               placedFor) {
    CTransformPreview preview(view, block.sources);
    return RequestFollowedBy(view, base, defaultPoint, prompt, preview,
                             [&](const CDrawPoint& point) { preview.Show(placedFor(point)); });
}

// The block dialog until OK or Cancel; "..." opens the symbol library the program gave.
std::optional<CBlockChoice> AskForBlock(CVelmarCADView& view) {
    CViewHost host = view.Host();
    CSelectBlockDialog dialog(view.Document().Blocks(), view.Panels().insert,
                              [host] { return ChooseSymbolFile(host.symbols, host.prompts); });
    if (host.dialogs.DoModal(dialog) != static_cast<int>(ID_OK)) return std::nullopt;
    return dialog.Chosen();
}

void ShowNamedStopMessage(CVelmarCADView& view, unsigned stringId, const std::u16string& name) {
    view.Host().prompts.MessageBox(FormatString(LoadString(stringId), {name}), MessageIcon::stop,
                                   MessageButtons::ok);
}

// Free-line blocks of the symbol whose names the drawing uses too take a name that neither
// drawing uses, and the symbol's references follow them.
void RenameClashingGroups(CVelmarCADDoc& symbol, const CVelmarCADDoc& drawing) {
    std::vector<CBlockDefinition*> clashing;
    for (const auto& entry : symbol.Blocks()) {
        if (IsGroupName(entry.record->name) && drawing.FindBlock(entry.record->name)) {
            clashing.push_back(entry.record);
        }
    }
    int counter = 0;
    for (CBlockDefinition* block : clashing) {
        std::u16string fresh;
        do {
            fresh = drawing.UniqueBlockName(kGroupPrefix, counter);
        } while (symbol.FindBlock(fresh) != nullptr);
        const std::u16string old = block->name;
        symbol.RemoveBlockObject(block, false);
        block->name = fresh;
        symbol.AddBlock(block);
        RenameBlockReferences(symbol.Entities(), old, fresh);
        for (const auto& entry : symbol.Blocks()) RenameBlockReferences(*entry.record, old, fresh);
    }
}

// Whether the block named start would, with the symbol's blocks entered, reach a reference
// to its own name through the blocks' own lists, at any depth.
bool ContainsItself(const std::u16string& start, const CBlockSource& block,
                    const CVelmarCADDoc& drawing) {
    const auto listOf = [&](const std::u16string& name) -> const CEntityList* {
        if (EqualsNoCase(name, block.name)) return block.entities;
        for (const std::u16string& added : block.blocksToAdd) {
            if (EqualsNoCase(name, added)) return block.symbol->FindBlock(added);
        }
        return drawing.FindBlock(name);
    };
    std::unordered_set<std::u16string> seen{ToUpper(start)};
    std::vector<const CEntityList*> pending{listOf(start)};
    while (!pending.empty()) {
        const CEntityList* list = pending.back();
        pending.pop_back();
        if (list == nullptr) continue;
        for (const CDrawEntity* entity : *list) {
            const CInsertEntity* reference = entity->AsInsert();
            if (!reference || !reference->IsBlockReference() || entity->IsErased()) continue;
            const std::u16string key = ToUpper(reference->blockName);
            if (key == ToUpper(start)) return true;
            if (seen.insert(key).second) pending.push_back(listOf(reference->blockName));
        }
    }
    return false;
}

// Reads the symbol file as a block named block.name: its free-line blocks renamed where they
// clash, its entities pointed at the drawing's tables of the same names, its blocks that the
// drawing has replaced in its references by the drawing's. False, after the message, when the
// file cannot be read or would make a block that contains itself.
bool LoadSymbol(CVelmarCADView& view, const std::u16string& path, CBlockSource& block) {
    CVelmarCADDoc& drawing = view.Document();
    auto symbol = std::make_unique<CVelmarCADDoc>();
    if (!symbol->OnOpenDocument(std::filesystem::path(ToUtf8(path)), view.Host().prompts)) {
        return false;
    }
    RenameClashingGroups(*symbol, drawing);
    const auto rebind = [&](CEntityList& list) {
        list.RebindTables(drawing.Layers(), drawing.Linetypes(), drawing.TextStyles());
    };
    rebind(symbol->Entities());
    for (const auto& entry : symbol->Blocks()) {
        rebind(*entry.record);
        const std::u16string& name = entry.record->name;
        if (EqualsNoCase(name, block.name)) continue;
        if (!drawing.FindBlock(name)) block.blocksToAdd.push_back(name);
    }
    // The symbol's references to blocks the drawing keeps show the drawing's, as they will
    // once the drawing is read again.
    for (const auto& entry : symbol->Blocks()) {
        const CBlockDefinition* kept = drawing.FindBlock(entry.record->name);
        if (!kept || EqualsNoCase(entry.record->name, block.name)) continue;
        RefreshInserts(symbol->Entities(), *kept);
        for (const auto& other : symbol->Blocks()) RefreshInserts(*other.record, *kept);
    }
    const CDrawingSettings& settings = symbol->Settings();
    block.referenceCorner = settings.limitsLowerLeft;
    block.basePoint = settings.basePoint;
    block.sourceSize = settings.viewSize;
    block.symbol = std::move(symbol);
    block.TakeSourcesFrom(block.symbol->Entities());
    std::vector<std::u16string> added = block.blocksToAdd;
    added.push_back(block.name);
    for (const std::u16string& name : added) {
        if (ContainsItself(name, block, drawing)) {
            ShowNamedStopMessage(view, IDS_MSG_BLOCK_CONTAINS_ITSELF, name);
            return false;
        }
    }
    return true;
}

// The block to place for the dialog's choice; none ends the command.
std::optional<CBlockSource> PrepareBlock(CVelmarCADView& view, const CBlockChoice& choice) {
    CVelmarCADDoc& drawing = view.Document();
    CBlockSource block;
    block.name = choice.BlockName();
    if (block.name.empty()) {
        ShowStopMessage(view, IDS_MSG_EMPTY_BLOCK_NAME);
        return std::nullopt;
    }
    if (choice.symbolFile) {
        if (drawing.FindBlock(block.name)) {
            const MessageAnswer answer = view.Host().prompts.MessageBox(
                FormatString(LoadString(IDS_MSG_RELOAD_BLOCK), {block.name}),
                MessageIcon::question, MessageButtons::yesNoCancel);
            if (answer == MessageAnswer::cancel) return std::nullopt;
            block.reload = answer == MessageAnswer::yes;
        }
        if (!drawing.FindBlock(block.name) || block.reload) {
            if (!LoadSymbol(view, choice.text, block)) return std::nullopt;
            return block;
        }
    }
    const CBlockDefinition* definition = drawing.FindBlock(block.name);
    if (!definition) {
        ShowStopMessage(view, IDS_MSG_EMPTY_BLOCK_NAME);
        return std::nullopt;
    }
    block.name = definition->name;
    block.basePoint = definition->basePoint;
    block.referenceCorner = definition->referenceCorner;
    block.sourceSize = definition->sourceSize;
    block.TakeSourcesFrom(*definition);
    return block;
}

// The records of one of the drawing's tables, to tell the ones a merge adds.
template <class Table>
auto RecordsOf(const Table& table) {
    std::unordered_set<const void*> records;
    for (const auto& entry : table) records.insert(entry.record);
    return records;
}

template <class Change, class Table>
void RecordAdded(CVelmarCADDoc& drawing, const Table& table,
                 const std::unordered_set<const void*>& before) {
    for (const auto& entry : table) {
        if (!before.contains(entry.record)) drawing.Journal().RecordChange(Change(entry.record));
    }
}

// What the drawing's tables held before a symbol came in.
struct CTablesBefore {
    std::unordered_set<const void*> linetypes;
    std::unordered_set<const void*> layers;
    std::unordered_set<const void*> styles;
};

// The symbol's blocks enter the drawing, each pointed at the drawing's tables (copies of the
// records it lacks go in), and the references to them everywhere show them.
void EnterSymbolBlocks(CVelmarCADView& view, CBlockSource& block) {
    CVelmarCADDoc& drawing = view.Document();
    const auto remap = [&](CEntityList& list) {
        list.RemapTables(drawing.Layers(), drawing.Linetypes(), drawing.TextStyles());
    };
    std::vector<const CBlockDefinition*> entered;
    for (const std::u16string& name : block.blocksToAdd) {
        CBlockDefinition* added = block.symbol->FindBlock(name);
        block.symbol->RemoveBlockObject(added, false);
        remap(*added);
        drawing.AddBlock(added);
        drawing.Journal().RecordChange(CBlockAdded(added));
        entered.push_back(added);
    }
    if (CBlockDefinition* previous = block.reload ? drawing.FindBlock(block.name) : nullptr) {
        drawing.RemoveBlockObject(previous, false);
        drawing.Journal().RecordChange(CBlockRemoved(previous));
    }
    CBlockDefinition* created =
        drawing.CreateBlock(block.name, *block.entities, block.referenceCorner, block.basePoint,
                            block.sourceSize);
    remap(*created);
    drawing.Journal().RecordChange(CBlockAdded(created));
    entered.push_back(created);
    for (const CBlockDefinition* definition : entered) {
        RefreshInserts(drawing.Entities(), *definition);
        for (const auto& entry : drawing.Blocks()) RefreshInserts(*entry.record, *definition);
    }
    block.TakeSourcesFrom(*created);
    block.symbol.reset();
    view.InvalidateView();
}

// A factor of the scale point's offset over the source's side; a side of 0 (a symbol of one
// line along an axis) or a factor of exactly 0 or past the double range leaves the size.
double ScaleFactor(double offset, double side) {
    if (side == 0.0) return 1.0;
    const double factor = offset / side;
    return factor == 0.0 || !std::isfinite(factor) ? 1.0 : factor;
}

// The scale and rotation of the first placement at point: the dialog's, or asked with the
// block shown as each would make it. None when a request gave no value.
std::optional<CPlacing> RequestPlacing(CVelmarCADView& view, const CBlockSource& block,
                                       const CDrawPoint& point, CPlacing placing) {
    const CInsertChoices& choices = view.Panels().insert;
    if (!choices.scaleGiven) {
        const CDrawSize& size = block.sourceSize;
        const auto scaleFor = [&](const CDrawPoint& at) {
            CPlacing scaled = placing;
            scaled.scaleX = ScaleFactor(at.x - point.x, size.width);
            scaled.scaleY = ScaleFactor(at.y - point.y, size.height);
            return scaled;
        };
        const CPointAnswer answer = RequestPlaced(
            view, point, {point.x + size.width, point.y + size.height},
            {IDS_INSERT_SCALE, IDS_INSERT_SCALE_LONG, 0}, block,
            [&](const CDrawPoint& at) { return PlacedAt(block, point, scaleFor(at)); });
        if (!answer) return std::nullopt;
        placing = scaleFor(*answer);
    }
    if (!choices.rotationGiven) {
        const CPointAnswer answer = RequestPlaced(
            view, point, {point.x + 1.0, point.y}, {IDS_INSERT_ROTATION, IDS_INSERT_ROTATION_LONG,
                                                    AngleValue},
            block, [&](const CDrawPoint& at) {
                CPlacing turned = placing;
                turned.rotation = AngleOf(point, at);
                return PlacedAt(block, point, turned);
            });
        if (!answer) return std::nullopt;
        placing.rotation = AngleOf(point, *answer);
    }
    return placing;
}

enum class AfterBlock { nextBlock, end };

// Places references of the block at each insertion point given, until "<done>" asks for the
// next block or another answer ends the command.
AfterBlock PlaceBlock(CVelmarCADView& view, CBlockSource& block) {
    CVelmarCADDoc& drawing = view.Document();
    const CInsertChoices& choices = view.Panels().insert;
    CPlacing placing;
    if (choices.scaleGiven) {
        placing.scaleX = choices.scaleX == 0.0 ? 1.0 : choices.scaleX;
        placing.scaleY = choices.scaleY == 0.0 ? 1.0 : choices.scaleY;
    }
    if (choices.rotationGiven) placing.rotation = choices.rotationDegrees * kRadiansPerDegree;
    for (bool first = true;; first = false) {
        const CPointAnswer answer =
            RequestPlaced(view, {0, 0}, {0, 0}, {IDS_INSERT_POINT, IDS_INSERT_POINT_LONG, NoBase},
                          block, [&](const CDrawPoint& at) { return PlacedAt(block, at, placing); });
        if (answer.result == PointResult::DefaultChosen) return AfterBlock::nextBlock;
        if (answer.result != PointResult::PointGiven) return AfterBlock::end;
        const CDrawPoint point = *answer;
        CTablesBefore before;
        bool entered = false;
        if (first) {
            const std::optional<CPlacing> asked = RequestPlacing(view, block, point, placing);
            if (!asked) return AfterBlock::end;
            placing = *asked;
            if (block.symbol) {
                before = {RecordsOf(drawing.Linetypes()), RecordsOf(drawing.Layers()),
                          RecordsOf(drawing.TextStyles())};
                EnterSymbolBlocks(view, block);
                entered = true;
            }
        }
        auto reference = std::make_unique<CInsertEntity>(
            block.name, point, placing.scaleX, placing.scaleY, placing.rotation, drawing.Settings());
        reference->PlaceCopyOf(*drawing.FindBlock(block.name));
        AddNewEntity(view, std::move(reference));
        // The records the symbol brought, in the order undo takes them back in reverse.
        if (entered) {
            RecordAdded<CLinetypeAdded>(drawing, drawing.Linetypes(), before.linetypes);
            RecordAdded<CLayerAdded>(drawing, drawing.Layers(), before.layers);
            RecordAdded<CTextStyleAdded>(drawing, drawing.TextStyles(), before.styles);
        }
    }
}

}  // namespace

CTransformPreview::Transform BlockPlacement(const CDrawPoint& basePoint, const CDrawPoint& point,
                                            double scaleX, double scaleY, double rotation) {
    const CScaleTransform scaling(basePoint, scaleX, scaleY);
    const CRotateTransform turning(basePoint, rotation);
    return [scaling, turning, point, basePoint](CDrawEntity& entity) {
        entity.Scale(scaling);
        entity.Rotate(turning);
        entity.Translate(point);
        entity.TranslateBack(basePoint);
    };
}

void InsertBlocks(CVelmarCADView& view) {
    for (;;) {
        const std::optional<CBlockChoice> choice = AskForBlock(view);
        if (!choice) return;
        std::optional<CBlockSource> block = PrepareBlock(view, *choice);
        if (!block) return;
        if (PlaceBlock(view, *block) == AfterBlock::end) return;
    }
}
