// `norvocad --convert IN OUT`: a drawing copied as a drawing or pictured as a bitmap or PNG,
// the failures that write nothing and the line that names each, and the warnings.
#include "app/convert.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/vector_output.h"
#include "files/bitmap_export.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "model/text_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/console_prompts.h"
#include "files/png_file.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Drives conversions from argument strings through ParseCommandLine to RunConvert and judges them
// by exit status, by the messages given and by what a temporary folder holds afterwards. The
// fixture resets the process-wide state, points the fonts at the source tree and saves a one-line
// drawing as the input. Convert returns the status and leaves messages in the prompts it is given,
// while ConvertPrinting installs console prompts and returns their text. Prompts and font folder
// belong to the whole process, so a test that swaps the prompts must put them back before its own
// object goes out of scope.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 00 1E gives 30. The cast to
// uint8_t matters where char is signed, since a byte such as 0xFF would otherwise widen to a
// negative number and overwrite the higher bits. The caller must know that offset + 3 lies inside
// the string.
uint32_t BigEndian32(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

// GoogleTest builds a new fixture object for each test, so the folder, the input and the recorded
// messages start afresh. What sits in the process state does not, hence the reset in SetUp and the
// restoring in TearDown.
class ConvertTest : public testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        SetProcessPrompts(&prompts);
        // Saved before the first ASSERT below: a failed one leaves SetUp early, but TearDown still
        // runs and needs the old folder.
        m_savedFontFolder = ProcessState().fonts.FontFolder();
        ProcessState().fonts.SetFontFolder(fs::path(NORVOCAD_SOURCE_DIR) / "resources/fonts");
        // A drawing with one line, saved as the input.
        CVelmarCADDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.Settings().colourIndex = 1;
        // The single entity that later tests count on: the recording back-end must report exactly
        // 1.
        doc.Add(std::make_unique<CLineEntity>(10, 10, 200, 280, doc.Settings()));
        ASSERT_TRUE(doc.OnSaveDocument(input, prompts));
    }
    void TearDown() override {
        ProcessState().fonts.SetFontFolder(m_savedFontFolder);
        // The process holds a pointer to a member of this fixture, so it is cleared before that
        // member is destroyed.
        SetProcessPrompts(nullptr);
    }

    // Parses the arguments as the program does and runs the conversion.
    int Convert(std::vector<std::string> args, IUserPrompts& boxes) {
        // The arguments are taken by value, so the option can be put in front without touching the
        // caller's list.
        args.insert(args.begin(), "--convert");
        std::string error;
        const std::optional<CCommandLine> line = ParseCommandLine(args, error);
        EXPECT_TRUE(line.has_value()) << error;
        // -1 stands for a command line that did not parse; the tests expect 0, 1 or 2 from the
        // conversion itself, so the two cannot be confused.
        return line ? RunConvert(*line, boxes) : -1;
    }

    // The conversion with the console's prompts, as the program runs it; what it prints.
    std::string ConvertPrinting(const std::vector<std::string>& args, int& status) {
        // The same console serves as the argument of RunConvert and as the process prompts. A
        // warning raised deep in the drawing code, where no prompts are passed along, thus lands
        // in the same text as the conversion's own messages. The status comes back through the
        // reference because the return value is the text.
        std::ostringstream printed;
        CConsolePrompts console(printed);
        SetProcessPrompts(&console);
        status = Convert(args, console);
        // Must come before the return: console is a local, and the process would keep a pointer to
        // a dead object.
        SetProcessPrompts(&prompts);
        return printed.str();
    }

    // Counts files and folders directly inside the temporary folder, hidden names included, so a
    // temporary file left behind raises the number. The iterator skips "." and ".." and does not
    // descend.
    size_t EntriesInFolder() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()));
    }

    CTempFolder folder;
    const fs::path input = folder / "in.NorvoDWG";
    CScriptedPrompts prompts;

private:
    fs::path m_savedFontFolder;
};

TEST_F(ConvertTest, ADrawingToADrawingIsTheSameFile) {
    // The ending differs from the input's in case alone, and is still taken as a drawing. Equal
    // bytes show that opening and saving again loses and adds nothing.
    const fs::path output = folder / "out.norvodwg";
    EXPECT_EQ(Convert({input.string(), output.string()}, prompts), 0);
    EXPECT_TRUE(prompts.records().empty());
    EXPECT_EQ(ReadText(output), ReadText(input));
}

TEST_F(ConvertTest, ADrawingToABitmapOfTheGivenSizeAndBackground) {
    const fs::path output = folder / "out.BMP";
    EXPECT_EQ(Convert({input.string(), output.string(), "--size", "30x20", "--white"}, prompts), 0);
    EXPECT_TRUE(prompts.records().empty());
    const std::string bytes = ReadText(output);
    // Rows of 32 bytes: 1078 + 32 x 20.
    ASSERT_EQ(bytes.size(), 1718u);
    // The BMP header holds the width at byte 18 and the height at byte 22, lowest byte first, so
    // sizes below 256 can be read from one byte. Rows are padded to a multiple of 4: 30 pixels of
    // one byte each take 32. They are stored from the bottom up, which puts the bottom-left pixel
    // first, at 1078.
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<uint8_t>(bytes[18]), 30);
    EXPECT_EQ(static_cast<uint8_t>(bytes[22]), 20);
    // The bottom-left corner pixel: white, palette index 7, with the --white option.
    EXPECT_EQ(static_cast<uint8_t>(bytes[1078]), 7);
}

TEST_F(ConvertTest, ADrawingToAPngIsTheBitmapsPicture) {
    const fs::path output = folder / "out.Png";
    EXPECT_EQ(Convert({input.string(), output.string(), "--size", "30x20", "--white"}, prompts), 0);
    EXPECT_TRUE(prompts.records().empty());
    const std::string bytes = ReadText(output);
    // The signature takes 8 bytes and the IHDR chunk 4 for its length, 4 for its type, 13 of data
    // and 4 for its checksum, 33 together. A longer file makes the fixed offsets below valid: type
    // at 12, width at 16, height at 20.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian32(bytes, 16), 30u);
    EXPECT_EQ(BigEndian32(bytes, 20), 20u);
    // The very picture a bitmap of the same options holds, in the PNG encoding.
    CVelmarCADDoc doc;
    // The picture is rendered from the saved input, not from a drawing built here, so both sides
    // start from the same file and the encoded bytes can be compared whole.
    ASSERT_TRUE(doc.OnOpenDocument(input, prompts));
    const std::optional<CSurface> picture = RenderBitmap(doc, {30, 20, true});
    ASSERT_TRUE(picture);
    const std::vector<uint8_t> expected = EncodePng(*picture);
    EXPECT_EQ(bytes, std::string(expected.begin(), expected.end()));
    // Nothing but the input and the picture: the temporary file went.
    EXPECT_EQ(EntriesInFolder(), 2u);
}

// The back-ends as a test sees them: what the conversion asked of them.
class CRecordingVectorOutput : public IVectorOutput {
public:
    // Only notes the call and creates no file, which is why the PDF and SVG test can expect none
    // afterwards. The entity count is copied instead of keeping the document, which need not
    // outlive the call.
    bool Write(const CVelmarCADDoc& document, const fs::path& path, VectorFormat format,
               const CPrintOptions& options, IUserPrompts&) override {
        entities = document.Entities().Count();
        written = path;
        // The parameters format and options hide the members of the same names, so this-> is
        // needed; without it each would be assigned to itself.
        this->format = format;
        this->options = options;
        return answer;
    }
    size_t entities = 0;
    fs::path written;
    VectorFormat format = VectorFormat::pdf;
    CPrintOptions options;
    // What Write reports back. A test sets it to false to play a back-end that failed.
    bool answer = true;
};

TEST_F(ConvertTest, PdfAndSvgGoToTheBackEndsWithTheirPageOptions) {
    for (const auto& [name, format] : {std::pair{"out.pdf", VectorFormat::pdf},
                                       std::pair{"out.Svg", VectorFormat::svg}}) {
        std::string error;
        // Parsed here instead of through Convert, because Convert has no way to hand the back-ends
        // to RunConvert.
        const auto line = ParseCommandLine(
            std::vector<std::string>{"--convert", input.string(), (folder / name).string(),
                                     "--paper", "A1", "--scale", "1:20"},
            error);
        ASSERT_TRUE(line) << error;
        CRecordingVectorOutput vectors;
        EXPECT_EQ(RunConvert(*line, prompts, &vectors), 0);
        EXPECT_EQ(vectors.written, folder / name);
        EXPECT_EQ(vectors.format, format);
        EXPECT_EQ(vectors.entities, 1u);
        EXPECT_EQ(vectors.options.paper, PaperName::a1);
        // The second number of "1:20".
        EXPECT_EQ(vectors.options.scale.drawing, 20);
        // The same command line again, now with a back-end that reports failure: the status must
        // turn from 0 to 1.
        vectors.answer = false;
        EXPECT_EQ(RunConvert(*line, prompts, &vectors), 1);
        // Without back-ends the output is refused, and nothing is written.
        EXPECT_EQ(RunConvert(*line, prompts, nullptr), 1);
        EXPECT_FALSE(fs::exists(folder / name));
    }
}

TEST_F(ConvertTest, FailuresWriteNothing) {
    // A drawing cut short inside its tables.
    const fs::path damaged = folder / "damaged.NorvoDWG";
    // The stream is a temporary, closed and flushed at the end of this statement, so the 30 bytes
    // are on disk before anything opens the file.
    std::ofstream(damaged, std::ios::binary) << ReadText(input).substr(0, 30);
    // One failing conversion: its input, the output's name inside the folder, the status and the
    // whole text of the message box. Status 2 marks an output whose ending is not known, 1 the
    // other failures.
    struct Case {
        const char* what;
        fs::path from;
        const char* to;
        int status;
        std::u16string message;
    };
    const Case cases[] = {
        {"missing input", folder / "missing.NorvoDWG", "out.bmp", 1,
         u"Failed to open document.\nNo such file."},
        {"damaged input", damaged, "out.NorvoDWG", 1,
         u"An attempt was made to access damaged.NorvoDWG past its end.\n"
         u"Damaged (ends too early: more records than the file holds)."},
        {"unknown output", input, "out.txt", 2,
         u"Cannot write out.txt: the output must end in .NorvoDWG, .dxf, .bmp, .png, .pdf or "
         u".svg."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New prompts for each case, so that exactly one record means one message for this failure
        // and none left from the case before.
        CScriptedPrompts boxes;
        EXPECT_EQ(Convert({c.from.string(), (folder / c.to).string()}, boxes), c.status);
        ASSERT_EQ(boxes.records().size(), 1u);
        EXPECT_EQ(boxes.records()[0].text, c.message);
        EXPECT_FALSE(fs::exists(folder / c.to));
        // Only the input and the damaged file are there.
        EXPECT_EQ(EntriesInFolder(), 2u);
    }
}

TEST_F(ConvertTest, EachFailureIsOneLineNamingTheFileAndTheCause) {
    const std::string in = input.string();
    const std::string dir = folder.path().string();
    const fs::path notDrawing = folder / "notes.txt";
    std::ofstream(notDrawing) << "Shopping list: bread, milk.\n";
    const fs::path damaged = folder / "damaged.NorvoDWG";
    std::ofstream(damaged, std::ios::binary) << ReadText(input).substr(0, 30);
    // Read and execute without write: the folder can be entered and looked into, but no file can
    // be created in it.
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path unreadable = folder / "unreadable.NorvoDWG";
    // Copied first and closed to reading afterwards, so the contents are a good drawing and the
    // refusal can come from the permissions alone.
    fs::copy_file(input, unreadable);
    fs::permissions(unreadable, fs::perms::none);
    const fs::path fifo = folder / "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The superuser may read and write anything, so permissions refuse nothing there.
    const bool permissionsHold = ::geteuid() != 0;

    // One failure seen through the console: unlike the box texts above, the line gives the path as
    // it was typed, so the expected texts are put together from the folder's own path. The two
    // flags default to false and are written out where they differ.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string printed;
        bool needsPermissions = false;
        bool outputThere = false;  // what the output names is there before
    };
    const Case cases[] = {
        {"missing input",
         {dir + "/missing.NorvoDWG", dir + "/out.bmp"},
         1,
         "norvocad: cannot open " + dir + "/missing.NorvoDWG: no such file\n"},
        {"input is a folder",
         {dir, dir + "/out.bmp"},
         1,
         "norvocad: cannot open " + dir + ": is a directory\n"},
        {"not a drawing",
         {notDrawing.string(), dir + "/out.bmp"},
         1,
         "norvocad: cannot open " + notDrawing.string() + ": not a drawing file\n"},
        {"damaged input",
         {damaged.string(), dir + "/out.bmp"},
         1,
         "norvocad: cannot open " + damaged.string() +
             ": damaged (ends too early: more records than the file holds)\n"},
        // Names that name no file are refused before anything is read: the folder would
        // otherwise get a hidden ".png", the FIFO wait for a reader.
        {"output names a folder",
         {in, dir + "/"},
         1,
         "norvocad: cannot write " + dir + "/: is a directory\n", false, true},
        {"output is a FIFO",
         {in, fifo.string()},
         1,
         "norvocad: cannot write " + fifo.string() + ": not a regular file\n", false, true},
        {"output folder missing",
         {in, dir + "/none/out.png"},
         1,
         "norvocad: cannot write " + dir + "/none/out.png: no such directory\n"},
        {"output folder is a file",
         {in, in + "/out.png"},
         1,
         "norvocad: cannot write " + in + "/out.png: a part of the path is not a directory\n"},
        {"unknown output",
         {in, dir + "/out.txt"},
         2,
         "norvocad: cannot write " + dir +
             "/out.txt: unknown kind of output (the name must end in .NorvoDWG, .dxf, .bmp, .png, .pdf "
             "or .svg)\n"},
        {"unreadable input",
         {unreadable.string(), dir + "/out.bmp"},
         1,
         "norvocad: cannot open " + unreadable.string() + ": permission denied\n",
         true},
        {"output folder not writable",
         {in, locked.string() + "/out.bmp"},
         1,
         "norvocad: cannot write " + locked.string() + "/out.bmp: permission denied\n",
         true},
    };
    for (const Case& c : cases) {
        // Skipped for the superuser, for whom these two conversions would succeed and the expected
        // refusal never come.
        if (c.needsPermissions && !permissionsHold) continue;
        SCOPED_TRACE(c.what);
        int status = -1;
        EXPECT_EQ(ConvertPrinting(c.args, status), c.printed);
        EXPECT_EQ(status, c.status);
        // args[1] is the output. The folder and the FIFO must still be there after the refusal;
        // the other outputs must not have appeared.
        EXPECT_EQ(fs::exists(c.args[1]), c.outputThere);
    }
    // Without write permission the owner could not delete anything inside the folder, so it is
    // opened up again for the clearing away.
    fs::permissions(locked, fs::perms::owner_all);
    // A picture the memory cannot hold (the command line refuses a size past the bound
    // already, so the conversion gets this one directly).
    CCommandLine huge;
    huge.action = CCommandLine::Action::convert;
    huge.input = input;
    huge.output = folder / "big.png";
    // 100000 x 100000 is 10,000,000,000 pixels, more than a 32-bit number can count, so a size
    // worked out in 32 bits would wrap round to something that seems to fit.
    huge.width = huge.height = 100000;
    std::ostringstream printed;
    CConsolePrompts console(printed);
    EXPECT_EQ(RunConvert(huge, console), 1);
    EXPECT_EQ(printed.str(), "norvocad: cannot write " + dir +
                                 "/big.png: not enough memory for a picture of 100000 x 100000 "
                                 "pixels\n");
    EXPECT_FALSE(fs::exists(huge.output));
    // A hidden name here would be a file left over by one of the refused conversions above.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

// A DXF export that must leave an entity out says so in one warning line, and still succeeds.
TEST_F(ConvertTest, ADxfWithoutSomeEntitiesSaysHowManyInAWarning) {
    CVelmarCADDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.Add(std::make_unique<CLineEntity>(10, 10, 200, 280, doc.Settings()));
    // Finite, but 1e308 radians has no value in degrees.
    auto turned = std::make_unique<CInsertEntity>(u"Missing", CDrawPoint(0, 0), 1.0, 1.0, 0.0,
                                                  doc.Settings());
    // Set after construction. Converting to degrees multiplies by 180/pi, about 57.3, giving some
    // 5.7e309, past the largest double of about 1.8e308. The line added before it can be written,
    // so the warning counts 1.
    turned->rotation = 1e308;
    doc.Add(std::move(turned));
    const fs::path turnedInput = folder / "turned.NorvoDWG";
    ASSERT_TRUE(doc.OnSaveDocument(turnedInput, prompts));
    int status = -1;
    EXPECT_EQ(ConvertPrinting({turnedInput.string(), (folder / "turned.dxf").string()}, status),
              "norvocad: warning: turned.dxf was written without the objects whose numbers DXF "
              "cannot hold (1).\n");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::exists(folder / "turned.dxf"));
}

// A DXF file is read as DXF: what it left out is one warning line, a damaged one is refused
// with its line, and the drawing written is what was read.
TEST_F(ConvertTest, ADxfInputIsReadAndWhatItLeftOutIsOneWarningLine) {
    const fs::path dxf = folder / "site.DXF";
    // DXF comes in pairs of lines, a group code and then its value. The LINE lies on layer WALLS
    // (code 8) and runs from (1, 2) to (3, 4). The XLINE after it is well formed but is a kind the
    // reader leaves out.
    std::ofstream(dxf, std::ios::binary)
        << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWALLS\n10\n1\n20\n2\n11\n3\n21\n4\n"
           "0\nXLINE\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDSEC\n0\nEOF\n";
    const fs::path cut = folder / "cut.dxf";
    // Ends on its eighth line, "1.5x", where group 10 needs a number; the refusal below must name
    // that very line.
    std::ofstream(cut, std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1.5x\n";
    int status = -1;
    const fs::path output = folder / "site.NorvoDWG";
    EXPECT_EQ(ConvertPrinting({dxf.string(), output.string()}, status),
              "norvocad: warning: 1 XLINE was left out of site.DXF.\n");
    EXPECT_EQ(status, 0);
    CVelmarCADDoc read;
    ASSERT_TRUE(read.OnOpenDocument(output, prompts));
    // Fatal on purpose: with no entity read, the next line would go through a null or empty head.
    // The file has no layer table, so WALLS can come only from the entity's own group 8, and must
    // last through saving and reopening.
    ASSERT_EQ(read.Entities().CountLive(), 1);
    EXPECT_EQ(read.Entities().Head()->entity->layer->name, u"WALLS");

    EXPECT_EQ(ConvertPrinting({cut.string(), (folder / "cut.png").string()}, status),
              "norvocad: cannot open " + cut.string() + ": line 8: number expected\n");
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(fs::exists(folder / "cut.png"));
}

TEST_F(ConvertTest, AnInputTooShortForADrawingConvertsWithAWarning) {
    struct Case {
        std::string bytes;
        const char* size;
    };
    // Lengths 0, 1 and 7 are all too short to be a drawing, yet convert with status 0, unlike the
    // 30 bytes cut from a real one, which are refused as damaged. "1 byte" also checks the
    // singular.
    for (const Case& c : {Case{"", "0 bytes"}, Case{"N", "1 byte"}, Case{"NRVCAD0", "7 bytes"}}) {
        SCOPED_TRACE(c.size);
        const fs::path tiny = folder / "tiny.NorvoDWG";
        std::ofstream(tiny, std::ios::binary) << c.bytes;
        const fs::path output = folder / "tiny.png";
        int status = -1;
        EXPECT_EQ(ConvertPrinting({tiny.string(), output.string()}, status),
                  "norvocad: warning: " + tiny.string() + " holds no drawing (" + c.size +
                      "); an empty drawing is written.\n");
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(fs::exists(output));
        // Removed so that the next case finds the picture only if it was written anew.
        fs::remove(output);
    }
}

TEST_F(ConvertTest, AMissingFontFolderIsSaidOnce) {
    const fs::path fonts = folder / "FONTS";
    // The folder is never created, so it is missing for every conversion below. TearDown puts the
    // earlier one back.
    ProcessState().fonts.SetFontFolder(fonts);
    const std::string warning = "norvocad: warning: The font folder " + fonts.string() +
                                " is missing; texts are drawn without letters.\n";
    // A drawing with texts, which need a font.
    const fs::path texts = folder / "texts.NorvoDWG";
    {
        CVelmarCADDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        // Two texts, so a warning given for each text would show up twice.
        for (const char16_t* text : {u"ONE", u"TWO"}) {
            doc.Add(std::make_unique<CTextEntity>(CDrawPoint(20, 100), 10.0, 0.0, 1.0, 0.0, text,
                                                  doc.Settings()));
        }
        ASSERT_TRUE(doc.OnSaveDocument(texts, prompts));
    }
    int status = -1;
    // A drawing output needs no fonts and says nothing; a failed open only its failure.
    EXPECT_EQ(ConvertPrinting({texts.string(), (folder / "copy.NorvoDWG").string()}, status), "");
    const fs::path missing = folder / "missing.NorvoDWG";
    // The output is a picture here, but the open fails first: the warning is neither printed nor
    // used up, as the next conversion still gives it.
    EXPECT_EQ(ConvertPrinting({missing.string(), (folder / "a.png").string()}, status),
              "norvocad: cannot open " + missing.string() + ": no such file\n");
    EXPECT_EQ(ConvertPrinting({texts.string(), (folder / "a.png").string()}, status), warning);
    EXPECT_EQ(status, 0);
    // The second picture in the same process is silent, as the warning has already been given.
    EXPECT_EQ(ConvertPrinting({texts.string(), (folder / "b.bmp").string()}, status), "");

    // Without a conversion the first text that needs a font says it, once.
    ProcessState().fonts.SetFontFolder(fonts);
    std::ostringstream printed;
    CConsolePrompts console(printed);
    // RenderBitmap receives no prompts, so its warning can reach the stream only through the
    // process prompts. Setting the folder again just before, even to the same path, makes the
    // warning due once more.
    SetProcessPrompts(&console);
    CVelmarCADDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(texts, console));
    EXPECT_EQ(printed.str(), "");
    // Opening alone printed nothing. Of the two renderings, only one may add the warning.
    EXPECT_TRUE(RenderBitmap(doc, {40, 40, false}));
    EXPECT_TRUE(RenderBitmap(doc, {40, 40, false}));
    EXPECT_EQ(printed.str(), warning);
    SetProcessPrompts(&prompts);
}

}  // namespace
