// The walk over the DXF skeleton and the writers of its header values, tables and blocks.
#include "files/dxf_export.h"

#include <cmath>
#include <string>
#include <string_view>
#include <unordered_set>

#include "files/block_cycles.h"
#include "files/dxf_names.h"
#include "files/dxf_skeleton.h"
#include "files/dxf_writer.h"
#include "model/block_definition.h"
#include "model/layer.h"
#include "model/linetype.h"
#include "model/text_style.h"
#include "model/vector_font.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive_save.h"
#include "platform/host.h"
#include "platform/utf16.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// The value of the extended data that marks a style's font as a stand-in.
constexpr std::string_view kStandInFontFlags = "       34";

// One pass over the skeleton, with what it produces going to the writer it was given. WriteDxfFile
// runs it twice on the same document, first to count handles and then to write. The methods
// therefore have to ask for handles in the same number and order whichever writer is behind them,
// and nothing may depend on the value of m_handleSeed except the line that prints it.
class CDxfExport {
public:
    // The writer and the document are held by reference and have to outlive the walk. The counting
    // pass gives 0 as the seed, since the real one is known only when that pass has ended.
    CDxfExport(CDxfWriter& writer, const CVelmarCADDoc& document, uint32_t handleSeed)
        : m_writer(writer), m_document(document), m_handleSeed(handleSeed) {}

    void Walk() {
        for (const std::string_view line : DxfSkeleton()) {
            // The test for an empty line comes first because front() and back() need a character.
            // The mark and the closing '>' are then cut off: a placeholder for HANDSEED is 10
            // characters long, and substr(1, 8) leaves the name.
            if (!line.empty() && line.front() == kDxfPlaceholderMark && line.back() == '>') {
                Fill(line.substr(1, line.size() - 2), line);
            } else {
                m_writer.Line(line);
            }
        }
    }

private:
    // Turns one placeholder into its value or into a run of records. The single values are written
    // without a group code, so the skeleton has to hold the code on the line before. The whole
    // line comes along with the name for the last branch, which copies it unchanged.
    void Fill(std::string_view name, std::string_view line) {
        const CDrawingSettings& s = m_document.Settings();
        if (name == "ENTITY_BODIES") {
            m_document.Entities().WriteDxfAll(m_writer);
        } else if (name == "LAYER_BODIES") {
            Layers();
        } else if (name == "BLOCK_BODIES") {
            Blocks();
        } else if (name == "LINETYPES_BODIES") {
            Linetypes();
        } else if (name == "STYLE_BODIES") {
            Styles();
        } else if (name == "INSBASE_X") {
            m_writer.Real(s.basePoint.x);
        } else if (name == "INSBASE_Y") {
            m_writer.Real(s.basePoint.y);
        } else if (name == "EXTMIN_X") {
            // The extents in the header are the drawing's limits, not a box measured around the
            // entities.
            m_writer.Real(s.limitsLowerLeft.x);
        } else if (name == "EXTMIN_Y") {
            m_writer.Real(s.limitsLowerLeft.y);
        } else if (name == "EXTMAX_X") {
            m_writer.Real(s.limitsUpperRight.x);
        } else if (name == "EXTMAX_Y") {
            m_writer.Real(s.limitsUpperRight.y);
        } else if (name == "LTYPE_SCALE") {
            m_writer.Real(s.linetypeScale);
        } else if (name == "CLAYER_NAME") {
            m_writer.LayerName(s.layer);
        } else if (name == "HANDSEED") {
            m_writer.HandleValue(m_handleSeed);
        } else if (name == "VPORT_CEN_X") {
            // The view is kept as its lower left corner and size, while DXF wants the centre: an
            // origin of 10 and a width of 40 give 30. The importer goes the opposite way.
            m_writer.Real(s.viewSize.width * 0.5 + s.viewOrigin.x);
        } else if (name == "VPORT_CEN_Y") {
            m_writer.Real(s.viewSize.height * 0.5 + s.viewOrigin.y);
        } else if (name == "VPORT_HEIGT") {
            m_writer.Real(s.viewSize.height);
        } else if (name == "VPORT_ASPECT") {
            // A window without height has no aspect; readers need a finite one.
            const double aspect = s.viewSize.width / s.viewSize.height;
            // A width of 5 over a height of 0 is infinite, and 0 over 0 is not a number; both are
            // written as 1.0.
            m_writer.Real(std::isfinite(aspect) ? aspect : 1.0);
        } else if (name == "SNAP_STEP_X" || name == "SNAP_STEP_Y") {
            m_writer.Real(s.snapStep);
        } else if (name == "GRID_STEP_X" || name == "GRID_STEP_Y") {
            m_writer.Real(s.gridStep);
        } else if (name == "SNAPMODE") {
            m_writer.Integer(s.snapOn ? 1 : 0);
        } else if (name == "GRIDMODE") {
            m_writer.Integer(s.gridOn ? 1 : 0);
        } else if (name == "LTYPE_NUM_OF_TYPES") {
            // Shared linetypes in the document's table count here too, although Linetypes() writes
            // no record for them: theirs stand in the skeleton.
            m_writer.Integer(static_cast<int64_t>(m_document.Linetypes().Count()));
        } else if (name == "LAYER_NUM_OF_LAYERS") {
            m_writer.Integer(static_cast<int64_t>(m_document.Layers().Count()));
        } else if (name == "LAYER_NUM_OF_STYLES") {
            // Despite the LAYER in the placeholder's name, this is the number of text styles.
            m_writer.Integer(static_cast<int64_t>(m_document.TextStyles().Count()));
        } else {
            // A placeholder without a source is copied as it stands.
            m_writer.Line(line);
        }
    }

    // A table record's start: type, a new handle and the two subclass markers.
    void RecordStart(std::string_view type, std::string_view subclass) {
        m_writer.Line("0");
        m_writer.Line(type);
        m_writer.Line("5");
        m_writer.Handle();
        m_writer.Line("100");
        m_writer.Line("AcDbSymbolTableRecord");
        m_writer.Line("100");
        m_writer.Line(subclass);
    }

    // The drawing's own linetypes; the shared ones are the skeleton's fixed records.
    void Linetypes() {
        for (const auto& entry : m_document.Linetypes()) {
            const CLinetype& linetype = *entry.record;
            // Skipped before RecordStart, so that a shared linetype takes no handle.
            if (linetype.shared) continue;
            RecordStart("LTYPE", "AcDbLinetypeTableRecord");
            m_writer.Line("2");
            m_writer.LinetypeName(&linetype);
            m_writer.Line("70");
            m_writer.Line("64");
            m_writer.Line("3");
            m_writer.Text(linetype.description);
            m_writer.Line("72");
            m_writer.Line("65");
            m_writer.Line("73");
            // Readers expect as many 49 groups as this number says; both come from elements(), so
            // they agree.
            m_writer.Integer(static_cast<int64_t>(linetype.elements().size()));
            m_writer.Line("40");
            m_writer.Real(linetype.PatternLength());
            for (const double element : linetype.elements()) {
                m_writer.Line(" 49");
                // The sign tells the kind of element: 0.5 followed by -0.25 is a dash and then a
                // gap.
                m_writer.Real(element);
                // Group 74 with 0 says that the element is a plain dash or gap, with no shape or
                // text in it.
                m_writer.Line(" 74");
                m_writer.Line("     0");
            }
        }
    }

    void Layers() {
        for (const auto& entry : m_document.Layers()) {
            const CLayer& layer = *entry.record;
            RecordStart("LAYER", "AcDbLayerTableRecord");
            m_writer.Line("2");
            m_writer.LayerName(&layer);
            m_writer.Line("70");
            // An off layer is written with bit 1, which DXF gives to frozen layers and which the
            // importer reads back as off. Locked adds 4, so a layer both off and locked gets 5.
            m_writer.Colour((layer.IsOff() ? 1 : 0) + ((layer.flags & CLayer::flagLocked) ? 4 : 0));
            m_writer.Line("62");
            m_writer.Colour(layer.GetColourIndex());
            m_writer.Line("6");
            if (layer.linetype != nullptr) {
                m_writer.LinetypeName(layer.linetype);
            } else {
                // The 6 group is already out, so a value has to follow even when the layer has no
                // linetype.
                m_writer.Line("CONTINUOUS");
            }
            m_writer.Line("370");
            m_writer.Integer(DxfLineweight(layer.lineweight));
        }
    }

    void Styles() {
        for (const auto& entry : m_document.TextStyles()) {
            const CTextStyle& style = *entry.record;
            const CVectorFont* font = style.GetFont();
            const std::u16string fontName = style.FontName();
            // A view into the font's own string, not a copy, so the font must not change while the
            // record is written. A style without a font gets an empty view and takes the branch
            // that writes its own font name.
            const std::u16string_view external =
                font != nullptr ? std::u16string_view(font->externalFontName) : u"";
            RecordStart("STYLE", "AcDbTextStyleTableRecord");
            m_writer.Line("2");
            m_writer.StyleName(&style);
            m_writer.Line("70");
            m_writer.Line("0");
            m_writer.Line("40");
            m_writer.Real(style.height);
            m_writer.Line("41");
            m_writer.Real(style.widthFactor);
            m_writer.Line("50");
            // The model keeps the angle in radians, as the importer's conversion shows; the file
            // has it in degrees.
            m_writer.Degrees(style.obliqueAngle);
            m_writer.Line("71");
            // The same bits that addTextStyle tests: a style both upside down and backwards is
            // written as 6.
            m_writer.Integer((style.upsideDown ? 4 : 0) + (style.backwards ? 2 : 0));
            m_writer.Line("42");
            m_writer.Line("0.0");
            m_writer.Line("3");
            if (external.empty()) {
                // A name without a dot gets the ending of a stroke font, so TXT becomes TXT.shx; a
                // name that has a dot stays as it is.
                m_writer.Text(fontName.find(u'.') == std::u16string::npos ? fontName + u".shx"
                                                                          : fontName);
                m_writer.Line("4");
                m_writer.Line("");
            } else {
                // The file names the external font, for programs that lack ours. Our own name
                // follows as extended data under ACAD, where addTextStyle looks for it, so a
                // drawing read back can find its font again. The 1001 group has to precede the
                // 1000 and 1071 groups that belong to it, and extended data ends the record.
                m_writer.Text(external);
                m_writer.Line("4");
                m_writer.Line("");
                m_writer.Line("1001");
                m_writer.Line("ACAD");
                m_writer.Line("1000");
                m_writer.Text(fontName);
                m_writer.Line("1071");
                m_writer.Line(kStandInFontFlags);
            }
        }
    }

    // The block records close the BLOCK_RECORD table and the TABLES section; the blocks
    // themselves open the BLOCKS section. Every block is written, used or not.
    void Blocks() {
        const auto& blocks = m_document.Blocks();
        for (const auto& entry : blocks) {
            m_writer.Line("  0");
            m_writer.Line("BLOCK_RECORD");
            m_writer.Line("  5");
            m_writer.Handle();
            m_writer.Line("100");
            m_writer.Line("AcDbSymbolTableRecord");
            m_writer.Line("100");
            m_writer.Line("AcDbBlockTableRecord");
            m_writer.Line("  2");
            // Written as in BLOCK and INSERT, so that readers match them.
            m_writer.BlockName(entry.record->name);
        }
        // Outside both loops, so a drawing without blocks still closes the table and opens the
        // BLOCKS section. The skeleton must leave the table open before this placeholder and end
        // the BLOCKS section after it.
        for (const std::string_view line :
             {"  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS"}) {
            m_writer.Line(line);
        }
        for (const auto& entry : blocks) {
            const CBlockDefinition& block = *entry.record;
            m_writer.Line("0");
            m_writer.Line("BLOCK");
            m_writer.Line("5");
            m_writer.Handle();
            m_writer.Line("100");
            m_writer.Line("AcDbEntity");
            m_writer.Line("100");
            m_writer.Line("AcDbBlockBegin");
            m_writer.Line("2");
            m_writer.BlockName(block.name);
            m_writer.Line("70");
            m_writer.Line("0");
            m_writer.Line("10");
            m_writer.Real(block.basePoint.x);
            m_writer.Line("20");
            m_writer.Real(block.basePoint.y);
            m_writer.Line("30");
            m_writer.Line("0.0");
            m_writer.Line("3");
            m_writer.BlockName(block.name);
            m_writer.Line("1");
            m_writer.Line("");
            // The block's entities have to stand between BLOCK and ENDBLK, as readers assign them
            // to the block by position alone.
            block.WriteDxfAll(m_writer);
            m_writer.Line("0");
            m_writer.Line("ENDBLK");
            m_writer.Line("5");
            // The third handle for this block, after those of its BLOCK_RECORD and its BLOCK; its
            // entities take theirs in between.
            m_writer.Handle();
            m_writer.Line("100");
            m_writer.Line("AcDbEntity");
            m_writer.Line("8");
            m_writer.Line("0");
            m_writer.Line("100");
            m_writer.Line("AcDbBlockEnd");
        }
    }

    CDxfWriter& m_writer;
    const CVelmarCADDoc& m_document;
    uint32_t m_handleSeed;
};

}  // namespace

// $HANDSEED is printed in the header, before the handles it must exceed have been given out, and
// the archive is written straight through. So the drawing is walked once just to count, and the
// result becomes the seed of the second walk.
CDxfLeftOut WriteDxfFile(CArchive& archive, const CVelmarCADDoc& document) {
    // The style records take the external font names and the texts the line spacings from
    // the glyph directories: read once here, so that a missing font is looked for only once.
    for (const auto& entry : document.TextStyles()) {
        // The document is const, but its table hands out changeable fonts, and this fills them. It
        // has to precede both passes, because Styles() chooses its branch by the external name.
        if (CVectorFont* font = entry.record->GetFont()) font->LoadFont();
    }
    // Readers follow a block within itself without end: the references that would make one
    // are left out of the blocks, in both passes alike.
    const std::unordered_set<const CDrawEntity*> cycleClosing =
        CycleClosingReferences(document.Blocks());
    CDxfWriter counter(nullptr);
    // Both writers need the same set: a reference dropped in one pass alone would make the handle
    // counts differ, and the seed would no longer fit the file.
    counter.SetCycleClosing(&cycleClosing);
    CDxfExport(counter, document, 0).Walk();
    // Made after the counting pass, which runs without it; the names may change the text of the
    // records but not the number of handles taken. The writer keeps a pointer to it, so it is
    // declared first and outlives the writer.
    const CDxfNames names(document);
    CDxfWriter writer(&archive);
    writer.SetCycleClosing(&cycleClosing);
    writer.SetNames(&names);
    CDxfExport(writer, document, counter.NextHandle()).Walk();
    writer.Finish();
    // Taken from the second writer alone, since the counter met the same entities and adding its
    // figures would double them.
    return writer.LeftOut();
}

// Gives an empty text when nothing was left out; ExportDxf asks Any() before it shows a message.
std::u16string DxfLeftOutText(const CDxfLeftOut& leftOut, std::u16string_view fileName) {
    std::u16string text;
    const auto add = [&](unsigned id, size_t count) {
        if (count == 0) return;
        // The break goes before a line that follows another, so a single reason leaves no blank
        // line.
        if (!text.empty()) text += u"\n";
        // The file name is the first argument and the count the second; the string resources have
        // to number their places in that order.
        text += FormatPositional(LoadString(id),
                                 {std::u16string(fileName), FromUtf8(std::to_string(count))});
    };
    add(IDS_MSG_DXF_LEFT_OUT_VALUES, leftOut.withoutDxfForm);
    add(IDS_MSG_DXF_LEFT_OUT_CYCLES, leftOut.closingCycles);
    return text;
}

// True means that the file was saved, even if some entities are missing from it; the warning does
// not change the result.
bool ExportDxf(const CVelmarCADDoc& document, const std::filesystem::path& path,
               IUserPrompts& prompts) {
    // Filled by the callback through its reference, so it has to live outside the call, and it is
    // looked at only after the save succeeded.
    CDxfLeftOut leftOut;
    if (!SaveThroughArchive(
            path,
            [&document, &leftOut](CArchive& archive) { leftOut = WriteDxfFile(archive, document); },
            prompts))
        return false;
    // Written, but not whole: said once, so that nobody takes the file for the whole drawing.
    if (leftOut.Any()) {
        prompts.MessageBox(DxfLeftOutText(leftOut, FromUtf8(path.filename().string())),
                           MessageIcon::exclamation, MessageButtons::ok);
    }
    return true;
}
