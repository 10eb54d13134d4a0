// The names a DXF export gives the drawing's layers, linetypes, text styles and blocks. DXF
// forbids some characters in them, which readers refuse or report; the export writes each as
// "_" and keeps the names unique, so that the tables and the entities still agree.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class CLayer;
class CLinetype;
class CTextStyle;
class CVelmarCADDoc;

enum class DxfNameKind { layer, linetype, style, block };

// name as DXF can hold it: the characters < > / \ " : ; ? * | = , ` as "_" (a block's leading
// "*", which marks it as anonymous, stays), bidirectional marks and characters above U+FFFF
// (a pair of surrogates) as "_", control characters dropped; blanks as "_" in layer and style
// names (linetypes and blocks keep them). An empty result is "_".
std::u16string DxfName(std::u16string_view name, DxfNameKind kind);

// The names of one export, worked out from the document's tables: each record's DxfName, where
// two would be the same without regard to letter case (as readers compare them) the one whose
// name changed takes "_2", "_3" and so on; names that need no change keep it.
class CDxfNames {
public:
    explicit CDxfNames(const CVelmarCADDoc& document);

    // The name written for a record; a record no table holds (or none) gets its DxfName
    // ("0" for no layer, "BYLAYER" for no linetype, "STANDARD" for no style).
    std::u16string_view Layer(const CLayer* layer) const;
    std::u16string_view Linetype(const CLinetype* linetype) const;
    std::u16string_view Style(const CTextStyle* style) const;
    // The name written for a block, found without regard to letter case as the table keys it.
    std::u16string_view Block(std::u16string_view name) const;

private:
    std::unordered_map<const void*, std::u16string> m_records;
    // Upper-cased block name to the block's name in the file.
    std::unordered_map<std::u16string, std::u16string> m_blocks;
    // Names of records the tables do not hold, made when asked.
    mutable std::unordered_map<std::u16string, std::u16string> m_others[4];
};
