// The page options dialog of PDF and SVG export (paper, orientation, area, scale or fit, place,
// margins, colours, the lineweight for 0), and the export that asks it first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/print_options.h"
#include "app/vector_output.h"
#include "commands/keypad_dialog.h"

class CVelmarCADDoc;
class IDialogRunner;
class IUserPrompts;

// The scales the dialog lists, paper to drawing; after them the custom one and Fit.
inline constexpr CPrintScale kListedScales[] = {{1, 1},  {1, 2},  {1, 5},   {1, 10},
                                                {1, 20}, {1, 50}, {1, 100}, {2, 1}};
inline constexpr int kCustomScaleEntry = 8;
inline constexpr int kFitEntry = 9;

inline constexpr std::string_view kHelpPageOptions = "page_options_dialog";

class CPrintOptionsDialog : public CKeypadDialog {
public:
    // The fields start at options; the page is laid out over document.
    CPrintOptionsDialog(const CVelmarCADDoc& document, const CPrintOptions& options);

    unsigned TemplateId() const override;
    // OK: the texts must be numbers (the custom paper's sides, the custom scale P:D, the margin
    // and the lineweight) and the page must be one LayOutPage makes; otherwise
    // ValidationMessage() says why and the dialog stays open.
    void OnOK() override;

    // The fields. The choices take effect at once; the texts when OK reads them.
    CPrintOptions& Options() { return m_options; }
    const CPrintOptions& Options() const { return m_options; }
    // The scale list's entry: a listed scale, kCustomScaleEntry or kFitEntry.
    int ScaleEntry() const { return m_scaleEntry; }
    void SetScaleEntry(int entry);
    std::u16string customWidthText, customHeightText, customScaleText, marginText,
        zeroLineweightText;

    // The page the fields give as they stand (texts read), for the preview; empty with the
    // reason when they give none.
    std::optional<CVectorPage> PreviewPage(std::string& error) const;
    const CVelmarCADDoc& Document() const { return m_document; }

private:
    // The fields' texts read into options; false with the message when one is not a number.
    bool ReadTexts(CPrintOptions& options, std::u16string& message) const;

    const CVelmarCADDoc& m_document;
    CPrintOptions m_options;
    int m_scaleEntry = 0;
};

// Save As's PDF or SVG: shows the page options dialog with options (kept for the next time
// when OK), then writes the file through vectors. Cancel writes nothing and leaves any file at
// path as it was; true then, as when the file was written; false when it failed (reported).
bool ExportVectorAsked(const CVelmarCADDoc& document, const std::filesystem::path& path,
                       VectorFormat format, CPrintOptions& options, IVectorOutput* vectors,
                       IDialogRunner& dialogs, IUserPrompts& prompts);
