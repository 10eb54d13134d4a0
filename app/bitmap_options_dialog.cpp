// The bitmap options dialog: the exchange of its edits, and the export it starts.
#include "app/bitmap_options_dialog.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "app/convert.h"
#include "files/bitmap_export.h"
#include "platform/dialog_model.h"
#include "platform/utf16.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// Asks for a picture's size and background, then has the picture written. The edits stay plain
// text until OnOK parses them and stores both numbers or neither. ExportBitmapAsked runs the
// dialog, and after a result of 1 passes its answer through BitmapOptionsOf to WritePicture.
std::u16string Decimal(uint32_t value) {
    return FromUtf8(std::to_string(value));
}

// A picture's side is an int; anything larger cannot be made and is refused like any size
// too large for the memory.
int Side(uint32_t pixels) {
    // Limited before the cast, since 4294967295 would otherwise turn into -1; it becomes
    // 2147483647 instead.
    return static_cast<int>(std::min<uint32_t>(pixels, INT_MAX));
}

}  // namespace

CBitmapOptionsDialog::CBitmapOptionsDialog(uint32_t width, uint32_t height)
    : CKeypadDialog(IDR_MENUBAR_DIALOG, kHelpBitmapOptions),
      m_width(width),
      m_height(height),
      m_widthText(Decimal(width)),
      m_heightText(Decimal(height)) {}

unsigned CBitmapOptionsDialog::TemplateId() const {
    return IDD_BITMAP_OPTIONS;
}

void CBitmapOptionsDialog::OnOK() {
    // Clears the message of an earlier refused OK, so that it does not outlive the mistake.
    SetValidationMessage({});
    const std::optional<uint32_t> width = ParseUnsigned(m_widthText);
    const std::optional<uint32_t> height = ParseUnsigned(m_heightText);
    // Both texts are checked before either number is stored, so a bad height leaves the old width
    // in place.
    if (!width || !height) {
        SetValidationMessage(std::u16string(LoadString(IDS_MSG_ENTER_POSITIVE_INTEGER)));
        return;
    }
    m_width = *width;
    m_height = *height;
    EndDialog(1);
}

CBitmapOptions BitmapOptionsOf(const CBitmapOptionsDialog& dialog) {
    return {Side(dialog.Width()), Side(dialog.Height()), dialog.WhiteBackground()};
}

bool ExportBitmapAsked(const CVelmarCADDoc& document, const std::filesystem::path& path,
                       uint32_t screenWidth, uint32_t screenHeight, IDialogRunner& dialogs,
                       IUserPrompts& prompts, PictureFormat format) {
    CBitmapOptionsDialog dialog(screenWidth, screenHeight);
    if (dialogs.DoModal(dialog) != 1) return true;
    return WritePicture(document, path, BitmapOptionsOf(dialog), format, prompts);
}
