// The platform's texts for failed opens and saves.
#include "platform/platform_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformMessages, FixedTexts) {
    EXPECT_EQ(kFailedToOpenDocument, u"Failed to open document.");
    EXPECT_EQ(kFailedToSaveDocument, u"Failed to save document.");
    EXPECT_EQ(kInvalidFileName, u"Invalid filename.");
}

TEST(PlatformMessages, ArchiveFailuresNameTheFile) {
    struct Case {
        CArchiveException::Cause cause;
        std::u16string expected;
    };
    const Case cases[] = {
        {CArchiveException::badClass, u"plan.NorvoDWG contained an unexpected object."},
        {CArchiveException::badIndex, u"plan.NorvoDWG has a bad format."},
        {CArchiveException::endOfFile,
         u"An attempt was made to access plan.NorvoDWG past its end."},
        {CArchiveException::tooLarge,
         u"plan.NorvoDWG would need more memory than the program allows."},
        {CArchiveException::generic, u"Failed to open document."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArchiveErrorText(c.cause, u"plan.NorvoDWG"), c.expected) << c.cause;
    }
}

TEST(PlatformMessages, SaveFailuresFallBackToTheDefaultText) {
    EXPECT_EQ(FileSaveErrorText(CFileException::accessDenied, u"plan.dxf", kInvalidFileName),
              u"Unable to write to plan.dxf, it is read-only or opened by someone else.");
    EXPECT_EQ(FileSaveErrorText(CFileException::fileNotFound, u"plan.dxf", kInvalidFileName),
              u"Invalid filename.");
    EXPECT_EQ(FileSaveErrorText(CFileException::diskFull, u"plan.dxf", kFailedToSaveDocument),
              u"Failed to save document.");
}

}  // namespace
