// The sections of the drawing file in the order Serialize writes and reads them. Each
// writer enters the records it writes into the file's index arrays, each reader the
// records it reads, so that later sections can refer to them by index.
#pragma once

#include <span>
#include <vector>

#include "files/native_context.h"

class CArchive;
class CBlockDefinition;
class CDrawEntity;
class CDrawingSettings;
class CEntityList;
class CLayer;
class CLinetypeTable;
class CTextStyle;
template <class T>
class CNamedTable;

// The linetypes the drawing defines itself; then the three shared ones take the next
// indices (Continuous, By block, By layer) without records of their own.
void WriteLinetypeSection(CArchive& archive, CNativeFileContext& context,
                          const CLinetypeTable& linetypes);
void ReadLinetypeSection(CArchive& archive, CNativeFileContext& context, CLinetypeTable& linetypes);

void WriteLayerSection(CArchive& archive, CNativeFileContext& context,
                       const CNamedTable<CLayer>& layers);
void ReadLayerSection(CArchive& archive, CNativeFileContext& context, CNamedTable<CLayer>& layers);

void WriteTextStyleSection(CArchive& archive, CNativeFileContext& context,
                           const CNamedTable<CTextStyle>& styles);
void ReadTextStyleSection(CArchive& archive, CNativeFileContext& context,
                          CNamedTable<CTextStyle>& styles);

// Only the blocks that the drawing's live references use, directly or through other
// blocks, are written.
void WriteBlockSection(CArchive& archive, const CNativeFileContext& context,
                       const CNamedTable<CBlockDefinition>& blocks, const CEntityList& drawing);
void ReadBlockSection(CArchive& archive, const CNativeFileContext& context,
                      CNamedTable<CBlockDefinition>& blocks);
// Once everything is read: fills the references of the blocks and then of the drawing (nothing
// to do when the file held no reference). A file whose references would nest deeper than the
// program allows is refused as bad class; one whose expansion would pass
// ExpansionMemoryBudget() as too large, before anything is copied.
void ExpandReadReferences(const CNativeFileContext& context,
                          const CNamedTable<CBlockDefinition>& blocks, CEntityList& drawing);
// The same for any reader: raises the too-large archive error as above, and answers false
// when some references were left empty because they would nest too deep.
bool ExpandReferences(const CNamedTable<CBlockDefinition>& blocks, CEntityList& drawing);

void WriteSettings(CArchive& archive, const CNativeFileContext& context,
                   const CDrawingSettings& settings);
void ReadSettings(CArchive& archive, const CNativeFileContext& context, CDrawingSettings& settings);

// The entities of list that a file stores (not erased, no placeholders), in list order; and
// their records without the count before them, for writing a long list in parts.
std::vector<const CDrawEntity*> StoredEntities(const CEntityList& list);
void WriteEntityRecords(CArchive& archive, std::span<const CDrawEntity* const> entities);
