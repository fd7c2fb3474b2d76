/*
 * Checks that an image file is recognised by its first bytes and that failures arrive as readable
 * messages. Each test writes real bytes into a temporary folder and passes the resulting path to
 * LoadImageFile, so the file access is covered along with the decoding.
 */
#include "PictureFixtures.h"

#include "platform/OrvaneBmp.h"
#include "platform/OrvaneKrb.h"
#include "platform/OrvaneSheet.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class LoadImageFileTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // The string is only a byte container: built from a range, it keeps zero bytes.
        return Folder.Write(name, std::string(bytes.begin(), bytes.end()));
    }

    std::string LoadError(const std::string& path)
    {
        try {
            TOrvaneBitmap bitmap;
            LoadImageFile(bitmap, path);
        } catch (const Exception& e) {
            return e.Message;
        }
        return "no error";
    }

    TTempFolder Folder;
};

TEST_F(LoadImageFileTest, ChoosesTheReaderByContentNotByName)
{
    TOrvaneBitmap source = CodedBitmap(TOrvanePixelFormat::pf8bit, 9, 4);
    const std::pair<const char*, std::vector<uint8_t>> files[] = {
        {"png.bmp", WritePngStream(source)},
        {"krb.png", WriteKrbStream(source)},
        {"bmp.krb", WriteBmpStream(source)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        TOrvaneBitmap loaded;
        LoadImageFile(loaded, Write(name, bytes));
        ExpectSamePixels(source, loaded);
        EXPECT_EQ(source.Palette, loaded.Palette);
    }
}

TEST_F(LoadImageFileTest, Failures)
{
    std::vector<uint8_t> krb2 = WriteKrbStream(CodedBitmap(TOrvanePixelFormat::pf8bit, 2, 2));
    // An unknown magic ends up at the BMP reader, hence the BMP message expected for this file.
    krb2[3] = '2';
    TOrvaneBitmap noRows;
    noRows.Reset(TOrvanePixelFormat::pf8bit, 5, 0);
    EXPECT_EQ("Stream read error", LoadError(Write("short", {'B', 'M', 0})));
    EXPECT_EQ("Invalid BMP Image", LoadError(Write("krb2", krb2)));
    EXPECT_EQ("A bitmap is empty", LoadError(Write("empty.png", SimplePng(0, 3))));
    EXPECT_EQ("A bitmap is empty", LoadError(Write("empty.krb", WriteKrbStream(noRows))));
    std::string missing = Folder.Path() + "missing.png";
    // Position 0 means the message begins with this text; whatever follows it is left open.
    EXPECT_EQ(0u, LoadError(missing).find("Cannot open file \"" + missing + "\""));
}

}  // namespace
