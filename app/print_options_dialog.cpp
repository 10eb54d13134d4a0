// The page options dialog: its texts read, the page checked, and the export it starts.
#include "app/print_options_dialog.h"

#include <iterator>

#include "platform/host.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"

namespace {

// Turns the page options into editable texts and back, and lets the export go on only with a page
// that can be laid out. The constructor fills the texts from the options; list choices change
// m_options at once, while typed texts wait there until ReadTexts parses them. Both the preview
// and OK parse into a copy and hand it to LayOutPage, so a refused entry leaves m_options
// untouched. ExportVectorAsked runs the dialog and passes the accepted options on to the writer.
std::u16string Text(double value) {
    return CKeypadDialog::FormatNumber(value);
}

}  // namespace

CPrintOptionsDialog::CPrintOptionsDialog(const CVelmarCADDoc& document, const CPrintOptions& options)
    : CKeypadDialog(IDR_MENUBAR_DIALOG, kHelpPageOptions), m_document(document), m_options(options) {
    customWidthText = Text(options.customPaper.width);
    customHeightText = Text(options.customPaper.height);
    customScaleText = Text(options.scale.paper) + u":" + Text(options.scale.drawing);
    marginText = Text(options.margin);
    zeroLineweightText = Text(options.zeroLineweight);
    // Custom is the fallback when no listed scale matches. Both numbers must match exactly: 1:50
    // selects entry 5, while 2:100 stays custom although its ratio is the same.
    m_scaleEntry = kCustomScaleEntry;
    for (int i = 0; i < static_cast<int>(std::size(kListedScales)); ++i) {
        if (kListedScales[i].paper == options.scale.paper &&
            kListedScales[i].drawing == options.scale.drawing)
            m_scaleEntry = i;
    }
    // Comes last because fit outranks any matching scale; options.scale and its text still keep
    // their value.
    if (options.fit) m_scaleEntry = kFitEntry;
}

unsigned CPrintOptionsDialog::TemplateId() const {
    return IDD_PRINT_OPTIONS;
}

// An entry outside 0 to kFitEntry changes nothing. A listed entry overwrites both the scale and
// the custom text, so a later switch to custom starts from the scale last listed; custom and fit
// leave both alone.
void CPrintOptionsDialog::SetScaleEntry(int entry) {
    if (entry < 0 || entry > kFitEntry) return;
    m_scaleEntry = entry;
    m_options.fit = entry == kFitEntry;
    if (entry < kCustomScaleEntry) {
        m_options.scale = kListedScales[entry];
        customScaleText = Text(m_options.scale.paper) + u":" + Text(m_options.scale.drawing);
    }
}

// Stops at the first text that fails, with options possibly half filled by then, so callers pass a
// copy and drop it on false.
bool CPrintOptionsDialog::ReadTexts(CPrintOptions& options, std::u16string& message) const {
    const auto number = [&](const std::u16string& text, double& into, const char16_t* what) {
        const std::optional<double> value = ParseNumber(text);
        if (!value) {
            message = std::u16string(u"The ") + what + u" must be a number.";
            return false;
        }
        into = *value;
        return true;
    };
    // The paper sides are read only for custom paper, so a bad text left in them does not block a
    // named size. The custom scale below is treated likewise.
    if (options.paper == PaperName::custom &&
        (!number(customWidthText, options.customPaper.width, u"paper width") ||
         !number(customHeightText, options.customPaper.height, u"paper height")))
        return false;
    if (m_scaleEntry == kCustomScaleEntry) {
        const std::optional<CPrintScale> scale = ParsePrintScale(ToUtf8(customScaleText));
        if (!scale) {
            message = u"The scale must be two positive numbers such as 1:50.";
            return false;
        }
        options.scale = *scale;
    }
    if (!number(marginText, options.margin, u"margin") ||
        !number(zeroLineweightText, options.zeroLineweight, u"lineweight for 0"))
        return false;
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(options.zeroLineweight > 0 && options.zeroLineweight <= 2.11)) {
        message = u"The lineweight for 0 must be more than 0 and at most 2.11 mm.";
        return false;
    }
    return true;
}

std::optional<CVectorPage> CPrintOptionsDialog::PreviewPage(std::string& error) const {
    CPrintOptions options = m_options;
    std::u16string message;
    if (!ReadTexts(options, message)) {
        error = ToUtf8(message);
        return std::nullopt;
    }
    return LayOutPage(options, m_document, error);
}

void CPrintOptionsDialog::OnOK() {
    CPrintOptions options = m_options;
    std::u16string message;
    if (!ReadTexts(options, message)) {
        SetValidationMessage(message);
        return;
    }
    std::string error;
    // Only whether a page results matters here; the page itself is dropped.
    if (!LayOutPage(options, m_document, error)) {
        // The reason starts lower case for the command line's lines; a box shows a sentence.
        if (!error.empty()) error[0] = static_cast<char>(error[0] - 'a' + 'A');
        SetValidationMessage(FromUtf8(error + "."));
        return;
    }
    // Reached only after both checks passed, so Options() holds the typed values once the dialog
    // ends with 1.
    m_options = options;
    SetValidationMessage({});
    EndDialog(1);
}

bool ExportVectorAsked(const CVelmarCADDoc& document, const std::filesystem::path& path,
                       VectorFormat format, CPrintOptions& options, IVectorOutput* vectors,
                       IDialogRunner& dialogs, IUserPrompts& prompts) {
    if (!vectors) {
        prompts.ReportFileFailure({CFileFailure::Operation::write, path,
                                   "PDF and SVG output is not built into this program",
                                   u"PDF and SVG output is not built into this program.",
                                   MessageIcon::stop, true});
        return false;
    }
    CPrintOptionsDialog dialog(document, options);
    // Any result but 1 counts as cancelled: true without writing, as nothing failed, and the
    // caller's options stay as they were.
    if (dialogs.DoModal(dialog) != 1) return true;
    // Copied before the write, so the choices are kept even when writing fails.
    options = dialog.Options();
    return vectors->Write(document, path, format, options, prompts);
}
