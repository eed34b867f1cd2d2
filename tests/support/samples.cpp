/*
 * Builds silent WAV sounds and ZIP archives in memory and returns their bytes as strings. The
 * helpers encode numbers and chunks for the sound and read a finished archive back out of its
 * buffer.
 */
#include "support/samples.h"

#include <sys/stat.h>
#include <zip.h>

namespace support {
namespace {

// The lowest byte comes first: 44100 (0xAC44) in 4 bytes gives 44 AC 00 00. Higher bytes that do
// not fit are dropped.
std::string littleEndian(std::size_t value, int bytes) {
    std::string encoded;
    for (int i = 0; i < bytes; ++i) encoded += static_cast<char>(value >> (8 * i));
    return encoded;
}

std::string riffChunk(const std::string& tag, const std::string& body) {
    return tag + littleEndian(body.size(), 4) + body;
}

std::string readAll(zip_source_t* source) {
    zip_stat_t status;
    zip_source_stat(source, &status);
    std::string bytes(status.size, '\0');
    zip_source_open(source);
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    return bytes;
}

}  // namespace

std::string silentSound(int milliseconds) {
    constexpr std::size_t RATE = 44100;
    constexpr std::size_t FRAME_BYTES = 4;
    const std::string stereo16BitPcm = littleEndian(1, 2) + littleEndian(2, 2) + littleEndian(RATE, 4) +
                                       littleEndian(RATE * FRAME_BYTES, 4) + littleEndian(FRAME_BYTES, 2) +
                                       littleEndian(16, 2);
    // Dividing before multiplying by FRAME_BYTES keeps whole frames: 5 ms give 220 frames, so 880
    // bytes.
    const std::string samples(RATE * milliseconds / 1000 * FRAME_BYTES, '\0');
    return riffChunk("RIFF", "WAVE" + riffChunk("fmt ", stereo16BitPcm) + riffChunk("data", samples));
}

std::string zipArchive(const std::vector<ZipEntry>& entries) {
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    // The archive takes over one reference and `zip_close` releases it; this extra one keeps the
    // buffer readable afterwards.
    zip_source_keep(buffer.get());
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    for (const ZipEntry& entry : entries) {
        // libzip neither copies nor frees this memory, so `entries` must live until `zip_close`
        // writes it out.
        zip_source_t* content = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), content, 0);
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
        // The Unix file mode belongs in the upper 16 bits: octal 0120777 becomes 0xA1FF0000.
        if (entry.isLink) zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777U) << 16);
    }
    zip_close(archive);
    return readAll(buffer.get());
}

}  // namespace support
