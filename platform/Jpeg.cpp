/*
 * Converts between a picture held as a TBitmap and its JPEG bytes through libjpeg. Encoding
 * compresses the picture to RGB JPEG in memory. Decoding reads CMYK or RGB JPEG into a 24-bit
 * QImage. Both run inside a routine that sets a setjmp point, so a libjpeg failure jumps back
 * there, destroys the codec state and returns false, and the member functions throw
 * EInvalidGraphic. TJPEGImage keeps the picture and its bytes together: Assign clears the bytes so
 * that saving compresses again, while loading keeps the bytes it read so that saving writes them
 * back unchanged.
 */
#include "platform/Jpeg.h"

#include "platform/Exceptions.h"
#include "platform/SafeFile.h"
#include "platform/Streams.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>

namespace {

// Size of the encoder's output buffer, which is handed to the QByteArray one full buffer at a
// time.
constexpr size_t ChunkSize = 16384;

// libjpeg leaves a failure through longjmp back to the routine that started
// the work; the frames in between hold nothing with a destructor, and the
// library's state lives in the caller's frame.
struct ErrorManager {
    // Must stay the first member: libjpeg hands back only this pointer, and ErrorExit casts it to
    // the whole struct.
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
    // Filled by format_message when libjpeg fails, or by DecodeRows for a refused size, and then
    // passed to Fail.
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->Message);
    // Returns a second time from the setjmp in EncodeRows or DecodeRows, this time with 1, which
    // takes that routine's failure branch.
    std::longjmp(err->Jump, 1);
}

// Warnings stay quiet, except that data ending too soon makes the picture
// damaged: libjpeg would fill the rest grey.
void EmitMessage(j_common_ptr cinfo, int level)
{
    // A negative level is a warning and a positive level is trace output; only the early-end
    // warning is raised to a failure.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        ErrorExit(cinfo);
}

// Starts from the library's standard handlers and replaces only the exit and message hooks, so
// libjpeg's own message table still supplies the text.
jpeg_error_mgr* InstallErrors(ErrorManager& err)
{
    jpeg_std_error(&err.Pub);
    err.Pub.error_exit = ErrorExit;
    err.Pub.emit_message = EmitMessage;
    err.Message[0] = 0;
    return &err.Pub;
}

[[noreturn]] void Fail(const char* message)
{
    throw EInvalidGraphic(QStringLiteral("JPEG-Fehler: ") + QString::fromLocal8Bit(message));
}

// Pub comes first for the same cast as in ErrorManager, and the buffer sits inside the struct, so
// its lifetime is the caller's.
struct Destination {
    jpeg_destination_mgr Pub;
    QByteArray* Out;
    JOCTET Buffer[ChunkSize];
};

void InitDestination(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    d->Pub.next_output_byte = d->Buffer;
    d->Pub.free_in_buffer = ChunkSize;
}

// libjpeg calls this only when the buffer is full, so all ChunkSize bytes are appended and the
// whole buffer is made free again.
boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    d->Out->append(reinterpret_cast<const char*>(d->Buffer), qsizetype(ChunkSize));
    InitDestination(cinfo);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    // Appends only the used part: with 384 bytes still free, 16384 - 384 = 16000 bytes go out.
    d->Out->append(reinterpret_cast<const char*>(d->Buffer), qsizetype(ChunkSize - d->Pub.free_in_buffer));
}

bool EncodeRows(jpeg_compress_struct& cinfo, const QImage& rgb, int quality, bool progressive, Destination& dest,
                ErrorManager& err)
{
    cinfo.err = InstallErrors(err);
    // Set before jpeg_create_compress, so a failure at any later step is caught here, including
    // one during creation.
    if (setjmp(err.Jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    cinfo.dest = &dest.Pub;
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE forces baseline-compatible quantisation tables.
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// CMYK as Adobe writes it (inverted) or plain, to RGB.
void CmykToRgb(const JSAMPLE* in, uchar* out, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
        // Adobe stores the values inverted, so for example C=255 and K=128 give 255 * 128 / 255 =
        // 128; in plain data C=0 and K=0 give k=255 and a channel of 255.
        const int k = inverted ? in[3] : 255 - in[3];
        for (int i = 0; i < 3; ++i)
            out[i] = uchar((inverted ? in[i] : 255 - in[i]) * k / 255);
    }
}

bool DecodeRows(jpeg_decompress_struct& cinfo, const QByteArray& data, int64_t maxPixels, QImage& out,
                ErrorManager& err)
{
    cinfo.err = InstallErrors(err);
    if (setjmp(err.Jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    // libjpeg turns YCCK into CMYK but not into RGB, so both arrive as four-byte CMYK rows that
    // CmykToRgb converts.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // Checked after the header and before start_decompress, so an oversized picture allocates
    // nothing. The 64-bit product cannot overflow: JPEG dimensions are at most 65535 each.
    if (int64_t(cinfo.image_width) * cinfo.image_height > maxPixels) {
        std::strcpy(err.Message, "image too large");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    out = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    // A null QImage means the allocation failed; ERREXIT leaves through ErrorExit like any other
    // libjpeg error.
    if (out.isNull())
        ERREXIT(&cinfo, JERR_OUT_OF_MEMORY);
    // Taken from libjpeg's image pool, so jpeg_destroy_decompress releases it on both success and
    // failure.
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                             cinfo.output_width * 4, 1)
                              : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        uchar* line = out.scanLine(int(cinfo.output_scanline));
        // RGB output matches Format_RGB888, so such rows are decoded straight into the image; CMYK
        // rows go to the scratch row first.
        JSAMPROW row = cmyk ? cmykRow[0] : line;
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk)
            CmykToRgb(row, line, cinfo.output_width, cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

void TJPEGImage::Assign(const TBitmap& bitmap)
{
    // Clearing the bytes makes the next SaveToStream compress the new picture.
    Picture = bitmap;
    Jpeg.clear();
}

void TJPEGImage::Compress()
{
    // Cleared first, so an empty picture or a failed encode leaves no stale bytes. For an empty
    // picture, SaveToStream then writes zero bytes.
    Jpeg.clear();
    if (Picture.Empty())
        return;
    const QImage rgb = Picture.Image().convertToFormat(QImage::Format_RGB888);
    QByteArray out;
    Destination dest{};
    dest.Pub.init_destination = InitDestination;
    dest.Pub.empty_output_buffer = EmptyOutputBuffer;
    dest.Pub.term_destination = TermDestination;
    dest.Out = &out;
    ErrorManager err;
    jpeg_compress_struct cinfo{};
    // Quality is clamped, so for example 0 becomes 1 and 150 becomes 100.
    if (!EncodeRows(cinfo, rgb, std::clamp(CompressionQuality, 1, 100), ProgressiveEncoding, dest, err))
        Fail(err.Message);
    Jpeg = out;
}

void TJPEGImage::SaveToStream(TStream& stream)
{
    if (Jpeg.isEmpty())
        Compress();
    stream.WriteBuffer(Jpeg.constData(), Jpeg.size());
}

void TJPEGImage::LoadFromStream(TStream& stream)
{
    // Reads everything from the current position to the end; a position past the end gives 0
    // bytes, which libjpeg's header read then rejects.
    QByteArray data(qsizetype(std::max<int64_t>(stream.Size() - stream.Position(), 0)), Qt::Uninitialized);
    stream.ReadBuffer(data.data(), data.size());
    QImage image;
    ErrorManager err;
    jpeg_decompress_struct cinfo{};
    if (!DecodeRows(cinfo, data, MaxPixels, image, err))
        Fail(err.Message);
    Picture = TBitmap(image);
    // Picture and bytes change only after decoding succeeds, so a failed load leaves the previous
    // picture in place.
    Jpeg = data;
}

void TJPEGImage::SaveToFile(const QString& fileName)
{
    TMemoryStream image;
    // Written to memory first, so a failure to encode throws before the file is touched.
    SaveToStream(image);
    SaveFileSafely(fileName, image.Bytes());
}

void TJPEGImage::LoadFromFile(const QString& fileName)
{
    TFileStream stream(fileName, FileMode::OpenRead);
    LoadFromStream(stream);
}
