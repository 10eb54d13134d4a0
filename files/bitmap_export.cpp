// The 256-colour bitmap picture of the drawing: rendering it and writing the file.
#include "files/bitmap_export.h"

#include <string>
#include <vector>

#include "model/aci_palette.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/archive_save.h"
#include "platform/host.h"
#include "files/png_file.h"
#include "platform/surface.h"
#include "render/picture_render.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;

// The low byte, 0x42 or "B", has to come first in the file, so the word must go out little-endian.
constexpr uint16_t kBitmapSignature = 0x4D42;  // "BM"
constexpr uint16_t kPlanes = 1;
constexpr uint16_t kBitsPerPixel = 8;
constexpr uint32_t kNoCompression = 0;

// Entry 0 is set by hand and the loop starts at 1, so index 0 is black whatever AciRgb would give
// for it.
CPalette MakeBitmapPalette() {
    CPalette palette{};
    palette[0] = kBlack;
    for (int index = 1; index < 256; ++index) palette[index] = AciRgb(index);
    return palette;
}

// The fields add up to the 14 bytes of kBitmapFileHeaderSize: 2 + 4 + 2 + 2 + 4. The pixel offset
// is 14 + 40 + 1024 = 1078, so a picture with 76800 bytes of pixels gives a file size of 77878.
void WriteFileHeader(CArchive& archive, uint32_t imageSize) {
    archive.WriteWord(kBitmapSignature);
    archive.WriteDword(kBitmapPixelOffset + imageSize);
    // Two reserved words, zero in the format.
    archive.WriteWord(0);
    archive.WriteWord(0);
    archive.WriteDword(kBitmapPixelOffset);
}

// The fields must fill exactly the 40 bytes announced first: three of 4 bytes, two of 2 and six
// more of 4. Adding or dropping one would shift the colour table away from where readers look for
// it.
void WriteInfoHeader(CArchive& archive, const CSurface& surface, uint32_t imageSize) {
    archive.WriteDword(kBitmapInfoHeaderSize);
    archive.WriteInt(surface.Width());
    // Positive: the rows are stored bottom-up.
    archive.WriteInt(surface.Height());
    archive.WriteWord(kPlanes);
    archive.WriteWord(kBitsPerPixel);
    archive.WriteDword(kNoCompression);
    archive.WriteDword(imageSize);
    archive.WriteDword(0);  // horizontal resolution
    archive.WriteDword(0);  // vertical resolution
    // With 8 bits per pixel, zero stands for 2 to the power 8 entries, so the full table has to
    // follow.
    archive.WriteDword(0);  // colours used: all 256
    archive.WriteDword(0);  // important colours: all
}

void WriteColourTable(CArchive& archive, const CPalette& palette) {
    for (const ColorRef colour : palette) {
        // The format stores blue first and a reserved zero last, four bytes an entry, which makes
        // the 1024 bytes counted in kBitmapPixelOffset.
        const uint8_t entry[4] = {BlueOf(colour), GreenOf(colour), RedOf(colour), 0};
        archive.WriteBytes(entry, sizeof entry);
    }
}

// The whole PNG is encoded in memory before its first byte reaches the archive.
void WritePng(CArchive& archive, const CSurface& surface) {
    const std::vector<uint8_t> bytes = EncodePng(surface);
    archive.WriteBytes(bytes.data(), bytes.size());
}

// Renders the picture and saves it with write, reporting what fails.
bool ExportPicture(const CVelmarCADDoc& document, const std::filesystem::path& path,
                   const CBitmapOptions& options, IUserPrompts& prompts,
                   void (*write)(CArchive&, const CSurface&)) {
    // Rendering comes before the save starts, so a picture that cannot be made never touches the
    // file at path.
    const std::optional<CSurface> surface = RenderBitmap(document, options);
    if (!surface) {
        prompts.ReportFileFailure(
            {CFileFailure::Operation::write, path,
             "not enough memory for a picture of " + std::to_string(options.width) + " x " +
                 std::to_string(options.height) + " pixels",
             std::u16string(LoadString(IDS_MSG_OUT_OF_MEMORY)), MessageIcon::stop, true});
        return false;
    }
    // The callback holds a reference to the local surface and is valid only during this call.
    return SaveThroughArchive(
        path, [&surface, write](CArchive& archive) { write(archive, *surface); }, prompts);
}

}  // namespace

const CPalette& BitmapPalette() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const CPalette palette = MakeBitmapPalette();
    return palette;
}

std::optional<CSurface> RenderBitmap(const CVelmarCADDoc& document, const CBitmapOptions& options) {
    std::optional<CSurface> surface =
        CSurface::Create(options.width, options.height, PixelFormat::indexed8, BitmapPalette());
    if (!surface) return std::nullopt;

    const ColorRef background = options.whiteBackground ? kWhite : kBlack;
    // The fill also leaves the surface's background colour set, from which the context takes
    // its own; and a picture too small for a drawable area, which the context does not clear,
    // still shows the background.
    surface->FillSolidRect({0, 0, options.width, options.height}, background);
    // Both colours are the picture's, so the area outside the limits shows no border colour.
    const std::vector<const CDrawEntity*> entities(document.Entities().begin(),
                                                   document.Entities().end());
    RenderPicture(*surface, {0, 0, options.width, options.height}, document.Settings(), entities,
                  {.backgroundColour = background, .outsideColour = background});
    surface->RemoveClipRect();
    return surface;
}

void WriteBitmap(CArchive& archive, const CSurface& surface) {
    // The stride counts the padding too: a row 241 pixels wide takes 244 bytes, and 320 such rows
    // give 78080.
    const uint32_t imageSize =
        static_cast<uint32_t>(surface.Stride()) * static_cast<uint32_t>(surface.Height());
    WriteFileHeader(archive, imageSize);
    WriteInfoHeader(archive, surface, imageSize);
    WriteColourTable(archive, surface.Palette());
    // Row 0 is the top of the picture, so counting down gives the bottom-up order that the
    // positive height announces.
    for (int y = surface.Height() - 1; y >= 0; --y) {
        // Writing the full stride, padding included, keeps the pixel bytes equal to imageSize in
        // both headers.
        archive.WriteBytes(surface.Row(y), surface.Stride());
    }
}

bool ExportBitmap(const CVelmarCADDoc& document, const std::filesystem::path& path,
                  const CBitmapOptions& options, IUserPrompts& prompts) {
    return ExportPicture(document, path, options, prompts, WriteBitmap);
}

bool ExportPng(const CVelmarCADDoc& document, const std::filesystem::path& path,
               const CBitmapOptions& options, IUserPrompts& prompts) {
    return ExportPicture(document, path, options, prompts, WritePng);
}
